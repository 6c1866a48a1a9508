// Game time of the current runtime. Simulated time is an integer tick count (60,000,000 per second, so 1/60,
// 1/120 and 0.02 s steps are exact); seconds are derived from it and never drift by rounding.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr std::int64_t TicksPerSecond = 60'000'000;
  static constexpr double FixedDeltaSeconds = 0.02;

  static std::int64_t toTicks(double seconds) { return std::llround(seconds * double(TicksPerSecond)); }
  static double toSeconds(std::int64_t ticks) { return double(ticks) / double(TicksPerSecond); }

  // Seconds of this frame, scaled by timeScale; inside a fixed update, the fixed step. Inline: components read
  // it in their updates.
  static float deltaTime() { return delta_ ? *delta_ : noDelta(); }
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return float(FixedDeltaSeconds); }
  // Scaled seconds since start, at the start of this frame (inside a fixed update, the fixed step's time).
  static double time();
  static double unscaledTime();
  static std::int64_t ticks();
  static std::int64_t unscaledTicks();
  static float timeScale();
  // Takes effect from the next frame. Negative values are treated as 0.
  static void setTimeScale(float scale);
  // Frames stepped so far; the first frame is 1.
  static int frameCount();

 private:
  friend class Runtime;
  // The current runtime's delta, kept by it; null when none exists.
  static inline const float* delta_ = nullptr;
  [[noreturn]] static float noDelta();
};

}  // namespace engine
