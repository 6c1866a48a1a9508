// The facility panel of a dormitory, a dining hall or the tavern: a row of facility items (level, marks, lock) and
// the card of the selected one with its level-up button. Everything it shows is drawn from the tables and the save
// by SetData; the level-up runs FacilityLevelUp and reports to the owning window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/ChangeList.h"
#include "kit/FloatInCome.h"
#include "kit/Layout.h"

enum class FacilityPanelKind { Dormitory, DiningHall, Tavern };

// One facility of the panel's row.
class FacilityItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view SelfBtn = "SelfBtn", LvNumber = "LvNumber", MaxLvUp = "MaxLvUp",
                                      viewUnlock = "viewUnlock", viewPlus = "viewUnlock/viewPlus", imgLock = "imgLock",
                                      plugGo = "plugGo", notEnough = "notEnough", LvUpGo = "LvUpGo",
                                      SelectImg = "SelectImg", Icon = "SelfBtn/Icon";
  };
  static const std::vector<Layout::Entry<FacilityItem>>& Table();

  int Index = 0, BuildID = 0, FacilityGroup = 0;
  bool isSelected = false;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> LvNumber;
  engine::Handle<engine::GameObject> MaxLvUp, LvUpGo, plugGo, notEnough, SelectImg, levelBg, viewUnlock, viewPlus,
      imgLock;
  engine::Handle<ButtonEx> SelfBtn;
};

class FacilityPanel : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view Content = "Content", InComeNum = "InComeNum", ItemIcon = "Card/ItemIcon",
                                      ItemTitleTxt = "Card/ItemTitleTxt", ItemDescTxt = "Card/ItemDescTxt",
                                      ItemInComeText = "Card/ItemInComeText", NeedHonorGo = "Card/NeedHonorGo",
                                      NeedHonor = "Card/NeedHonorGo/NeedHonor", ItemLvUpBtn = "Card/ItemLvUpBtn",
                                      ButtonTitle = "Card/ItemLvUpBtn/ButtonTitle",
                                      CostNumTxt = "Card/ItemLvUpBtn/CostNumTxt", FinishGo = "Card/FinishGo";
  };
  static const std::vector<Layout::Entry<FacilityPanel>>& Table();
  // Item k of the row, under the panel.
  static std::string ItemPath(int k);
  // The panel built under `parent` as a node of that name, its button wired.
  static FacilityPanel* Create(engine::GameObject& parent, std::string_view name, FacilityPanelKind kind);

  FacilityPanelKind Kind = FacilityPanelKind::Dormitory;
  int BuildID = 0;
  int SelectIdx = 0;  // back to 0 whenever the panel is hidden
  int SelectFacilityID = 0;
  std::vector<engine::Handle<FacilityItem>> Items;
  engine::Handle<engine::GameObject> Content, NeedHonorGo, FinishGo;
  engine::Handle<engine::Image> ItemIcon;
  engine::Handle<engine::Text> ItemTitleTxt, ItemDescTxt, ItemInComeText, NeedHonor, CostNumTxt, ButtonTitle, InComeNum;
  engine::Handle<ButtonEx> ItemLvUpBtn;
  engine::Handle<FloatInCome> FloatInComeTemplate;

  // Set by the owning window: its change list, and its redraw after a level-up.
  ChangeList* Changes = nullptr;
  std::function<void()> Flushed;

  // Fills the row for the building (built once, from the first building shown) and the card of the selection.
  void SetData(int buildID);
  // Selects item k: its card, and the highlight of every item.
  void Select(int k);
  // The first item selected, as a press on it would.
  void RefreshNext() { Select(0); }
  // What a gold or honor change redraws: the level-up button and every item's marks.
  void RefreshOnBalance();
  void OnItemLvUp();

 protected:
  void onDisabled() override { SelectIdx = 0; }

 private:
  void DrawItem(FacilityItem& item);
  void DrawCard();
  std::string IconOf(int facility) const;
};
