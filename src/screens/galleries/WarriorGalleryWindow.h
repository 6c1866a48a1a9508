// The warrior gallery: a card per soldier type with its level, combat power and the star-up arrow, and the card of
// one unlocked type with its stats, its star-up for soldier soul and the exchange of gems for the missing soul.
// The rules are WarriorRules' (StarUpWarrior, SoulExchange).
#pragma once

#include <string>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

// A card carries its own Group and Index, and RefreshData and OnClick take no arguments, so
// whatever creates a card has to fill both fields before using either method. Until then they read
// as 0.
class WarriorItem : public engine::Component {
 public:
  struct Path {
    // These names are relative to the card itself, while the Path constants of the two windows
    // start from the window's root with "Panel/".
    static constexpr std::string_view SeftBtn = "SeftBtn", Mark = "Mark", LvUpIcon = "LvUpIcon", tLv = "tLv";
  };
  static const std::vector<Layout::Entry<WarriorItem>>& Table();
  int Group = 0, Index = 0;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::GameObject> Mark, LvUpIcon;
  engine::Handle<engine::Text> tLv, Power;
  engine::Handle<ButtonEx> SeftBtn;
  void RefreshData();
  void OnClick();
};

class WarriorGalleryWindow : public BaseWindow<WarriorGalleryWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", CombatPower = "Panel/Header/CombatPower",
                                      SoliderSoul = "Panel/Header/SoliderSoul", List = "Panel/List",
                                      Content = "Panel/List/Viewport/Content/Grid";
  };
  static const std::vector<Layout::Entry<WarriorGalleryWindow>>& Table();
  static std::string CardPath(int group);

  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::Text> CombatPower, SoliderSoul;
  engine::Handle<engine::GameObject> Content;
  // Handles to the cards, in a list that outlives a single Refresh.
  std::vector<engine::Handle<WarriorItem>> WarriorItems;

  // Hands out the window's own list, not a copy, so an iterator taken from it goes stale once
  // WarriorItems grows.
  const std::vector<engine::Handle<WarriorItem>>& WarriorItemList() const { return WarriorItems; }
  // The combat power, the soldier soul and every card.
  void Refresh() override;
  static WarriorGalleryWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  // The empty body means a data change does not redraw the gallery through this hook. New values
  // appear when Refresh runs.
  void OnDataModifyNotify(ChangeNotifys) override {}
};

class WarriorGalleryInfoWindow : public BaseWindow<WarriorGalleryInfoWindow> {
 public:
  struct Path {
    // LvUpTxt lies under LvUpBtn, and tChangeCost and tChangeTime under btChange, so they hide
    // together with their button. FinishGo is a sibling of both buttons and can stay visible
    // without them.
    static constexpr std::string_view Close = "Panel/Header/Close", TitleTxt = "Panel/Header/TitleTxt",
                                      CurrentLv = "Panel/Stats/CurrentLv", ProgressTxt = "Panel/Stats/ProgressTxt",
                                      InfoTxt = "Panel/Stats/InfoTxt", LvUpBtn = "Panel/LvUpBtn",
                                      LvUpTxt = "Panel/LvUpBtn/LvUpTxt", FinishGo = "Panel/FinishGo",
                                      btChange = "Panel/btChange", tChangeCost = "Panel/btChange/tChangeCost",
                                      tChangeTime = "Panel/btChange/tChangeTime", LeftBtn = "Panel/LeftBtn",
                                      RightBtn = "Panel/RightBtn";
  };
  static const std::vector<Layout::Entry<WarriorGalleryInfoWindow>>& Table();

  // The type on show is kept here because the star-up, exchange and arrow handlers take no
  // arguments and can only work from the window's state.
  int SoliderGroup = 0, SoliderItemIndex = 0;
  engine::Handle<ButtonEx> Close, LvUpBtn, btChange, LeftBtn, RightBtn;
  engine::Handle<engine::Text> TitleTxt, SoliderDescTxt, CurrentLv, ProgressTxt, PowerTxt, HpTxt, AttackTxt, DefenseTxt,
      LvUpTxt, InfoTxt, tChangeCost, tChangeTime;
  engine::Handle<engine::Image> Progress;
  engine::Handle<engine::GameObject> FinishGo;

  void Refresh() override;
  void OnLvUpStar();
  void ClickExchange();
  void OnLeftClick();
  void OnRightClick();
  static WarriorGalleryInfoWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  // As in the gallery, change notices are ignored here, so a handler that alters the shown numbers
  // has to see to the redraw itself.
  void OnDataModifyNotify(ChangeNotifys) override {}
};
