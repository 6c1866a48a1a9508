// The online-revenue offer: a coin pack worth the shop row's minutes of income, sold for money. Showing it fixes
// the gold the purchase grants; the grant itself is the offers' (it lands even while the window is hidden), the
// window only closes on its own product's confirmation.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class OnlineRevenueWindow : public BaseWindow<OnlineRevenueWindow> {
 public:
  struct Path {
    static constexpr std::string_view btClose = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      tIncome = "Panel/tIncome", tDiscount = "Panel/Discount/tDiscount",
                                      btOnPay = "Panel/btOnPay", tPrice = "Panel/btOnPay/tPrice";
  };
  static const std::vector<Layout::Entry<OnlineRevenueWindow>>& Table();
  static OnlineRevenueWindow* Build(engine::GameObject& windowLists);

  double _purchaseCoinValue = 0;  // the gold shown, and granted
  engine::Handle<ButtonEx> btClose, btOnPay;
  engine::Handle<engine::Text> Title, tPrice, tIncome, tDiscount;

  void Refresh();
  void OnPay();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
