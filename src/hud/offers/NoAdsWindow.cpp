/*
 * Shows the pack with a running countdown and closes when it is bought or its time is up.
 * WindowShowed starts the Countdown routine, which calls Tick once a second, and WindowHided stops
 * it through countdown_. The purchase goes out through OfferPurchases; its confirmation arrives
 * separately, at the listener set up in onStarted.
 */
#include "hud/offers/NoAdsWindow.h"

#include "academy/offers/OfferPurchases.h"
#include "bridge/BillingManager.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanShop.h"
#include "data/tables/DataShop.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetText;

void NoAdsWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(OnPay, this, &NoAdsWindow::OnPayClick);
  // Other products are confirmed through the same signal, so only this pack's id closes the
  // window, and an empty id never does.
  BillingManager::PaySuccessCallBack.connect(lifetime(), [this](const std::string& id, bool) {
    if (!id.empty() && id == OfferPurchases::NoAdsSku()) CloseWindow();
  });
  BaseWindow::onStarted();
}

void NoAdsWindow::OnShowSetData(const WindowArgs&) { Refresh(); }

void NoAdsWindow::Refresh() {
  const auto* shop = DatasManager::GetUserData<DataShop>();
  auto* bought = DatasManager::GetUserData<BeanShop>();
  // Skips the time label too, but Tick still checks the time left, so the window can close on
  // expiry even when nothing could be drawn.
  if (!shop || !bought) return;
  const int g = OfferPurchases::NoAdsGroup;
  SetText(Title, shop->ShopItemName(g, [](const std::string& k) { return ResourcesManager::Text(k); }));
  SetText(GemsNum, "x" + Utils::BigNumberToString(engine::truncateToInt64(shop->ShopItemGems(g))));
  SetText(PayNum, "$" + shop->ShopItemBilling(g));
  // Set again on each tick, so the button follows the purchase record while the window is open.
  if (auto* b = OnPay.get()) b->interactable = !bought->GetShopPackageIsBuy(g);
  SetText(tTime, OfferPurchases::NoAdsOfferText(ResourcesManager::Text("key_timeleft")));
}

// Redraws first and checks afterwards, so the countdown text is up to date when the window closes.
void NoAdsWindow::Tick() {
  Refresh();
  if (!OfferPurchases::NoAdsOfferLeft()) CloseWindow();
}

// The first Tick comes before any wait, so an offer that has already run out closes right after
// being shown.
engine::Routine NoAdsWindow::Countdown() {
  while (true) {
    Tick();
    co_await engine::wait(1);
  }
}

void NoAdsWindow::WindowShowed() { countdown_ = startRoutine(Countdown()); }
// Countdown loops without an end, so it has to be stopped here or it would go on ticking behind a
// hidden window.
void NoAdsWindow::WindowHided() { stopRoutine(countdown_); }

void NoAdsWindow::OnPayClick() { OfferPurchases::BuyNoAdsPack(); }

const std::vector<Layout::Entry<NoAdsWindow>>& NoAdsWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = NoAdsWindow;
  // OnPay is the button's handle and path, while OnPayClick is the method bound to it; PayNum, the
  // price, lies outside the refreshed time label tTime.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {"Panel/Gems", Row, {600, 120}},
      {"Panel/Gems/Icon", Picture, {120, 120}},
      {Path::GemsNum, Label, {400, 120}, 8, &To<&W::GemsNum>},
      {Path::tTime, Label, {800, 80}, 8, &To<&W::tTime>},
      {Path::OnPay, Button, {360, 120}, 8, &To<&W::OnPay>},
      {Path::PayNum, Label, {300, 80}, 8, &To<&W::PayNum>},
  };
  return table;
}

NoAdsWindow* NoAdsWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::NoAdsWindow, {1000, 1000}, Table());
}
