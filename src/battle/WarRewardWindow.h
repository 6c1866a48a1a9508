// The chest of a won battle: three slots of the monster chest table at the headquarters level (coins as a
// percentage of the gold income per minute), taken once or, after a rewarded advert, twice. A window closed
// without taking them leaves the chest waiting on the map.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

// The chest's payment, below the window: made from the tables and the income, paid through Pay.
class WarChest {
 public:
  enum Kind { Coins = 0, Gems = 1, Runes = 3, Exp = 5 };
  // The slots of the chest at `level`, in order; a coin slot's percentage already made an amount.
  explicit WarChest(int level);
  const std::vector<std::pair<int, double>>& Slots() const { return reward_; }
  // The amount of each kind, one per kind (the later slot of a kind wins), truncated to 32 bits.
  int Amount(int kind) const;
  // Pays every slot `multiplier` times its kind's amount; other kinds pay nothing.
  void Pay(int multiplier) const;

 private:
  std::vector<std::pair<int, double>> reward_;
  int coins_ = 0, gems_ = 0, runes_ = 0, exp_ = 0;
};

class WarRewardWindowItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view Number = "Number";
  };
  static const std::vector<Layout::Entry<WarRewardWindowItem>>& Table();
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> Number;
  // By reward type: coins, gems, honor, runes, soldier soul, experience.
  std::vector<std::string> Icons{"currency_coins", "currency_gems", "currency_honor",
                                 "currency_runes", "currency_soul", "reward_exp"};
  void SetData(int iconType, double number);
};

class WarRewardWindow : public BaseWindow<WarRewardWindow> {
 public:
  static constexpr std::string_view Placement = "battle_chest";
  struct Path {
    static constexpr std::string_view Animation = "Panel/Animation", BoxTitleGo = "Panel/BoxTitleGo",
                                      RewardGroupGo = "Panel/RewardGroupGo",
                                      RewardGroup = "Panel/RewardGroupGo/RewardGroup", viewButton = "Panel/viewButton",
                                      Confirm = "Panel/viewButton/Confirm",
                                      btAdsConfirm = "Panel/viewButton/btAdsConfirm",
                                      tAdRewardeName = "Panel/viewButton/btAdsConfirm/tAdRewardeName";
  };
  static const std::vector<Layout::Entry<WarRewardWindow>>& Table();
  static WarRewardWindow* Build(engine::GameObject& windowLists);

  engine::Handle<engine::SkeletonGraphic> Animation;
  std::vector<std::string> AnimationName{"open", "loop"};
  std::string _skeletonEventShowReward = "shanguang";
  engine::Handle<engine::GameObject> BoxTitleGo, RewardGroupGo, RewardGroup, viewButton;
  engine::Handle<ButtonEx> Confirm, btAdsConfirm;
  engine::Handle<engine::Text> tAdRewardeName;

  bool IsTaken() const { return taken_; }
  // Pays once or twice and closes.
  void GetReward(bool isDouble);
  void OnConfirm();
  void OnAdsConfirm();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnBeforeHide(const WindowArgs& args) override;
  void WindowHided() override;
  void OnDataModifyNotify(ChangeNotifys) override {}

 private:
  void ShowRewards(bool shown);
  std::optional<WarChest> chest_;
  bool taken_ = false;
};
