// Easing curves for tweens: map normalised time 0..1 to progress (which may overshoot for the back curves).
#pragma once

#include <string_view>

namespace engine {

enum class Ease {
  Default,  // what a tween gets when it names none: out-quad
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  InExpo,
  OutExpo,
};

// Progress at normalised time t; t is clamped to 0..1 and every curve gives 0 at 0 and 1 at 1.
double evaluate(Ease ease, double t);

std::string_view easeName(Ease ease);

}  // namespace engine
