/*
 * Loads the player record, pulls out-of-range values back and restarts the daily counters. The
 * constructor resets the loaded record before registering it, so lookups by class find the day
 * already rolled over. LoginTime holds the last reset, not the last launch.
 */
#include "data/records/BeanPlayerInfo.h"

#include "engine/kernel/Clock.h"

BeanPlayerInfo::BeanPlayerInfo() : PlayerInfo(LoadAttribute<PlayerAttr>(Key)) {
  DailyReset();
  RegisterSelf();
}

void BeanPlayerInfo::Repair(PlayerAttr& attr, std::vector<std::string>& faults) {
  BeanStore::CheckAmount("PlayerGems", attr.PlayerGems, faults);
  const engine::DateTime now = engine::Clock::now();
  const engine::DateTime latest = now + BeanStore::ClockSlack;
  // A LoginTime far ahead would keep the elapsed time negative and hold back DailyReset until the
  // clock caught up.
  for (auto [name, time] : {std::pair{"LoginTime", &attr.LoginTime}, {"FirstEnterGameTime", &attr.FirstEnterGameTime}})
    if (*time > latest) {
      faults.push_back(std::string(name) + " " + time->toRecordText() + " lies beyond the clock's slack, set to now");
      *time = now;
    }
}

void BeanPlayerInfo::InitAttribute(PlayerAttr& attr) {
  attr.CurrentScene = 1;
  attr.UnlockScene = 1;
  // A default time marks a record that has never been initialised.
  if (attr.FirstEnterGameTime == engine::DateTime()) {
    engine::DateTime now = engine::Clock::now();
    attr.FirstEnterGameTime = now;
    attr.IsFirstEnterGame = true;
    attr.NoadsPackTimeLeft = now.addHours(72);
    attr.TodayOpenPurchaseCoinWindowTimes = 3;
  } else {
    attr.IsFirstEnterGame = false;
  }
}

void BeanPlayerInfo::DailyReset() {
  engine::DateTime now = engine::Clock::now();
  PlayerAttr& p = PlayerInfo;
  const bool hasLogin = p.LoginTime != engine::DateTime();
  engine::TimeSpan since = now - p.LoginTime;
  if (hasLogin && since < engine::TimeSpan(engine::TimeSpan::TicksPerDay)) {
    p.IsNewDay = false;  // also for a clock set back before the last reset
    return;
  }
  p.IsNewDay = true;
  // 47 hours add 1 day; the odd 23 are lost because LoginTime moves to now.
  p.PlayGameDay += hasLogin ? int(since.ticks() / engine::TimeSpan::TicksPerDay) : 1;
  p.LoginTime = now;
  p.TotalTodayWatchAdCount = 0;
  p.GetAdsRewardState = 0;
  p.TodayExchangeRunesTime = 5;
  p.TodayExchangeSoldierSoulTime = 5;
  p.IsTodaySign = false;
  p.TodayOpenPurchaseCoinWindowTimes = 3;
}

void BeanPlayerInfo::SetTotalTodayWatchAdCount(int v) {
  PlayerInfo.TotalTodayWatchAdCount = v;
  // The sixth ad raises the state from 0 to 1; other states stay untouched.
  if (PlayerInfo.GetAdsRewardState == 0 && v > 5) PlayerInfo.GetAdsRewardState = 1;
}
