// The no-ads pack while its introductory offer lasts: gems, price and the offer's time left, ticking once a
// second while shown; the window closes itself when the offer is over. The grant is the offers' (bought flags
// and gems, even while the window is hidden); the window closes on its own product's confirmation.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class NoAdsWindow : public BaseWindow<NoAdsWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      GemsNum = "Panel/Gems/GemsNum", tTime = "Panel/tTime", OnPay = "Panel/OnPay",
                                      PayNum = "Panel/OnPay/PayNum";
  };
  static const std::vector<Layout::Entry<NoAdsWindow>>& Table();
  static NoAdsWindow* Build(engine::GameObject& windowLists);

  engine::Handle<ButtonEx> Close, OnPay;
  engine::Handle<engine::Text> Title, GemsNum, PayNum, tTime;

  void Refresh();
  // One countdown step: the time left, or the window closes once the offer is over.
  void Tick();
  void OnPayClick();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void WindowHided() override;
  void OnDataModifyNotify(ChangeNotifys) override {}

 private:
  engine::Routine Countdown();
  engine::RoutineHandle countdown_;
};
