/*
 * Offers the steps of a purchase as separate functions and a runner that takes a room purchase
 * through its own Validate and Apply. CheckFunds only compares, while TakePrice, PayPrice and
 * AwardHonor change the balances in DatasManager. The paying functions do not compare the price
 * with the balance again, so CheckFunds has to come first.
 */
#include "academy/actions/RoomPurchase.h"

#include <cstdint>

#include "core/services/HudServices.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"

std::optional<Currency> CurrencyOfCode(int code) {
  if (code == 0) return Currency::Gold;
  if (code == 1) return Currency::Gems;
  return std::nullopt;
}

PurchaseRefusal CheckFunds(double honorNeed, Price price) {
  if (honorNeed > DatasManager::PlayerHonor()) return PurchaseRefusal::Honor;
  // With 100 gold a price of 100 passes and 101 is refused as Gold; the gem balance plays no part
  // in a gold price.
  if (price.currency == Currency::Gold && price.amount > DatasManager::PlayerGold()) return PurchaseRefusal::Gold;
  if (price.currency == Currency::Gems && price.amount > DatasManager::PlayerGems()) return PurchaseRefusal::Gems;
  return PurchaseRefusal::None;
}

// Takes the amount without reporting it; PayPrice adds the analytics event. Whatever is not gold
// is taken from gems.
void TakePrice(Price price) {
  if (price.currency == Currency::Gold)
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() - price.amount);
  else
    DatasManager::SetPlayerGems(DatasManager::PlayerGems() - price.amount);
}

void PayPrice(Price price, ResType type, int buildGroup) {
  TakePrice(price);
  if (price.currency == Currency::Gold)
    OrvMgr::Event_coin_use(type, price.amount, buildGroup);
  else
    OrvMgr::Event_gem_use(type, price.amount, buildGroup);
}

void AwardHonor(double award, int buildGroup) {
  // Without an award there is no star-up event and no flying icon either, so callers may pass a
  // table's zero straight in.
  if (award <= 0) return;
  DatasManager::SetPlayerHonor(DatasManager::PlayerHonor() + award);
  OrvMgr::Event_starup(buildGroup);
  GameServices::FlyIcon(IconType::Honor, std::int64_t(std::int32_t(award)));
}

PurchaseRefusal RunPurchase(RoomPurchase& purchase) {
  // Validate changes nothing, so a refusal leaves the balances as they were and only picks the tip
  // to show.
  const PurchaseRefusal why = purchase.Validate();
  switch (why) {
    case PurchaseRefusal::None:
      purchase.Apply();
      break;
    case PurchaseRefusal::Honor:
      HudServices::ShowGameTips(InfoIconEnum::HONRO);
      break;
    case PurchaseRefusal::Gold:
      HudServices::ShowGameTips(InfoIconEnum::COINS);
      break;
    case PurchaseRefusal::Gems:
      HudServices::ShowGameTips(InfoIconEnum::GEMS);
      HudServices::ShowShop(3);
      break;
    case PurchaseRefusal::AtTop:
    case PurchaseRefusal::Locked:
    case PurchaseRefusal::Unpriced:
      break;  // the window offers no button for these
  }
  purchase.Done(why);
  return why;
}
