// The adventure window: the monster of a map spot, its power against the player's, and the reward. The fight
// button is open only when the player is strong enough; it pays at once, takes the adventure off the map and
// closes the window.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "data/records/AdventureAttr.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "engine/values/Color.h"
#include "kit/Layout.h"

class AdventureWindow : public BaseWindow<AdventureWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      Icon = "Panel/Monster/Icon", DescTxt = "Panel/Monster/DescTxt",
                                      MonsterPower = "Panel/Powers/MonsterPower",
                                      CurrentPower = "Panel/Powers/CurrentPower",
                                      RewardIcon = "Panel/Reward/RewardIcon",
                                      CurrentReward = "Panel/Reward/CurrentReward", Fighting = "Panel/Fighting",
                                      FightingLabel = "Panel/Fighting/Label";
  };
  static const std::vector<Layout::Entry<AdventureWindow>>& Table();
  static AdventureWindow* Build(engine::GameObject& windowLists);

  static constexpr engine::Color ColorGreen{0.2f, 0.8f, 0.2f, 1}, ColorRed{0.9f, 0.2f, 0.2f, 1};

  engine::Handle<ButtonEx> Close, Fighting;
  engine::Handle<engine::Image> Icon, RewardIcon;
  engine::Handle<engine::Text> Title, DescTxt, MonsterPower, CurrentReward, CurrentPower, FightingLabel;
  AdventureAttr AdventureStruct;
  engine::Handle<engine::GameObject> MonsterGo;

  void Refresh() override;
  void OnFighting();

 protected:
  void onStarted() override;
  bool AcceptArgs(const WindowArgs& args, std::string& why) const override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
