/*
 * Runs a two-event rotation as a small state machine whose state, event index and amounts sit in
 * the preference store, while the countdown lives in `timeSpan_`. A one-second beat in
 * `TimerHandle` lowers that countdown and, once it runs out, `LogicTimeDone` moves Waiting to
 * Offered, Offered on to the next event, or Running to Finished. Finished has no timeout: it lasts
 * until `SetNextEvent` is called. Listeners of `ActionHandleTimer` get the countdown text, and
 * they read results back from the store, so results must be written before the signal is raised.
 */
#include "battle/SpecialEventMgr.h"

#include <cmath>
#include <string_view>

#include "battle/Figures.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "engine/values/Format.h"
#include "engine/values/Random.h"

namespace {

engine::Prefs& Store() { return engine::Prefs::current(); }

void SaveInt(std::string_view key, std::int32_t v) {
  Store().setInt(key, v);
  Store().save();
}
// 64-bit values are kept as decimal text, because the integer slot used by `SaveInt` holds only 32
// bits.
void SaveLong(std::string_view key, std::int64_t v) {
  Store().setString(key, std::to_string(v));
  Store().save();
}
// Gives the fallback for empty text, text that is no number, a number too large for 64 bits, and
// trailing characters: "12x" parses as 12 but uses two of three characters, so it is rejected.
std::int64_t ReadLong(std::string_view key, std::int64_t fallback = 0) {
  const std::string text = Store().getString(key);
  if (text.empty()) return fallback;
  try {
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    return used == text.size() ? v : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

constexpr const char* TimerKey = "SpecialEventTimer";
constexpr std::int64_t TicksPerSecond = 10'000'000;
const engine::Vec3 kPackUpScale{0, 1, 1};
const engine::Vec3 kOpenScale{1, 1, 1};

bool Built(int build) {
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  return chapter && chapter->GetBuilderHasBuilded(build);
}

float Draw(float a, float b) { return engine::Random::shared().range(a, b); }

}  // namespace

// The signal is a function-local static, so it is constructed on first use and listeners may
// connect before a manager exists.
engine::Signal<const std::string&, bool>& SpecialEventMgr::ActionHandleTimer() {
  static engine::Signal<const std::string&, bool> signal;
  return signal;
}

int SpecialEventMgr::EventState() { return Store().getInt("EventState"); }
void SpecialEventMgr::SetEventState(int v) { SaveInt("EventState", v); }
int SpecialEventMgr::EventIndex() { return Store().getInt("eventIndex"); }
void SpecialEventMgr::SetEventIndex(int v) { SaveInt("eventIndex", v); }
int SpecialEventMgr::Event1CombatLow() { return Store().getInt("Event1CombatLow"); }
// Like the other setters taking a double, this drops the fraction before storing, so a drawn
// 1234.9 is kept as 1234.
void SpecialEventMgr::SetEvent1CombatLow(double v) { SaveInt("Event1CombatLow", engine::truncateToInt32(v)); }
int SpecialEventMgr::Event1CombatHigh() { return Store().getInt("Event1CombatHigh"); }
void SpecialEventMgr::SetEvent1CombatHigh(double v) { SaveInt("Event1CombatHigh", engine::truncateToInt32(v)); }
int SpecialEventMgr::Event1Rwarde() { return Store().getInt("Event1Rwarde"); }
void SpecialEventMgr::SetEvent1Rwarde(double v) { SaveInt("Event1Rwarde", engine::truncateToInt32(v)); }
int SpecialEventMgr::Event1GetRwarde() { return Store().getInt("Event1GetRwarde"); }
void SpecialEventMgr::SetEvent1GetRwarde(double v) { SaveInt("Event1GetRwarde", engine::truncateToInt32(v)); }
int SpecialEventMgr::Event1Rate() { return Store().getInt("Event1Rate"); }
void SpecialEventMgr::SetEvent1Rate(int v) { SaveInt("Event1Rate", v); }
int SpecialEventMgr::Event1IsAdsGet() { return Store().getInt("Event1IsAdsGet"); }
void SpecialEventMgr::SetEvent1IsAdsGet(int v) { SaveInt("Event1IsAdsGet", v); }
int SpecialEventMgr::Event2InitHonor() { return Store().getInt("Event2InitHonor"); }
void SpecialEventMgr::SetEvent2InitHonor(double v) { SaveInt("Event2InitHonor", engine::truncateToInt32(v)); }
int SpecialEventMgr::Event2HonorLow() { return Store().getInt("Event2HonorLow"); }
void SpecialEventMgr::SetEvent2HonorLow(double v) { SaveInt("Event2HonorLow", engine::truncateToInt32(v)); }
int SpecialEventMgr::Event2HonorHigh() { return Store().getInt("Event2HonorHigh"); }
void SpecialEventMgr::SetEvent2HonorHigh(double v) { SaveInt("Event2HonorHigh", engine::truncateToInt32(v)); }
std::int64_t SpecialEventMgr::Event2JoinCost() { return ReadLong("Event2JoinCost"); }
void SpecialEventMgr::SetEvent2JoinCost(std::int64_t v) { SaveLong("Event2JoinCost", v); }
std::int64_t SpecialEventMgr::Event2Rewarde() { return ReadLong("Event2Rewarde"); }
void SpecialEventMgr::SetEvent2Rewarde(std::int64_t v) { SaveLong("Event2Rewarde", v); }
int SpecialEventMgr::Event2CurrHonor() { return Store().getInt("Event2CurrHonor"); }
void SpecialEventMgr::SetEvent2CurrHonor(double v) { SaveInt("Event2CurrHonor", engine::truncateToInt32(v)); }

// Pays a share of the current income by how far honor has moved from the start value to the goal.
// With a start of 100, a goal of 110 and honor at 105, p is 50 and the factor 0.6, so an income of
// 1000 gives 600. Honor below the start makes p negative and still earns the lowest share, 0.2.
std::int64_t SpecialEventMgr::GetEvent2Reward() {
  const double honor = DatasManager::PlayerHonor();
  const int init = Event2InitHonor();
  const int span = Event2HonorHigh() - init;
  double factor;
  if (span <= 0) {
    // A goal at the start honor (a record written before goals were kept above it): reached unless honor fell.
    factor = honor >= init ? 1.5 : double(0.2f);
  } else {
    const double p = (honor - init) / double(span) * 100;
    factor = p < 20    ? double(0.2f)
             : p < 40  ? double(0.4f)
             : p < 60  ? double(0.6f)
             : p < 80  ? double(0.8f)
             : p < 100 ? 1.0
                       : 1.5;
  }
  return engine::truncateToInt64(factor * Figures::Income());
}

// Grade 1 means the goal was reached, 2 and 3 that it was missed by less or more. A power of 600
// against a goal of 1000 has ratio 0.6, so the grade is 2 and a base of 2000 pays between 1000 and
// 1600. The division is reached only when power is below the goal, so a goal of 0 with a power of
// 0 takes grade 1 without dividing.
SpecialEventMgr::Event1Result SpecialEventMgr::GradeEvent1(double cp, double goal, double base,
                                                           const std::function<float(float, float)>& draw) {
  Event1Result r;
  float lo = 1, hi = 1.2f;
  r.rate = 1;
  if (cp < goal) {
    const double ratio = cp / goal;
    if (ratio < 0.5) {
      r.rate = 3, lo = 0.2f, hi = 0.5f;
    } else if (ratio < double(0.8f)) {
      r.rate = 2, lo = 0.5f, hi = 0.8f;
    } else {
      // Close to the goal: the top of the normal grade.
      r.rate = 2, lo = 0.8f, hi = 1.0f;
    }
  }
  r.reward = engine::truncateToInt32(double(draw(lo, hi)) * base);
  return r;
}

const engine::MethodTable* SpecialEventMgr::methodTable() const {
  // The name must match the string that `onStarted` gives to `invokeRepeating`.
  static const auto table = engine::MethodTable::of<SpecialEventMgr>({{"TimerHandle", &SpecialEventMgr::TimerHandle}});
  return &table;
}

void SpecialEventMgr::onCreated() { Instance = this; }

void SpecialEventMgr::onDestroyed() {
  // Cleared only while it still points here, so a newer manager that has already registered itself
  // keeps its place.
  if (Instance == this) Instance = nullptr;
  // The flag is static and outlives the component; left set, it would hold the countdown of the
  // next manager still.
  IsPauseTimer = false;
}

// Resumes from the stored state. A running event continues with its saved remainder and a finished
// one keeps its result, but a waiting or offered event goes back to Waiting with the same index,
// and its figures are drawn again when it is next offered.
void SpecialEventMgr::onStarted() {
  if (auto* b = bar.get()) b->transform().setLocalScale(kPackUpScale);
  const int state = EventState();
  if (state <= Offered) {
    InitEventState({});
  } else if (state == Running) {
    // Without a saved remainder the run starts over rather than ending at once.
    const std::int64_t saved = ReadLong(TimerKey, RunTicks);
    // Only 0 to `RunTicks` is accepted, anything else becomes a full run. A saved 450,000,000
    // ticks resumes at 45 seconds; time spent away is not deducted, since only beats lower the
    // countdown.
    timeSpan_ = saved < 0 || saved > RunTicks ? RunTicks : saved;
  }
  RefreshBarState();
  isUnlockRoom4_ = Built(UnlockAtStart);
  invokeRepeating("TimerHandle", 0, 1);
  auto onBuild = [this](ChangeNotifys kind) {
    if (kind == ChangeNotifys::BuilderBuild) isUnlockRoom4_ = Built(UnlockOnBuild);
  };
  // A build notice is taken from either change signal, and the handler ignores every other kind.
  ChangeNotify::DataModifyHandleSingle().connect(this, onBuild);
  ChangeNotify::DataModifyHandleByIntArray().connect(
      this, [onBuild](ChangeNotifys k, const std::vector<int>&) { onBuild(k); });
}

void SpecialEventMgr::onFocus(bool hasFocus) {
  if (!hasFocus) SaveTimer();
}

void SpecialEventMgr::onQuit() { SaveTimer(); }

void SpecialEventMgr::SaveTimer() { SaveLong(TimerKey, timeSpan_); }

std::string SpecialEventMgr::TimerText() const {
  const std::int64_t secs = timeSpan_ / TicksPerSecond;
  return engine::format("({0:00}:{1:00})", int(secs / 60), int(secs % 60));
}

void SpecialEventMgr::SetTimerText(const std::string& text) {
  if (auto* t = tTimer.get()) t->text = text;
}

void SpecialEventMgr::SetNameText(const std::string& key) {
  if (auto* t = tEventNameState.get()) t->text = ResourcesManager::Text(key);
}

std::string SpecialEventMgr::EventNameKey() const {
  return EventIndex() == Event2 ? "key_event2Name" : "key_event1Name";
}

// Scales the bar along x only, true opening it and false packing it up. The earlier tween is
// killed first so that two tweens never drive the same scale.
void SpecialEventMgr::Fold(bool unfold) {
  auto* b = bar.get();
  if (!b) return;
  engine::Tweens::killTarget(&b->transform());
  auto t = engine::tweenScale(b->transform(), unfold ? kOpenScale : kPackUpScale, 0.25);
  if (unfold) t.ease(engine::Ease::OutBack);
}

// The text is taken before the second is subtracted, so a 60 second phase shows 01:00 down to
// 00:00 over 61 beats.
void SpecialEventMgr::TimerHandle() {
  if (!isUnlockRoom4_ || EventState() == Finished || IsPauseTimer) return;
  const std::string text = TimerText();
  SetTimerText(text);
  timeSpan_ -= TicksPerSecond;
  // Division and remainder keep the sign, so 0 seconds is not yet over, while the next beat gives
  // -1 % 60 = -1 and ends the phase.
  const bool over = (timeSpan_ / TicksPerSecond) % 60 < 0;
  ActionHandleTimer()(text, over);
  if (over) {
    SetTimerText("(00:00)");
    LogicTimeDone();
  }
}

// Expects to be called once per expired phase. The new state is stored first in the Waiting and
// Running cases, so whatever runs afterwards already sees it.
void SpecialEventMgr::LogicTimeDone() {
  switch (EventState()) {
    case Waiting: {
      SetEventState(Offered);
      timeSpan_ = OfferTicks;
      SetTimerText(TimerText());
      Fold(true);
      if (EventIndex() == Event1) {
        const float cp = float(Figures::CombatPower());
        // With a combat power of 1000 the low mark falls between 500 and 1000 and the high mark
        // between 1000 and 2500. `GradeEvent1` is given only the high one as the goal.
        SetEvent1CombatLow(Draw(0.5f * cp, cp));
        SetEvent1CombatHigh(Draw(cp, 2.5f * cp));
        // Income is fixed as the base when the offer is made, so later income changes do not alter
        // the event 1 reward; event 2 reads income again when it ends.
        SetEvent1Rwarde(Figures::Income());
        SetNameText("key_event1Name");
      } else if (EventIndex() == Event2) {
        const int h = engine::truncateToInt32(DatasManager::PlayerHonor());
        SetEvent2InitHonor(h);
        SetEvent2HonorLow(Draw(0.8f * float(h), float(h)));
        // The goal stays above the start honor: at a low honor the drawn goal rounds down onto it.
        SetEvent2HonorHigh(std::max<double>(Draw(float(h), 1.1f * float(h)), double(h) + 1));
        // The fee is a tenth of income at offer time, 500 for an income of 5000, and stays at that
        // while the offer stands.
        SetEvent2JoinCost(engine::truncateToInt64(Figures::Income() * double(0.1f)));
        SetNameText("key_event2Name");
      }
      break;
    }
    case Offered:
      SetNextEvent();
      break;
    case Running: {
      const std::string done = "(" + ResourcesManager::Text("key_done") + ")";
      SetTimerText(done);
      SetEventState(Finished);
      if (EventIndex() == Event1) {
        // The random factor is drawn once and the outcome stored, so reopening the window shows
        // the same reward.
        const auto r = GradeEvent1(Figures::CombatPower(), Event1CombatHigh(), Event1Rwarde(), Draw);
        SetEvent1Rate(r.rate);
        SetEvent1GetRwarde(double(r.reward));
        SetNameText("key_event1Name");
      } else if (EventIndex() == Event2) {
        SetNameText("key_event2Name");
        SetEvent2Rewarde(GetEvent2Reward());
        SetEvent2CurrHonor(DatasManager::PlayerHonor());
      }
      // This is the second signal of the final beat. `TimerHandle` raised the first while the
      // state was still Running; listeners waiting for Finished can act only on this one, when the
      // results are stored.
      ActionHandleTimer()(done, true);
      break;
    }
    default:
      break;
  }
}

void SpecialEventMgr::GetSpecialEvent() {
  IsPauseTimer = false;
  SetEventState(Running);
  timeSpan_ = RunTicks;
  // Saved at once, because a restart would otherwise pick up an older remainder, such as 20
  // seconds left from an earlier phase, instead of the full run.
  SaveTimer();
  RefreshBarState();
  const std::string text = TimerText();
  SetTimerText(text);
  ActionHandleTimer()(text, false);
}

// Skips the grading by combat power: a base of 3000 is stored as a reward of 6000. The state is
// set before `RefreshBarState`, which chooses its texts by it.
void SpecialEventMgr::FinishEvent1ByAdvert() {
  SetEventState(Finished);
  SetEvent1Rate(0);
  SetEvent1IsAdsGet(1);
  SetEvent1GetRwarde(2.0 * Event1Rwarde());
  RefreshBarState();
}

void SpecialEventMgr::SetNextEvent() {
  InitEventState([this] {
    // The index advances inside the callback, after the bar has folded, so name and icon do not
    // change in view. With two icons it goes 0, 1, 0; an empty list keeps it at 0.
    int next = EventIndex() + 1;
    if (next >= int(viewEvent.size())) next = 0;
    SetEventIndex(next);
  });
}

void SpecialEventMgr::InitEventState(std::function<void()> callBack) {
  // Leaving Finished immediately, not after the tween, makes the window's claim methods refuse a
  // second claim during the fold.
  SetEventState(Waiting);
  SetTimerText(TimerText());
  // The tween may outlive the manager, hence the handle instead of a bare `this`. The callback
  // runs before `RefreshBarState`, which reads the index it has just changed.
  auto finish = [h = engine::Handle<SpecialEventMgr>(this), callBack = std::move(callBack)] {
    auto* self = h.get();
    if (!self) return;
    if (callBack) callBack();
    self->RefreshBarState();
  };
  auto* b = bar.get();
  if (!b) {
    finish();
    return;
  }
  engine::Tweens::killTarget(&b->transform());
  engine::tweenScale(b->transform(), kPackUpScale, 0.25).onComplete(finish);
}

// Redraws the bar from the stored state. In Waiting and Offered it also restarts the countdown at
// `OfferTicks`, so calling it there is not a pure redraw; it does not open the bar in those states
// either.
void SpecialEventMgr::RefreshBarState() {
  const int state = EventState();
  const bool second = EventIndex() == Event2;
  if (state == Running) {
    SetNameText(second ? "key_event2Jingsai" : "key_event1Zhiyuan");
    if (auto* b = bar.get()) b->transform().setLocalScale(kOpenScale);
  } else if (state == Finished) {
    SetNameText(EventNameKey());
    SetTimerText("(" + ResourcesManager::Text("key_done") + ")");
    if (auto* b = bar.get()) b->transform().setLocalScale(kOpenScale);
  } else {
    SetNameText(EventNameKey());
    timeSpan_ = OfferTicks;
  }
  SetEventIcon();
}

// An index outside the list leaves all icons hidden.
void SpecialEventMgr::SetEventIcon() {
  const int index = EventIndex();
  for (std::size_t i = 0; i < viewEvent.size(); ++i)
    if (auto* icon = viewEvent[i].get()) icon->setActive(int(i) == index);
}

void SpecialEventMgr::ClickEventBt() { OpenSpecialEvent(); }

// Outside an offer of event 2 only the refusal state is set and the purchase stays unfilled, so no
// tip handler is attached. Otherwise the price is the fee stored with the offer, not one worked
// out from current income.
SpecialEventJoin::SpecialEventJoin(std::function<void()> joined) {
  if (SpecialEventMgr::EventState() != SpecialEventMgr::Offered ||
      SpecialEventMgr::EventIndex() != SpecialEventMgr::Event2) {
    state_ = UpgradeRefusal::NotOffered;
    return;
  }
  auto& p = purchase_;
  p.buildGroup = -1;
  p.price = double(SpecialEventMgr::Event2JoinCost());
  p.currency = UpgradeCurrency::Gold;
  p.resType = ResType::event_armsrace;
  p.sound.clear();
  p.store = std::move(joined);
  p.refused = [](UpgradeRefusal) { HudServices::ShowTipKey("key_136"); };
}
