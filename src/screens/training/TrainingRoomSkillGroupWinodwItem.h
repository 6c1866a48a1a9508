// The classroom's five course skills: four that unlock with the level, and a special fifth one that is bought; the
// reveal of a newly reached skill, the special skill's purchase panel and an ordinary skill's details.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class TrainingRoomWindow;

struct SkillItem {
  int Index = 0;
  engine::Handle<engine::Image> Locked, UnLocked;
  engine::Handle<ButtonEx> SkillItemBtn;
};

class TrainingRoomSkillGroupWinodwItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view PlugBtn = "PlugBtn", SpecialSkillItem = "SpecialSkillItem",
                                      SpeicalPanel = "SpeicalPanel", BuyBtn = "SpeicalPanel/BuyBtn",
                                      NewSkillPanel = "NewSkillPanel", NormalPanel = "NormalPanel";
  };
  static const std::vector<Layout::Entry<TrainingRoomSkillGroupWinodwItem>>& Table();
  // The row on `root`: its table, the five slots and every button bound.
  static TrainingRoomSkillGroupWinodwItem* Create(engine::GameObject& root);
  // Slot k (1 to 4) under the row.
  static std::string SlotPath(int k);

  std::vector<SkillItem> SkillItems;
  SkillItem SpecialSkillItem;
  engine::Handle<ButtonEx> PlugBtn, BuyBtn;
  engine::Handle<engine::Text> tRate, BuyNumTxt;
  engine::Handle<engine::GameObject> NewSkillPanel, SpeicalPanel, NormalPanel;
  // Texts of the normal panel and of the reveal.
  engine::Handle<engine::Text> NormalTitleTxt, NormalInfoTxt, NormalRateTxt, NewTitleTxt, NewDescTxt;
  engine::Handle<ButtonEx> NormalClose, NewClose;
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;
  // Skill shown by the reveal (last unlocked).
  int NewSkillIndex = 0;
  // A reveal takes no close during its first 1.2 s.
  static constexpr double RevealHold = 1.2;
  double RevealShownAt = 0;

  void SetData(int buildID);
  void AddFinalSkill();
  // The details of ordinary skill idx.
  void OnSkillClick(int idx);
  void CloseNormal();
  // Closes the reveal once it may, and the row shows the new skill.
  void CloseReveal();
  // Buys the special skill in the currency its row names.
  void Buy();
  // After a level-up of `group`: shows the reveal of skill `revealed` (nothing for 0).
  void Reveal(int group, int revealed);
};
