/*
 * Fills the online-revenue offer whenever it is shown and hands the pay click to OfferPurchases.
 * Showing stores the value returned by ShowOnlineRevenue, and Refresh prints it beside the price
 * and discount of the shop row. No result is read from the purchase call itself: the window learns
 * of success through the billing signal connected in onStarted.
 */
#include "hud/offers/OnlineRevenueWindow.h"

#include "academy/offers/OfferPurchases.h"
#include "bridge/BillingManager.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSystemInfo.h"
#include "data/tables/DataShop.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetText;

void OnlineRevenueWindow::onStarted() {
  View::WireClose(btClose, *this);
  View::Bind(btOnPay, this, &OnlineRevenueWindow::OnPay);
  // The signal reports payments for other products too, so the id is compared. The empty test
  // matters when the SKU is also empty: two empty strings would match and close the window.
  BillingManager::PaySuccessCallBack.connect(lifetime(), [this](const std::string& id, bool) {
    if (!id.empty() && id == OfferPurchases::OnlineRevenueSku()) CloseWindow();
  });
  BaseWindow::onStarted();
}

void OnlineRevenueWindow::OnShowSetData(const WindowArgs&) {
  // Must come before Refresh, which prints this field as the income.
  _purchaseCoinValue = OfferPurchases::ShowOnlineRevenue();
  Refresh();
}

void OnlineRevenueWindow::Refresh() {
  const auto* shop = DatasManager::GetUserData<DataShop>();
  // Without the shop table the labels keep whatever they showed before.
  if (!shop) return;
  const int g = OfferPurchases::OnlineRevenueGroup;
  SetText(Title, shop->ShopItemName(g, [](const std::string& k) { return ResourcesManager::Text(k); }));
  SetText(tPrice, "$" + shop->ShopItemBilling(g));
  // Only the printed text is cut to whole coins; the field keeps its fraction.
  SetText(tIncome, "+" + Utils::BigNumberToString(engine::truncateToInt64(_purchaseCoinValue)));
  const auto* system = DatasManager::GetUserData<BeanSystemInfo>();
  SetText(tDiscount, OfferPurchases::DiscountText(shop->ShopItemDiscount(g), system ? int(system->Language()) : 10));
}

void OnlineRevenueWindow::OnPay() { OfferPurchases::BuyOnlineRevenue(); }

const std::vector<Layout::Entry<OnlineRevenueWindow>>& OnlineRevenueWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = OnlineRevenueWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::btClose, Button, {90, 90}, 8, &To<&W::btClose>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {"Panel/Icon", Picture, {240, 240}},
      {Path::tIncome, Label, {600, 90}, 8, &To<&W::tIncome>},
      {"Panel/Discount", Picture, {160, 80}},
      {Path::tDiscount, Label, {150, 80}, 8, &To<&W::tDiscount>},
      {Path::btOnPay, Button, {360, 120}, 8, &To<&W::btOnPay>},
      {Path::tPrice, Label, {300, 80}, 8, &To<&W::tPrice>},
  };
  return table;
}

OnlineRevenueWindow* OnlineRevenueWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::OnlineRevenueWindow, {1000, 1000}, Table());
}
