/*
 * Compute values an absence from the chapter table, the shop table and the shop record without
 * paying or storing anything. The plain, advert and gem collections differ only in the rate given
 * to Collect, which pays the gold and copies the stored leave time into the collected mark.
 * IsCollected compares those two texts. Collect does not ask it, so that check belongs to the
 * caller, before paying.
 */
#include "academy/rewards/OfflineIncome.h"

#include <algorithm>
#include <stdexcept>

#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/economy/Required.h"
#include "data/records/BeanShop.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataShop.h"
#include "engine/store/Prefs.h"
#include "engine/values/Format.h"

namespace OfflineIncome {

namespace {

// The mark holds only as long as "offlinetime" keeps this text; a new leave time makes the next
// absence collectable.
void MarkCollected() {
  auto& prefs = engine::Prefs::current();
  prefs.setString(CollectedKey, prefs.getString("offlinetime", "0"));
}
}  // namespace

Offer Compute(engine::TimeSpan away) {
  Offer o;
  const double base = RequiredData<DataScenes>("the chapter table").SceneOffLineTime(DatasManager::CurrentScene);
  const DataShop& shop = RequiredData<DataShop>("the shop table");
  BeanShop& bought = RequiredData<BeanShop>("the shop record");
  float all = 0;
  double owned = 0;
  for (const auto& row : shop.GetAllShops()) {
    if (row.Type != int(ShopItemType::OffLineManager)) continue;
    all += float(engine::truncateToInt32(row.OfflineTime));
    if (bought.GetShopPackageIsBuy(row.Group)) owned += row.OfflineTime;
  }
  // The base is in minutes and the packs are in hours: a base of 120 with one 2-hour pack gives
  // 240.
  o.capMinutes = base + owned * 60;
  o.awayMinutes = std::max(0.0, away.totalMinutes());
  // 60 of 240 minutes fill 0.25. At or above the cap the fill keeps its default of 1, and a cap of
  // 0 is never divided by.
  if (o.awayMinutes < o.capMinutes) {
    o.fill = float(o.awayMinutes / o.capMinutes);
    o.countedMinutes = o.awayMinutes;
  } else {
    o.countedMinutes = o.capMinutes;
  }
  const float hours = float(base / 60);
  o.currentHours = hours + float(owned);
  o.maximumHours = hours + all;
  o.residueShown = o.currentHours < o.maximumHours;
  // 2 of 10 hours would be 0.2 and shows as 0.35; 9 of 10 shows as 0.75.
  o.slider = o.residueShown ? std::clamp(o.currentHours / o.maximumHours, 0.35f, 0.75f) : 1.0f;
  // Only whole minutes earn: 90.7 counted minutes pay for 90.
  o.income = DatasManager::OffLineInCome(double(engine::truncateToInt64(o.countedMinutes)));
  return o;
}

bool IsCollected() {
  auto& prefs = engine::Prefs::current();
  if (!prefs.hasKey(CollectedKey)) return false;
  const std::string left = prefs.getString("offlinetime", "0");
  // "0" stands for no stored leave time and never counts as collected, even if the mark holds the
  // same text.
  return left != "0" && prefs.getString(CollectedKey, "") == left;
}

double Collect(double income, int rate) {
  if (rate == 2) OrvMgr::OnEvent("", "", NativeBridge::Adjust("Adjust_offline_ad_watch"), AdjustType::User);
  const double gold = income * rate;
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() + gold);
  OrvMgr::Event_coin_get(ResType::offline, gold, AdsPage::None);
  GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(gold));
  GameServices::PlayEffect("getcoins");
  MarkCollected();
  // The gold and the mark reach the store in one commit: neither is paid twice nor lost.
  if (auto* dm = DatasManager::Instance; dm && dm->BeanEntity())
    dm->SaveBeanEntity();
  else
    engine::Prefs::current().save();
  return gold;
}

void CollectByAdvert(double income, std::function<void()> done) {
  auto* bridge = NativeBridge::Instance;
  if (!bridge) return;
  // The income is copied when the advert is requested, so the amount doubled is the one passed in
  // then.
  bridge->TryPlayRewardAd(AdsPage::offline_double, [income, done = std::move(done)](const std::string& result) {
    if (result != "success") return;
    Collect(income, 2);
    if (done) done();
  });
}

TripleAction::TripleAction(double income) {
  auto& p = purchase_;
  p.buildGroup = -1;
  p.price = RequiredData<DataScenes>("the chapter table").SceneOfflineGemCost();
  p.currency = UpgradeCurrency::Gems;
  p.resType = ResType::offline;
  // Collect plays the coin sound.
  p.sound.clear();
  // Runs after this constructor has returned, so it holds its own copy of the income.
  p.store = [income] { Collect(income, 3); };
}

}  // namespace OfflineIncome
