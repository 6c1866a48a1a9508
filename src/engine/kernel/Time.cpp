/*
 * Answers time queries from the current runtime's counters, turning ticks into seconds only on the
 * way out.
 */
#include "engine/kernel/Time.h"

#include <algorithm>
#include <stdexcept>

#include "engine/kernel/RuntimeInternal.h"

namespace engine {
namespace {
Runtime::Impl& im() { return Runtime::current().impl(); }
}  // namespace

float Time::noDelta() {
  Runtime::current();  // throws: no runtime exists
  // Keeps the noreturn promise should current() return after all.
  throw std::logic_error("engine: no Runtime exists");
}
float Time::unscaledDeltaTime() { return float(toSeconds(im().dt)); }
double Time::time() {
  auto& i = im();
  return toSeconds(i.inFixed ? i.fixedTime : i.scaled);
}
double Time::unscaledTime() { return toSeconds(im().unscaled); }
std::int64_t Time::ticks() { return im().scaled; }
std::int64_t Time::unscaledTicks() { return im().unscaled; }
float Time::timeScale() { return im().timeScale; }
// With 0 as the first argument, a NaN scale also ends up as 0.
void Time::setTimeScale(float scale) { im().timeScale = std::max(0.f, scale); }
int Time::frameCount() { return im().frame; }

}  // namespace engine
