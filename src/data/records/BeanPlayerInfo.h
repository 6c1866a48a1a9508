// The player's profile (key "BeanPlayerInfo"): gems, day counters, daily limits, sign-in and advert state.
#pragma once

#include "data/records/Beans.h"
#include "engine/values/DateTime.h"

struct PlayerAttr : IAttr {
  double PlayerGems = 0;
  double PlayerSoliderSoul = 0;  // not used: soldier soul belongs to each chapter
  int CurrentScene = 0;          // not used: the chapter lives in "PLAYERCURRENTSCENE"
  int UnlockScene = 0;           // not used: see "PLAYERUNLOCKSCENE"
  bool IsFirstEnterGame = false;
  engine::DateTime FirstEnterGameTime;
  bool IsNewDay = false;
  int PlayGameDay = 0;
  engine::DateTime LoginTime;  // time of the last daily reset
  int TotalTodayWatchAdCount = 0;
  int DoubleIncomeTime = 0;   // seconds left of the double-income boost
  int GetAdsRewardState = 0;  // 0 not earned, 1 available, later values set by the advert-reward window
  int TodayExchangeRunesTime = 0;
  int TodayExchangeSoldierSoulTime = 0;
  engine::DateTime NoadsPackTimeLeft;
  int SignDays = 0;
  bool IsTodaySign = false;
  int TodayOpenPurchaseCoinWindowTimes = 3;
  JSON_FIELDS(PlayerGems, PlayerSoliderSoul, CurrentScene, UnlockScene, IsFirstEnterGame, FirstEnterGameTime, IsNewDay,
              PlayGameDay, LoginTime, TotalTodayWatchAdCount, DoubleIncomeTime, GetAdsRewardState,
              TodayExchangeRunesTime, TodayExchangeSoldierSoulTime, NoadsPackTimeLeft, SignDays, IsTodaySign,
              TodayOpenPurchaseCoinWindowTimes)
};

class BeanPlayerInfo : public Beans<BeanPlayerInfo> {
 public:
  static constexpr const char* ClassName = "BeanPlayerInfo";
  static constexpr const char* Key = "BeanPlayerInfo";

  // Loads or creates the profile, runs the daily reset, registers.
  BeanPlayerInfo();

  void InitAttribute(PlayerAttr& attr);
  // Gems into range, and a last reset or first start beyond the clock's slack (which would hold the daily reset
  // off for years) back to now; LoadAttribute keeps the original text aside.
  static void Repair(PlayerAttr& attr, std::vector<std::string>& faults);
  void Save() { SaveAttribute(Key, PlayerInfo); }
  // The record into the store without a flush (the full save commits once).
  void Write() { WriteAttribute(Key, PlayerInfo); }

  double PlayerGems() const { return PlayerInfo.PlayerGems; }
  // Only DatasManager writes gems (its setter reports and announces the change).
  void SetPlayerGems(double v) { PlayerInfo.PlayerGems = v; }
  bool IsNewDay() const { return PlayerInfo.IsNewDay; }
  bool IsPlayerFirstEnterGame() const { return PlayerInfo.IsFirstEnterGame; }
  int PlayerGameDay() const { return PlayerInfo.PlayGameDay; }
  engine::DateTime FirstEnterGameTime() const { return PlayerInfo.FirstEnterGameTime; }
  int CurrentScene() const { return PlayerInfo.CurrentScene; }
  void SetCurrentScene(int v) { PlayerInfo.CurrentScene = v; }
  int UnlockScene() const { return PlayerInfo.UnlockScene; }
  void SetUnlockScene(int v) { PlayerInfo.UnlockScene = v; }
  int GetAdsRewardState() const { return PlayerInfo.GetAdsRewardState; }
  void SetGetAdsRewardState(int v) { PlayerInfo.GetAdsRewardState = v; }
  int TotalTodayWatchAdCount() const { return PlayerInfo.TotalTodayWatchAdCount; }
  // Past 5 adverts the daily advert gem box becomes available, once (a later state is left alone).
  void SetTotalTodayWatchAdCount(int v);
  int DoubleIncomeTime() const { return PlayerInfo.DoubleIncomeTime; }
  void SetDoubleIncomeTime(int v) { PlayerInfo.DoubleIncomeTime = v; }
  int TodayExchangeRunesTime() const { return PlayerInfo.TodayExchangeRunesTime; }
  void SetTodayExchangeRunesTime(int v) { PlayerInfo.TodayExchangeRunesTime = v; }
  int TodayExchangeSoldierSoulTime() const { return PlayerInfo.TodayExchangeSoldierSoulTime; }
  void SetTodayExchangeSoldierSoulTime(int v) { PlayerInfo.TodayExchangeSoldierSoulTime = v; }
  engine::DateTime NoadsPackTimeLeft() const { return PlayerInfo.NoadsPackTimeLeft; }
  void SetNoadsPackTimeLeft(engine::DateTime v) { PlayerInfo.NoadsPackTimeLeft = v; }
  int SignDays() const { return PlayerInfo.SignDays; }
  void SetSignDays(int v) { PlayerInfo.SignDays = v; }
  bool IsTodaySign() const { return PlayerInfo.IsTodaySign; }
  void SetIsTodaySign(bool v) { PlayerInfo.IsTodaySign = v; }
  int TodayOpenPurchaseCoinWindowTimes() const { return PlayerInfo.TodayOpenPurchaseCoinWindowTimes; }
  void SetTodayOpenPurchaseCoinWindowTimes(int v) { PlayerInfo.TodayOpenPurchaseCoinWindowTimes = v; }

  PlayerAttr PlayerInfo;

 private:
  // A day begins 24 hours after the previous reset, not at midnight.
  void DailyReset();
};
