/*
 * Samples evaluate() to check the ends and the clamping of each listed curve, exact values at
 * chosen points, and the overshoot of the back curves.
 */
#include "engine/presentation/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Ease;

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (Ease e :
       {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine,
        Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::InExpo, Ease::OutExpo}) {
    SCOPED_TRACE(std::string(engine::easeName(e)));
    // The start is held only to 1e-3, while the end must be 1 to within 1e-12.
    EXPECT_NEAR(engine::evaluate(e, 0), 0, 1e-3);
    EXPECT_NEAR(engine::evaluate(e, 1), 1, 1e-12);
    // Outside 0..1 the time is clamped.
    EXPECT_NEAR(engine::evaluate(e, 2), 1, 1e-12);
    // Compared with the curve's own value at 0, since that may differ slightly from zero.
    EXPECT_NEAR(engine::evaluate(e, -1), engine::evaluate(e, 0), 1e-12);
  }
}

TEST(Ease, ShapesAtKnownPoints) {
  struct Case {
    Ease ease;
    double t;
    double expected;
  };
  // For example, out-quad at 0.5 gives 1 - 0.5 * 0.5 = 0.75, and out-expo gives 1 - 1/32 =
  // 0.96875.
  const Case cases[] = {
      {Ease::Linear, 0.25, 0.25},
      {Ease::Default, 0.5, 0.75},  // out-quad
      {Ease::InSine, 0.5, 1 - std::cos(3.14159265358979 / 4)},
      {Ease::OutSine, 0.5, std::sin(3.14159265358979 / 4)},
      {Ease::OutExpo, 0.5, 1 - std::pow(2, -5)},
      {Ease::OutBounce, 0.5, 0.765625},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::easeName(c.ease)));
    EXPECT_NEAR(engine::evaluate(c.ease, c.t), c.expected, 1e-9);
  }
}

TEST(Ease, BackCurvesOvershootOnTheirSide) {
  double maxOut = 0;
  double minIn = 0;
  // A curve that stayed within 0..1 would leave maxOut at no more than 1 and minIn at 0, and fail
  // both checks.
  for (int i = 0; i <= 100; ++i) {
    maxOut = std::max(maxOut, engine::evaluate(Ease::OutBack, i / 100.0));
    minIn = std::min(minIn, engine::evaluate(Ease::InBack, i / 100.0));
  }
  EXPECT_GT(maxOut, 1.05);  // overshoots the end, then settles
  EXPECT_LT(minIn, -0.05);  // anticipates below the start first
}

}  // namespace
