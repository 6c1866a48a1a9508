/*
 * Moves a clock along the current clip and lets the wrap mode decide what happens at its end.
 */
#include "engine/presentation/Timeline.h"

#include <cmath>

#include "engine/kernel/Time.h"

namespace engine {

void Timeline::play() {
  if (!clip_) return;
  playing_ = true;
  time_ = 0;
}

void Timeline::stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0;
  // Raised after the reset, so a listener may call play() and the restart holds.
  stopped.raise(*this);
}

void Timeline::advance(double dt) {
  if (!playing_ || !clip_) return;
  time_ += dt;
  double d = clip_->duration;
  if (time_ < d - 1e-9) return;
  switch (wrapMode) {
    case WrapMode::Loop:
      // Overshoot carries over: 2.5 s on a 2 s clip continues at 0.5.
      time_ = d > 0 ? std::fmod(time_, d) : 0;
      break;
    case WrapMode::Hold:
      time_ = d;  // stays playing on its last frame
      break;
    case WrapMode::None:
      stop();
      break;
  }
}

void Timeline::onEnabled() {
  if (playOnAwake) play();
}

void Timeline::onUpdate() { advance(Time::deltaTime()); }

}  // namespace engine
