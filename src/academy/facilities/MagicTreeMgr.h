// The magic tree: yields soldier soul each time its wall-clock interval has passed. The interval follows the level
// the tree had when it started; the reward follows the current level.
#pragma once

#include "academy/facilities/RewardCountdown.h"

class MagicTreeMgr : public RewardCountdown {
 public:
  static inline MagicTreeMgr* Instance = nullptr;
  static constexpr const char* RewardeKey = "_dtGetMagicTreeRewarde";

  int buildId = 27;
  engine::Handle<engine::Text> tValue;  // "+{0}" with the reward, in the ready view

  ~MagicTreeMgr() override;

  int GetBuildLv() const;
  int GetRewardeValue() const;
  int TimeInterval() const { return _timeInterval; }
  // Bound to the collect control; nothing unless the reward waits.
  void GetRewarde();
  void onTap() override;

 protected:
  const char* Key() const override { return RewardeKey; }
  int IntervalMinutes() const override { return _timeInterval; }
  std::string CountdownText(engine::TimeSpan span) const override;
  void ReadStartValues() override;
  void OnReady() override;

  void onCreated() override;
  void onDestroyed() override;

 private:
  int _timeInterval = 0;
};
