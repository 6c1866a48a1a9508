/*
 * Runs one ready cycle after another for its subclasses. Start loads the next-ready time and
 * connects Refresh to the heartbeat; Refresh counts down until the time has come, then sets
 * _canGetRewarde and does no more. Restart, called by the subclass on collection, clears that flag
 * for the next cycle. It does not store the new time, so the subclass has to call StoreNextReady
 * after it.
 */
#include "academy/facilities/RewardCountdown.h"

#include "academy/build/BuildMgr.h"
#include "data/economy/DatasManager.h"
#include "data/records/StoredValues.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "engine/values/Format.h"

namespace {
// Stops at the largest date-time instead of overflowing; the minutes are widened to 64 bits before
// they are multiplied into ticks.
engine::DateTime AddMinutes(engine::DateTime t, int minutes) {
  const auto room = engine::DateTime::maxValue() - t;
  const auto span = engine::TimeSpan(std::int64_t(minutes) * engine::TimeSpan::TicksPerMinute);
  return span >= room ? engine::DateTime::maxValue() : t + span;
}
}  // namespace

// A span of 1 day, 2 h, 3 min and 4 s gives "1d 02:03:04"; 5 min and 9 s gives "05:09", or
// "00:05:09" with `withHours`.
std::string RewardCountdown::FormatCountdown(engine::TimeSpan span, bool withHours) {
  const int days = span.days();
  std::string text = days > 0 ? engine::format("{0}d ", days) : std::string();
  if (withHours || days > 0 || span.hours() > 0)
    return text + engine::format("{0:00}:{1:00}:{2:00}", span.hours(), span.minutes(), span.seconds());
  return text + engine::format("{0:00}:{1:00}", span.minutes(), span.seconds());
}

void RewardCountdown::onStarted() { startRoutine(Start()); }

engine::Routine RewardCountdown::Start() {
  co_await engine::endOfFrame();
  ReadStartValues();
  // A next-ready time beyond one interval from now and the clock's slack was written by no game: it counts one
  // interval from now, as a damaged value does, rather than hold the reward off for years. Absent, it is ready.
  const engine::DateTime restart = AddMinutes(engine::Clock::now(), IntervalMinutes());
  // With a 30-minute interval at 12:00, a stored 12:20 is kept and one of next year becomes 12:30.
  _dtGetRewarde = BeanStore::StoredTicks(
      Key(), {.ifAbsent = {}, .ifUnreadable = restart, .latest = restart + BeanStore::ClockSlack, .ifLater = restart});
  // Set only after the read: before it _dtGetRewarde is still the default, and storing that would
  // wipe the real time.
  _loaded = true;
  BuildMgr::ActionTimerRefreshForSecond().connect(this, [this] { Refresh(); });
  Refresh();
}

void RewardCountdown::onDestroyed() { BuildMgr::ActionTimerRefreshForSecond().disconnect(this); }

void RewardCountdown::WriteCountdown() {
  if (auto* label = timer.get()) label->text = CountdownText(_span);
}

void RewardCountdown::Refresh() {
  // Keeps OnReady to one call per cycle.
  if (_canGetRewarde) return;
  _span = _dtGetRewarde - engine::Clock::now();
  WriteCountdown();
  auto* ready = viewRewarde.get();
  auto* countdown = viewTimer.get();
  if (_span.totalSeconds() <= 0) {
    _canGetRewarde = true;
    OnReady();
    if (ready) ready->setActive(true);
    if (countdown) countdown->setActive(false);
  } else if (ready && ready->activeSelf()) {
    // Reached when the ready view is still active although time remains, for instance as the scene
    // set it up.
    ready->setActive(false);
    if (countdown) countdown->setActive(true);
  }
}

void RewardCountdown::Restart() {
  _canGetRewarde = false;
  _dtGetRewarde = AddMinutes(engine::Clock::now(), IntervalMinutes());
  // Shows the new countdown at once instead of at the next heartbeat.
  _span = _dtGetRewarde - engine::Clock::now();
  WriteCountdown();
  if (auto* ready = viewRewarde.get()) ready->setActive(false);
  if (auto* countdown = viewTimer.get()) countdown->setActive(true);
}

void RewardCountdown::StoreNextReady(bool fullSave) {
  if (!_loaded) return;
  auto& prefs = engine::Prefs::current();
  prefs.setString(Key(), _dtGetRewarde.toTickText());
  try {
    if (fullSave && DatasManager::Instance) DatasManager::Instance->SaveBeanEntity();
    prefs.save();
  } catch (const engine::PrefsError& e) {
    engine::Log::error(e.what());  // the writes stay pending for the next save
  }
}
