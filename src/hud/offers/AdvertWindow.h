// The advert offer of one advert row (expand, coin or speed-up): shows what it pays and, once the advert has been
// watched, pays it through the offer's game action, hides the HUD icon until its next turn and closes.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "data/tables/DataAdvert.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class AdvertWindow : public BaseWindow<AdvertWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title", Desc = "Panel/Desc",
                                      Icon = "Panel/Icon", RewardGo = "Panel/RewardGo",
                                      RewardTxt = "Panel/RewardGo/RewardTxt", RewardCoinGo = "Panel/RewardCoinGo",
                                      RewardCoinTxt = "Panel/RewardCoinGo/RewardCoinTxt",
                                      OtherRewardGo = "Panel/OtherRewardGo",
                                      OtherRewardCoinTxt = "Panel/OtherRewardGo/OtherRewardCoinTxt",
                                      preInCome = "Panel/preInCome",
                                      preInComeCoinTxt = "Panel/preInCome/preInComeCoinTxt", WatchAd = "Panel/WatchAd",
                                      ButtonTitleTxt = "Panel/WatchAd/ButtonTitleTxt";
  };
  static const std::vector<Layout::Entry<AdvertWindow>>& Table();
  static AdvertWindow* Build(engine::GameObject& windowLists);

  // Caption keys by kind.
  static constexpr std::string_view ButtonTitle[3] = {"key_kuozhao", "key_lingqu", "key_speed"};

  int AdvertGroup = 0;    // kept between openings
  double _allInCome = 0;  // the gold shown, computed on show
  engine::Handle<ButtonEx> Close, WatchAd;
  engine::Handle<engine::Text> Title, Desc, ButtonTitleTxt, RewardTxt, RewardCoinTxt, OtherRewardCoinTxt,
      preInComeCoinTxt;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::GameObject> RewardGo, RewardCoinGo, OtherRewardGo, preInCome;

  // The offer's kind: the HUD icon's of this row, else the row's own.
  AdvertType Kind() const;
  void Refresh() override;
  void OnWatchAd();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
