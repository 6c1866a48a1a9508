// The wall clock the game reads for "now". Headless it is a start time plus unscaled simulated time; tests and
// offline-income cases set or move it independently of game time, backwards too.
#pragma once

#include "engine/values/DateTime.h"

namespace engine {

class Clock {
 public:
  // Local time now.
  static DateTime now();
  // From now on, now() reads t and moves on with simulated time.
  static void set(DateTime t);
  static void advance(TimeSpan span);
  // The host machine's local time, for a runner that starts the simulated clock at the real date.
  static DateTime systemNow();
};

}  // namespace engine
