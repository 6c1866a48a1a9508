/*
 * Computes eased progress with one closed formula per curve, and gives each curve a printable
 * name. Both functions are stateless switches over Ease, so a new enumerator needs a case in each;
 * without one, evaluate falls back to linear progress and easeName to a question mark.
 */
#include "engine/presentation/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The usual overshoot of the back curves (about 10 %).
constexpr double kBack = 1.70158;

// Four parabolas of equal steepness, shifted so that neighbours meet at progress 1. At t = 1 the
// last piece has t = 0.125 / 2.75, which gives 0.015625 + 0.984375 = 1.
double outBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

}  // namespace

double evaluate(Ease ease, double t) {
  // Besides limiting the range, this lets the exact comparisons with 0 and 1 in the expo curves
  // catch out-of-range times.
  t = std::clamp(t, 0.0, 1.0);
  using std::numbers::pi;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InBack:
      // Negative for t between 0 and about 0.63, so the value first backs away from its start.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      double u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      constexpr double s = kBack * 1.525;
      // At t = 0.5 both halves give 0.5, so the curve has no jump there.
      if (t < 0.5) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
      double u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0;
      // OutExpo pins its end likewise.
      return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
  }
  return t;
}

std::string_view easeName(Ease ease) {
  switch (ease) {
    case Ease::Default:
      return "Default";
    case Ease::Linear:
      return "Linear";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
  }
  return "?";
}

}  // namespace engine
