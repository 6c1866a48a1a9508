// The window of the two producing buildings, the magic tree and the holy-water fountain: the current level's yield
// beside the next one's and the next level's price, in the currency of its row, under its honor requirement.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"

class SpecialWindow : public BuildingWindow<SpecialWindow> {
 public:
  // The result icons of the tree and of the fountain.
  static constexpr std::string_view Soul = "currency_soul", Runes = "currency_runes";
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title", Desc = "Panel/Desc",
                                      DescResoult = "Panel/DescResoult", LvUpState = "Panel/LvUpStateGo",
                                      LvMaxState = "Panel/LvMaxStateGo", CurrentLv = "Panel/LvUpStateGo/CurrentLv",
                                      CurrentResultNum = "Panel/LvUpStateGo/CurrentResultNum",
                                      NextLv = "Panel/LvUpStateGo/NextLv",
                                      NextResultNum = "Panel/LvUpStateGo/NextResultNum",
                                      LvMaxLevel = "Panel/LvMaxStateGo/LvMaxLevel",
                                      LvMaxResultNum = "Panel/LvMaxStateGo/LvMaxResultNum", LvUpBtn = "Panel/LvUpBtn",
                                      LvUpNumber = "Panel/LvUpBtn/LvUpNumber", HonorsGo = "Panel/HonorsGo",
                                      NeedHonors = "Panel/HonorsGo/NeedHonors", Finish = "Panel/Finish";
  };
  static const std::vector<Layout::Entry<SpecialWindow>>& Table();

  int BuildID = 0;
  // This window's change list.
  ChangeList BuildGroups;
  engine::Handle<ButtonEx> Close, LvUpBtn;
  engine::Handle<engine::Text> Title, Desc, DescResoult, CurrentLv, CurrentResultNum, NextLv, NextResultNum, LvMaxLevel,
      LvMaxResultNum, LvUpNumber, NeedHonors;
  engine::Handle<engine::Image> CurrentResultIcon, NextResultIcon, LvMaxResultIcon, PriceIcon;
  engine::Handle<engine::GameObject> TreeGo, StatueGo, LvUpStateGo, LvMaxStateGo, HonorsGo, Finish;

  // The levels, yields, price and requirement of the building: after a purchase, on balance changes while shown.
  void Refresh() override;
  void OnLvUp();

  static SpecialWindow* Build(engine::GameObject& lists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnBeforeHide(const WindowArgs& args) override;
  // The price may be in gems: a gem change redraws the button too.
  bool RefreshesOn(ChangeNotifys kind) const override;
};
