/*
 * Fills the labels for one fixed shop group from the DataShop table and the BeanShop purchase
 * record, and passes the purchase to BillingManager. Opening the window runs Refresh, and OnBuy
 * only starts the payment. The outcome comes back through the PaySuccessCallBack listener set up
 * in onStarted, which closes the window when the product matches Sku().
 */
#include "hud/offers/NewbiePackWindow.h"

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

// Used both to start the payment and to recognise its confirmation, so the two can't disagree
// about the product.
const std::string& NewbiePackWindow::Sku() { return BillingManager::ProductId("rookiepack.299"); }

void NewbiePackWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(BuyBtn, this, &NewbiePackWindow::OnBuy);
  // The signal carries the id of whichever product was paid, so it has to be compared. The empty
  // test comes first, so an empty id can't match an empty Sku().
  BillingManager::PaySuccessCallBack.connect(lifetime(), [this](const std::string& id, bool) {
    if (!id.empty() && id == Sku()) CloseWindow();
  });
  BaseWindow::onStarted();
}

void NewbiePackWindow::Refresh() {
  const auto* shop = DatasManager::GetUserData<DataShop>();
  auto* bought = DatasManager::GetUserData<BeanShop>();
  // Without both records nothing is drawn, and the labels keep what they had.
  if (!shop || !bought) return;
  SetText(Title, shop->ShopItemName(PackGroup, [](const std::string& k) { return ResourcesManager::Text(k); }));
  SetText(GemsNumber, "+" + Utils::BigNumberToString(engine::truncateToInt64(shop->ShopItemGems(PackGroup))));
  // The row holds an amount of online income and not a fixed sum of gold; it is converted anew on
  // each Refresh.
  const double gold = DatasManager::OnLineInComeByMinute(shop->ShopItemOnLineIncome(PackGroup));
  SetText(OtherNumber, "+" + Utils::BigNumberToString(engine::truncateToInt64(gold)));
  SetText(OrgPrice, "$" + shop->ShopItemOrgBilling(PackGroup));
  const bool isBuy = bought->GetShopPackageIsBuy(PackGroup);
  // Once the pack is bought, the price gives way to a text and the button below is disabled.
  SetText(BuyNumber, isBuy ? ResourcesManager::Text("key_yigoumai") : "$" + shop->ShopItemBilling(PackGroup));
  if (auto* b = BuyBtn.get()) b->interactable = !isBuy;
}

void NewbiePackWindow::OnBuy() {
  auto* bought = DatasManager::GetUserData<BeanShop>();
  // Checked again at the click, because the button shows only what the record held at the last
  // Refresh.
  if (bought && bought->GetShopPackageIsBuy(PackGroup)) return;
  BillingManager::OnPay(Sku());
}

const std::vector<Layout::Entry<NewbiePackWindow>>& NewbiePackWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = NewbiePackWindow;
  // BuyNumber lies under BuyBtn, so the price or the bought text is part of the button.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {"Panel/Contents", Row, {900, 200}},
      {"Panel/Contents/Gems", Column, {300, 200}},
      {"Panel/Contents/Gems/Icon", Picture, {120, 120}},
      {Path::GemsNumber, Label, {280, 70}, 8, &To<&W::GemsNumber>},
      {"Panel/Contents/Gold", Column, {300, 200}},
      {"Panel/Contents/Gold/Icon", Picture, {120, 120}},
      {Path::OtherNumber, Label, {280, 70}, 8, &To<&W::OtherNumber>},
      {Path::OrgPrice, Label, {300, 70}, 8, &To<&W::OrgPrice>},
      {Path::BuyBtn, Button, {360, 120}, 8, &To<&W::BuyBtn>},
      {Path::BuyNumber, Label, {300, 80}, 8, &To<&W::BuyNumber>},
  };
  return table;
}

NewbiePackWindow* NewbiePackWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::NewbiePackWindow, {1000, 1000}, Table());
}
