// Offline income: how much of the time away counts against the owned cap, the gold it earns, and the three ways
// to collect it (x1, x2 by an earned advert, x3 for gems); the shop button leads to the offline managers. Opened
// at start with the time away; once closed, however, the daily sign-in gets its chance.
#pragma once

#include <string_view>
#include <vector>

#include "academy/rewards/OfflineIncome.h"
#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "engine/values/DateTime.h"
#include "kit/Layout.h"

class OffLineWindow : public BaseWindow<OffLineWindow> {
 public:
  struct Path {
    static constexpr std::string_view Title = "Panel/Header/Title", InComeNum = "Panel/InComeNum",
                                      imgProgress = "Panel/imgProgress",
                                      tOfflineIncomeInfo = "Panel/tOfflineIncomeInfo",
                                      sliderOffTime = "Panel/sliderOffTime",
                                      tCurrTime = "Panel/sliderOffTime/tCurrTime",
                                      tResidueTime = "Panel/sliderOffTime/tResidueTime", GoShop = "Panel/GoShop",
                                      GoShopTxt = "Panel/GoShop/GoShopTxt", Close = "Panel/Buttons/Close",
                                      CloseTxt = "Panel/Buttons/Close/CloseTxt", WhatAd = "Panel/Buttons/WhatAd",
                                      WhatAdTxt = "Panel/Buttons/WhatAd/WhatAdTxt",
                                      btTripleGet = "Panel/Buttons/btTripleGet",
                                      tGemsInfo = "Panel/Buttons/btTripleGet/tGemsInfo",
                                      tGemsCost = "Panel/Buttons/btTripleGet/tGemsCost";
  };
  static const std::vector<Layout::Entry<OffLineWindow>>& Table();
  static OffLineWindow* Build(engine::GameObject& windowLists);

  engine::TimeSpan OffLineTime;  // kept between openings
  double InCome = 0;             // gold of a plain collection
  OfflineIncome::Offer offer;    // what the time away is worth, as last computed
  engine::Handle<ButtonEx> Close, WhatAd, btTripleGet, GoShop;
  engine::Handle<engine::Text> Title, CloseTxt, InComeNum, WhatAdTxt, tGemsInfo, tGemsCost, tCurrTime, tResidueTime,
      tOfflineIncomeInfo, GoShopTxt;
  engine::Handle<engine::Image> imgProgress, sliderOffTime;

  // Recomputes the cap, the income and everything shown.
  void ResetIncome();
  void Refresh() override { ResetIncome(); }
  void OnCollect();
  void OnWatchAd();
  void OnTriple();
  void OnGoShop();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void WindowHided() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
