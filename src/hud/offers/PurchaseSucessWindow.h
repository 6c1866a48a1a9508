// The confirmation after every purchase or restore, and after a coin pack bought with gems: the product's icon
// and one of three views, gems ("+N"), a pack's name, or gold ("+short"). It grants nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class PurchaseSucessWindow : public BaseWindow<PurchaseSucessWindow> {
 public:
  static constexpr double GrowSeconds = 0.15;
  struct Path {
    static constexpr std::string_view imgIconBack = "Panel/imgIconBack", imgRewardIcon = "Panel/imgRewardIcon",
                                      viewRewardCoin = "Panel/viewRewardCoin",
                                      tCoinValue = "Panel/viewRewardCoin/tCoinValue",
                                      viewRewardGem = "Panel/viewRewardGem",
                                      tGemValue = "Panel/viewRewardGem/tGemValue",
                                      viewRewardPackage = "Panel/viewRewardPackage",
                                      tPackageName = "Panel/viewRewardPackage/tPackageName",
                                      btConfirm = "Panel/btConfirm";
  };
  static const std::vector<Layout::Entry<PurchaseSucessWindow>>& Table();
  static PurchaseSucessWindow* Build(engine::GameObject& windowLists);
  // The icon of a shop group: products 1 to 99 by group, coin packs (100 and up) by their index from 100.
  static std::string IconOf(int group);

  int Group = 0;
  double Coins = 0;
  engine::Handle<ButtonEx> btConfirm;
  engine::Handle<engine::GameObject> imgIconBack, viewRewardCoin, viewRewardGem, viewRewardPackage;
  engine::Handle<engine::Image> imgRewardIcon;
  engine::Handle<engine::Text> tCoinValue, tGemValue, tPackageName;

  void Refresh();
  void OnConfirm();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
