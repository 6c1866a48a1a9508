/*
 * Sells two products and grants them by product id, apart from starting the payment, because the
 * confirmation may come much later or as a restore. The gold amount shown by ShowOnlineRevenue is
 * kept for the later grant. Grants change records and balances but do not save them; the caller
 * has to see to that. The rest works out the time left of the no-ads offer and the figures of the
 * income badge.
 */
#include "academy/offers/OfferPurchases.h"

#include <cstdio>
#include <stdexcept>

#include "bridge/BillingManager.h"
#include "bridge/OrvMgr.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSystemInfo.h"
#include "data/tables/DataShop.h"
#include "engine/kernel/Clock.h"
#include "engine/values/Format.h"

namespace OfferPurchases {

namespace {
// Lives only as long as the process: after a restart it is empty, and a late confirmation is paid
// from the income of that moment.
std::optional<double>& ShownGold() {
  static std::optional<double> gold;
  return gold;
}

// Throws std::logic_error when the record or table is absent, so a grant stops before it can
// report success.
template <class T>
auto& Require(const char* what) {
  auto* p = DatasManager::GetUserData<T>();
  if (!p) throw std::logic_error(std::string(what) + " is not loaded");
  return *p;
}

void GrantOnlineRevenue() {
  // The argument of value_or is worked out even when a shown amount exists, so the shop table must
  // be loaded in either case.
  const double gold = ShownGold().value_or(OnlineRevenueGold());
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() + gold);
  GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(gold));
  OrvMgr::Event_coin_get(ResType::shop, gold, AdsPage::None);
}

void GrantNoAdsPack(bool isRestore) {
  auto& shop = Require<BeanShop>("the shop record");
  const auto& table = Require<DataShop>("the shop table");
  for (const auto& entry : table.ShopItemPackages(NoAdsGroup))
    if (entry.Type < 100) shop.SetShopPacakgeIsBuy(entry.Type, true);
  // The flags are set ahead of the restore check, since a restore needs them too; only the gems
  // below it belong to a purchase alone.
  shop.SetShopPacakgeIsBuy(NoAdsGroup, true);
  if (isRestore) return;
  const double gems = table.ShopItemGems(NoAdsGroup);
  DatasManager::SetPlayerGems(DatasManager::PlayerGems() + gems);
  GameServices::FlyIcon(IconType::Gem, engine::truncateToInt32(gems));
}
}  // namespace

const std::string& OnlineRevenueSku() { return BillingManager::ProductId("12mincoins.099"); }
const std::string& NoAdsSku() { return BillingManager::ProductId("noadspack.1599"); }

double OnlineRevenueGold() {
  const auto& table = Require<DataShop>("the shop table");
  return DatasManager::OnLineInComeByMinute(table.ShopItemOnLineIncome(OnlineRevenueGroup));
}

double ShowOnlineRevenue() {
  ShownGold() = OnlineRevenueGold();
  return *ShownGold();
}

std::string DiscountText(double d, int language) {
  // For 25 off this gives (100 - 25) / 10 = 7.5, where the other languages show 25%.
  if (language == 6 || language == 22 || language == 40 || language == 41) return engine::format("{0}", (100 - d) / 10);
  return engine::format("{0}%", d);
}

bool BuyOnlineRevenue() { return BillingManager::OnPay(OnlineRevenueSku()); }
bool BuyNoAdsPack() { return BillingManager::OnPay(NoAdsSku()); }

bool Grant(const std::string& productId, bool isRestore) {
  if (productId.empty()) return false;
  if (productId == OnlineRevenueSku()) {
    // Coins are consumed: a restore never pays them again.
    if (!isRestore) GrantOnlineRevenue();
    // True on a restore as well, although nothing was paid: false would tell OffersMgr::OnPaid
    // that the id is unknown here and send it on to ShopPurchases.
    return true;
  }
  if (productId == NoAdsSku()) {
    GrantNoAdsPack(isRestore);
    return true;
  }
  return false;
}

int Restore(std::string_view skus) {
  const int restored = BillingManager::RestoreFromHistory(skus);
  if (restored > 0) {
    Require<BeanSystemInfo>("the settings record").SetIsRestore(true);
    if (auto* dm = DatasManager::Instance; dm && dm->BeanEntity()) dm->SaveBeanEntity();
  }
  return restored;
}

std::optional<engine::TimeSpan> NoAdsOfferLeft() {
  auto& profile = Require<BeanPlayerInfo>("the profile record");
  const engine::DateTime now = engine::Clock::now();
  const engine::TimeSpan full = engine::TimeSpan::fromHours(NoAdsOfferHours);
  // Despite its name the stored value is the moment the offer ends, so the subtraction is what
  // yields a duration.
  engine::TimeSpan left = profile.NoadsPackTimeLeft() - now;
  if (left > full) {
    profile.SetNoadsPackTimeLeft(now + full);
    left = full;
  }
  if (left.ticks() <= 0) return std::nullopt;
  return left;
}

std::string NoAdsOfferText(const std::string& timeLeftLabel) {
  auto left = NoAdsOfferLeft();
  if (!left) return timeLeftLabel + ": 00:00:00";
  char buf[48];
  // Hours come from the total ticks, not from an hours component, so two days and three hours
  // print as 51:00:00.
  std::snprintf(buf, sizeof buf, ": %02lld:%02d:%02d",
                static_cast<long long>(left->ticks() / engine::TimeSpan::TicksPerHour), left->minutes(),
                left->seconds());
  return timeLeftLabel + buf;
}

// The fraction is dropped, not rounded: a bonus of 0.255 reads as 25.
int OnlineIncomePercent() { return engine::truncateToInt32(DatasManager::AdditionOnLineInCome() * 100); }

std::string OnlineIncomeText() { return "+" + std::to_string(OnlineIncomePercent()) + "%"; }

int OnlineIncomePack() {
  auto& shop = Require<BeanShop>("the shop record");
  if (shop.GetShopPackageIsBuy(12)) return 12;
  if (shop.GetShopPackageIsBuy(11)) return 11;
  return 0;
}

}  // namespace OfferPurchases
