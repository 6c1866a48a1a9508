/*
 * Derives the game's date from a base held in the current runtime plus unscaled simulated time, so
 * setting or advancing the clock moves only the base.
 */
#include "engine/kernel/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/kernel/RuntimeInternal.h"
#include "engine/kernel/Time.h"

namespace engine {
namespace {
// Simulated ticks to DateTime ticks (100 ns).
constexpr std::int64_t kSimPerDate = Time::TicksPerSecond / TimeSpan::TicksPerSecond;
// A remainder would be cut off in kSimPerDate and make the clock run at the wrong rate.
static_assert(Time::TicksPerSecond % TimeSpan::TicksPerSecond == 0);
}  // namespace

DateTime Clock::now() {
  auto& im = Runtime::current().impl();
  return DateTime(im.clockBase + im.unscaled / kSimPerDate);
}

void Clock::set(DateTime t) {
  auto& im = Runtime::current().impl();
  // Takes off the time already simulated: with 50 date ticks elapsed and t at 1000 the base
  // becomes 950, and now() gives 1000.
  im.clockBase = t.ticks() - im.unscaled / kSimPerDate;
}

void Clock::advance(TimeSpan span) { Runtime::current().impl().clockBase += span.ticks(); }

DateTime Clock::systemNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec, int(ms));
}

}  // namespace engine
