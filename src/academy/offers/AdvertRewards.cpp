/*
 * Works out what an advert offer is worth and pays it. Watch ties the two halves together: it
 * plays the advert under the type's placement and, from the bridge's callback, calls Pay and then
 * the caller's own function. The amount is passed in, not computed again, so what was shown is
 * what is paid even if the income changes during the advert.
 */
#include "academy/offers/AdvertRewards.h"

#include <stdexcept>

#include "academy/offers/TrainingSpeedUp.h"
#include "bridge/NativeBridge.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/Log.h"
#include "engine/values/Format.h"

namespace AdvertRewards {

namespace {
const DataAdvert& Table() {
  // A missing table raises an error here, at the first use, instead of a null access in a caller.
  auto* t = DatasManager::GetUserData<DataAdvert>();
  if (!t) throw std::logic_error("the advert table is not loaded");
  return *t;
}

void CountToken(std::string_view name) { OrvMgr::OnEvent("", "", NativeBridge::Adjust(name), AdjustType::Count); }

void AddGold(double gold) { DatasManager::SetPlayerGold(DatasManager::PlayerGold() + gold); }
}  // namespace

AdsPage Placement(AdvertType type) {
  switch (type) {
    case AdvertType::Expand:
      return AdsPage::expand_enrollment;
    case AdvertType::RewardCoin:
      return AdsPage::subsidy;
    case AdvertType::Speed:
      return AdsPage::study;
    default:
      return AdsPage::None;
  }
}

double OfferGold(const Advert& row, double incomePerMinute) {
  const float ratio = float(row.Rewardratio) / 100.0f;
  // With ExtraMoney 500, a Rewardratio of 150 and an income of 1000 per minute, the offer is 500 +
  // 1000 * 1.5 = 2000.
  return row.ExtraMoney + incomePerMinute * ratio;
}

double OfferGold(int advertGroup) {
  const Advert* row = Table().GetAdvert(advertGroup);
  if (!row) throw std::out_of_range("no advert row " + std::to_string(advertGroup));
  const DatasManager* dm = DatasManager::Instance;
  // Without a manager the income counts as 0 and the offer is its ExtraMoney alone.
  return OfferGold(*row, dm ? dm->AllBuildfInCome() : 0);
}

void Watch(AdvertType type, double gold, std::function<void()> paid) {
  auto* bridge = NativeBridge::Instance;
  // With no bridge nothing is played or paid, and `paid` isn't run.
  if (!bridge) return;
  // The bridge hands on only an earned advert.
  bridge->TryPlayRewardAd(Placement(type), [type, gold, paid = std::move(paid)](const std::string&) {
    // Paid first, so the caller's function already finds the new gold when it refreshes a window.
    Pay(type, gold);
    if (paid) paid();
  });
}

// Pays at once without asking whether an advert was watched; that condition is kept by Watch, and
// a direct caller must see to it.
void Pay(AdvertType type, double gold) {
  switch (type) {
    case AdvertType::Speed:
      // The speed-up is the whole reward, so `gold` is ignored for this type.
      TrainingSpeedUp::Begin();
      engine::Log::info("训练加速");
      CountToken("Adjust_speedup_ad_watch");
      return;
    case AdvertType::RewardCoin:
      AddGold(gold);
      GameServices::PlayEffect("getcoins");
      // Only the number for the flying icon is truncated; the balance and the report keep the
      // fraction.
      GameServices::FlyIcon(IconType::Coin, engine::truncateToInt64(gold));
      CountToken("Adjust_coin_ad_watch");
      OrvMgr::Event_coin_get(ResType::ad, gold, AdsPage::subsidy);
      return;
    case AdvertType::Expand:
      // Listeners of Expand (the airship) still see the gold from before the reward.
      ChangeNotify::OnDataModifyHandle(ChangeNotifys::Expand);
      AddGold(gold);
      GameServices::PlayEffect("getcoins");
      OrvMgr::Event_coin_get(ResType::ad, gold, AdsPage::expand_enrollment);
      GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(gold));
      engine::Log::info("扩招");
      CountToken("Adjust_warrior_ad_watch");
      return;
    default:
      // Reached before any reward is given, so an unsupported type leaves the gold unchanged.
      throw std::out_of_range("advert reward of type " + std::to_string(int(type)));
  }
}

}  // namespace AdvertRewards
