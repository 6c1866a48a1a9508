/*
 * Checks and carries out one paid purchase against the balances held by DatasManager. RunPurchase
 * takes a filled-in Purchase, sends its guide event, asks CheckUpgrade for a verdict, and either
 * reports the refusal or pays and runs the callbacks the Purchase carries. The store callback is
 * what records the thing bought, so the payment and the record meet only here. Callbacks left
 * empty are skipped.
 */
#include "academy/actions/Purchase.h"

#include <cstdint>

#include "academy/scene/AcademyServices.h"
#include "core/services/HudServices.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"

// The empty result lets a planner mark a row as Unpriced instead of charging it in some default
// currency.
std::optional<Currency> CurrencyOfCode(int code) {
  if (code == 0) return Currency::Gold;
  if (code == 1) return Currency::Gems;
  return std::nullopt;
}

UpgradeRefusal CheckUpgrade(double honorNeed, double price, UpgradeCurrency currency) {
  // Honor is compared first, so a player short of both honor and gold is told about honor alone.
  if (honorNeed > DatasManager::PlayerHonor()) return UpgradeRefusal::Honor;
  if (currency == UpgradeCurrency::Gold && price > DatasManager::PlayerGold()) return UpgradeRefusal::Gold;
  if (currency == UpgradeCurrency::Gems && price > DatasManager::PlayerGems()) return UpgradeRefusal::Gems;
  return UpgradeRefusal::None;
}

void ShowShortage(UpgradeRefusal why) {
  switch (why) {
    case UpgradeRefusal::Honor:
      HudServices::ShowGameTips(InfoIconEnum::HONRO);
      break;
    case UpgradeRefusal::Gold:
      HudServices::ShowGameTips(InfoIconEnum::COINS);
      break;
    case UpgradeRefusal::Gems:
      HudServices::ShowGameTips(InfoIconEnum::GEMS);
      HudServices::ShowShop(3);
      break;
    // Refusals by state, such as AtTop or Closed, have no shortage to show and pass silently.
    default:
      break;
  }
}

UpgradeRefusal RunPurchase(const Purchase& p, const PurchaseHooks& ui) {
  if (!p.guideEvent.empty()) GuideServices::SendEvent(p.guideEvent);

  // Read after the guide event was sent, so the guide counts as it stands once that event has been
  // handled.
  const bool unchecked = p.uncheckedInGuide && GuideServices::IsRunGuide();
  if (UpgradeRefusal why = unchecked ? UpgradeRefusal::None : CheckUpgrade(p.honorNeed, p.price, p.currency);
      why != UpgradeRefusal::None) {
    if (p.refused)
      p.refused(why);
    else
      ShowShortage(why);
    if (p.done) p.done(why);
    return why;
  }

  if (!unchecked && !(p.freeInGuide && GuideServices::IsRunGuide())) {
    if (p.currency == UpgradeCurrency::Gold) {
      DatasManager::SetPlayerGold(DatasManager::PlayerGold() - p.price);
      if (p.reportSpend) OrvMgr::Event_coin_use(p.resType, p.price, p.buildGroup);
    } else {
      DatasManager::SetPlayerGems(DatasManager::PlayerGems() - p.price);
      if (p.reportSpend) OrvMgr::Event_gem_use(p.resType, p.price, p.buildGroup);
    }
  }
  // Storing comes before reporting, so a report that reads the save finds the new level.
  if (p.store) p.store();
  if (p.report) p.report();
  if (p.honorAward > 0) {
    DatasManager::SetPlayerHonor(DatasManager::PlayerHonor() + p.honorAward);
    OrvMgr::Event_starup(p.buildGroup);
    // The icon carries a whole number while the balance gets the full award: 12.7 adds 12.7 honor
    // but flies 12.
    GameServices::FlyIcon(IconType::Honor, std::int64_t(std::int32_t(p.honorAward)));
  }
  if (!p.sound.empty()) GameServices::PlayEffect(p.sound);
  if (ui.listChange) ui.listChange();
  if (ui.refresh) ui.refresh();
  if (ui.floatIncome) ui.floatIncome();
  if (p.done) p.done(UpgradeRefusal::None);
  return UpgradeRefusal::None;
}
