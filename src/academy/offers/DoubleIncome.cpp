/*
 * Keeps the remaining double-income time in the player's profile and hands out the gem box reward.
 * WatchAdvert adds time through AddAdvertTime once the advert's callback arrives, and Tick takes
 * one unit off per call, so it has to be called once a second for TimeText to read true. The gem
 * box is separate and follows its own state in the same profile.
 */
#include "academy/offers/DoubleIncome.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "bridge/NativeBridge.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/tables/DataScenes.h"

namespace DoubleIncome {

namespace {
BeanPlayerInfo& Profile() {
  auto* p = DatasManager::GetUserData<BeanPlayerInfo>();
  if (!p) throw std::logic_error("the profile record is not loaded");
  return *p;
}
}  // namespace

void WatchAdvert(std::function<void()> granted) {
  if (auto* bridge = NativeBridge::Instance)
    bridge->TryPlayRewardAd(AdsPage::double_income, [granted = std::move(granted)](const std::string&) {
      AddAdvertTime();
      if (granted) granted();
    });
}

int AddAdvertTime() {
  BeanPlayerInfo& p = Profile();
  // A negative stored time counts as zero before the addition, and the sum stops at TotalTime, so
  // an advert watched near the limit adds only what still fits.
  const int t = std::min(std::max(p.DoubleIncomeTime(), 0) + AddTime, TotalTime);
  p.SetDoubleIncomeTime(t);
  return t;
}

bool Tick() {
  BeanPlayerInfo& p = Profile();
  if (p.DoubleIncomeTime() > 0) p.SetDoubleIncomeTime(p.DoubleIncomeTime() - 1);
  // The answer comes from the online income addition, asked after the deduction, so it reflects
  // the time just stored.
  return DatasManager::AdditionOnLineInCome() <= 0;
}

std::string TimeText(int seconds) {
  seconds = std::max(seconds, 0);
  char buf[16];
  // 125 seconds read as 02:05.
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60 % 60, seconds % 60);
  return buf;
}

float BarFill(int seconds) { return float(std::max(seconds, 0)) / float(TotalTime); }

int GemBoxState() { return Profile().GetAdsRewardState(); }

int GemBoxReward() {
  auto* scenes = DatasManager::GetUserData<DataScenes>();
  return scenes ? scenes->SceneGetWatchAdReward() : 0;
}

// Further adverts beyond the last step leave the display full.
int StepsShown(int watchedToday) { return std::clamp(watchedToday, 0, Steps); }

bool ClaimGems() {
  BeanPlayerInfo& p = Profile();
  // Only state 1 can be claimed. The 2 stored at the end makes a second call return false, so the
  // gems are given once.
  if (p.GetAdsRewardState() != 1) return false;
  // Read once, so the balance, the icon and the report carry the same number; it is 0 when the
  // scenes table isn't loaded.
  const int gems = GemBoxReward();
  DatasManager::SetPlayerGems(DatasManager::PlayerGems() + gems);
  GameServices::FlyIcon(IconType::Gem, gems);
  OrvMgr::Event_gem_get(ResType::total_watchad, gems, AdsPage::None);
  p.SetGetAdsRewardState(2);
  return true;
}

}  // namespace DoubleIncome
