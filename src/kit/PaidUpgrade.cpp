/*
 * Carries out a paid upgrade described by a PaidUpgrade record. CheckUpgrade compares the needs
 * with the player's balances, and RunPaidUpgrade turns its answer into a tip or goes on to pay and
 * run the caller's callbacks. The callbacks run after the payment, so they already see the reduced
 * balance.
 */
#include "kit/PaidUpgrade.h"

#include <cstdint>

#include "academy/scene/AcademyServices.h"
#include "core/services/HudServices.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"

UpgradeRefusal CheckUpgrade(double honorNeed, double price, UpgradeCurrency currency) {
  // Honor is tested first, so a player short of both honor and gold is told about the honor.
  if (honorNeed > DatasManager::PlayerHonor()) return UpgradeRefusal::Honor;
  if (currency == UpgradeCurrency::Gold && price > DatasManager::PlayerGold()) return UpgradeRefusal::Gold;
  if (currency == UpgradeCurrency::Gems && price > DatasManager::PlayerGems()) return UpgradeRefusal::Gems;
  return UpgradeRefusal::None;
}

UpgradeRefusal RunPaidUpgrade(const PaidUpgrade& u) {
  if (!u.guideEvent.empty()) GuideServices::SendEvent(u.guideEvent);

  switch (UpgradeRefusal why = CheckUpgrade(u.honorNeed, u.price, u.currency)) {
    case UpgradeRefusal::None:
      break;
    case UpgradeRefusal::Honor:
      HudServices::ShowGameTips(InfoIconEnum::HONRO);
      return why;
    case UpgradeRefusal::Gold:
      HudServices::ShowGameTips(InfoIconEnum::COINS);
      return why;
    case UpgradeRefusal::Gems:
      HudServices::ShowGameTips(InfoIconEnum::GEMS);
      HudServices::ShowShop(3);
      return why;
  }

  // A free guide step skips the spend event along with the payment.
  if (!(u.freeInGuide && GuideServices::IsRunGuide())) {
    if (u.currency == UpgradeCurrency::Gold) {
      DatasManager::SetPlayerGold(DatasManager::PlayerGold() - u.price);
      OrvMgr::Event_coin_use(u.resType, u.price, u.buildGroup);
    } else {
      DatasManager::SetPlayerGems(DatasManager::PlayerGems() - u.price);
      OrvMgr::Event_gem_use(u.resType, u.price, u.buildGroup);
    }
  }
  if (u.store) u.store();
  if (u.report) u.report();
  if (u.honorAward > 0) {
    DatasManager::SetPlayerHonor(DatasManager::PlayerHonor() + u.honorAward);
    OrvMgr::Event_starup(u.buildGroup);
    // The icon gets the award without its fraction, while the balance gets all of it: 2.5 adds 2.5
    // and flies 2.
    GameServices::FlyIcon(IconType::Honor, std::int64_t(std::int32_t(u.honorAward)));
  }
  if (!u.sound.empty()) GameServices::PlayEffect(u.sound);
  if (u.changes) u.changes->Add(u.buildGroup);
  if (u.refresh) u.refresh();
  if (u.floatIncome) u.floatIncome();
  return UpgradeRefusal::None;
}
