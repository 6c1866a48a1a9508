/*
 * Pays one reward by adding it to the matching balance, then reporting it and sending the icon to
 * its counter. The shop and the daily sign-in both pay through here.
 */
#include "academy/rewards/Currencies.h"

#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "engine/values/Format.h"

namespace Currencies {

void Pay(int currency, double amount, ResType from, AdsPage page) {
  // Only the icon gets the whole number: for 12.7 it flies 12, while the balance and the report
  // keep 12.7.
  const auto flown = engine::truncateToInt64(amount);
  switch (currency) {
    case 0:
      DatasManager::SetPlayerGold(DatasManager::PlayerGold() + amount);
      OrvMgr::Event_coin_get(from, amount, page);
      GameServices::PlayEffect("getcoins");
      GameServices::FlyIcon(IconType::Coin, flown);
      break;
    case 1:
      DatasManager::SetPlayerGems(DatasManager::PlayerGems() + amount);
      OrvMgr::Event_gem_get(from, amount, page);
      GameServices::FlyIcon(IconType::Gem, flown);
      break;
    case 2:
      DatasManager::SetPlayerSoliderSoul(DatasManager::PlayerSoliderSoul() + amount);
      // The reports for soul and runes take no advert page, so the page argument counts only for
      // gold and gems.
      OrvMgr::Event_essence_get(from, amount);
      GameServices::FlyIcon(IconType::Soul, flown);
      break;
    case 3:
      DatasManager::SetPlayerRunes(DatasManager::PlayerRunes() + amount);
      OrvMgr::Event_rune_get(from, amount);
      GameServices::FlyIcon(IconType::Rune, flown);
      break;
    default:
      break;
  }
}

}  // namespace Currencies
