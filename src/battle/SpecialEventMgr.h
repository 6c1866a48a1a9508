// The two special events that take turns on the campus (a combat-power challenge and an honor contest) and their
// HUD bar. Every value of the rotation lives in the preference store behind a static property, each setter saving
// at once, so an offer, a running event and a result waiting to be taken survive a restart.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "academy/actions/PaidActions.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Signal.h"

namespace engine {
class Text;
}

class SpecialEventMgr : public engine::Component {
 public:
  static inline SpecialEventMgr* Instance = nullptr;

  enum State { Waiting = 0, Offered = 1, Running = 2, Finished = 3 };
  static constexpr int Event1 = 0, Event2 = 1;
  static constexpr std::int64_t OfferTicks = 60 * 10'000'000LL, RunTicks = 90 * 10'000'000LL;
  // The building whose construction starts the rotation at start, and the one a later construction checks.
  static constexpr int UnlockAtStart = 6, UnlockOnBuild = 8;

  // The countdown text and whether the phase just ended; the window listens while it is enabled.
  static engine::Signal<const std::string&, bool>& ActionHandleTimer();
  // The countdown stands while set (the window shows the offer).
  static inline bool IsPauseTimer = false;

  static int EventState();
  static void SetEventState(int v);
  static int EventIndex();
  static void SetEventIndex(int v);
  static int Event1CombatLow();
  static void SetEvent1CombatLow(double v);
  static int Event1CombatHigh();
  static void SetEvent1CombatHigh(double v);
  static int Event1Rwarde();
  static void SetEvent1Rwarde(double v);
  static int Event1GetRwarde();
  static void SetEvent1GetRwarde(double v);
  static int Event1Rate();
  static void SetEvent1Rate(int v);
  static int Event1IsAdsGet();
  static void SetEvent1IsAdsGet(int v);
  static int Event2InitHonor();
  static void SetEvent2InitHonor(double v);
  static int Event2HonorLow();
  static void SetEvent2HonorLow(double v);
  static int Event2HonorHigh();
  static void SetEvent2HonorHigh(double v);
  static std::int64_t Event2JoinCost();
  static void SetEvent2JoinCost(std::int64_t v);
  static std::int64_t Event2Rewarde();
  static void SetEvent2Rewarde(std::int64_t v);
  static int Event2CurrHonor();
  static void SetEvent2CurrHonor(double v);

  // The gold event 2 would pay if it ended now.
  static std::int64_t GetEvent2Reward();
  // The grade and gold of event 1 for a combat power against its goal; `draw` gives a factor in [lo, hi].
  struct Event1Result {
    int rate = 0;
    std::int64_t reward = 0;
  };
  static Event1Result GradeEvent1(double combatPower, double goal, double baseReward,
                                  const std::function<float(float, float)>& draw);

  // Scene values: one icon per event (their count is the rotation's length), the bar's two texts, the bar.
  std::vector<engine::Handle<engine::GameObject>> viewEvent;
  engine::Handle<engine::Text> tEventNameState, tTimer;
  engine::Handle<engine::GameObject> bar;

  // The player accepted the offer.
  void GetSpecialEvent();
  // The current event is over (the offer expired or the reward was taken): on to the next.
  void SetNextEvent();
  // The bar's button: opens the special event window.
  void ClickEventBt();
  // Event 1 finished at once by an earned advert: twice the base reward, grade 0.
  void FinishEvent1ByAdvert();
  void RefreshBarState();

  // One beat of the countdown (every second).
  void TimerHandle();
  std::int64_t TimeSpanTicks() const { return timeSpan_; }
  bool IsUnlocked() const { return isUnlockRoom4_; }

  const engine::MethodTable* methodTable() const override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  void onFocus(bool hasFocus) override;
  void onQuit() override;

 private:
  void InitEventState(std::function<void()> callBack);
  void SetEventIcon();
  void LogicTimeDone();
  void SaveTimer();
  std::string TimerText() const;
  void SetTimerText(const std::string& text);
  void SetNameText(const std::string& key);
  std::string EventNameKey() const;
  void Fold(bool unfold);

  std::int64_t timeSpan_ = OfferTicks;
  bool isUnlockRoom4_ = false;
};

// Joining event 2: its fee in gold, paid through the one purchase order; refused with "key_136".
class SpecialEventJoin : public PaidAction {
 public:
  explicit SpecialEventJoin(std::function<void()> joined);
};
