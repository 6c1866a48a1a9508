// The mystery carriage: comes back after the carriage table's interval and then opens its lucky draw on a tap; the
// draw window restarts it once the player has taken a reward.
#pragma once

#include "academy/facilities/RewardCountdown.h"

class SceneShopMgr : public RewardCountdown {
 public:
  static inline SceneShopMgr* Instance = nullptr;
  static constexpr const char* RewardeKey = "_dtGetSceneShopRewarde";
  static constexpr int CarriageGroup = 1;

  ~SceneShopMgr() override;

  // The draw window's completion action: the countdown starts again and its time is stored.
  void GetRewarde();
  void onTap() override;

 protected:
  const char* Key() const override { return RewardeKey; }
  int IntervalMinutes() const override;
  std::string CountdownText(engine::TimeSpan span) const override;

  void onCreated() override;
  void onDestroyed() override;
};
