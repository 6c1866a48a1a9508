/*
 * Checks that a path turns a fraction of its whole length, not of its number of points, into a
 * position, and what it gives for fractions outside 0 to 1 and for paths with repeated, single or
 * no points.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavGeometry.h"

namespace {

using engine::Vec2;
using engine::WaypointPath;

TEST(WaypointPath, LengthAndPointAtFraction) {
  WaypointPath two({{0, 0}, {2, 0}});
  EXPECT_DOUBLE_EQ(two.length(), 2.0);
  // 0.45 of a length of 2 is 0.9.
  EXPECT_NEAR(two.pointAt(0.45).x, 0.9, 1e-6);
  EXPECT_EQ(two.pointAt(0.45).y, 0);
  EXPECT_EQ(two.end(), (Vec2{2, 0}));

  // An L-shaped line: 3 along x, then 1 along y; a queue place at 0.9 units is 0.9/4 of the way.
  WaypointPath bent({{0, 0}, {3, 0}, {3, 1}});
  EXPECT_DOUBLE_EQ(bent.length(), 4.0);
  EXPECT_NEAR(bent.pointAt(0.9 / 4).x, 0.9, 1e-6);
  // 0.75 of 4 is 3, exactly the joint of the two segments.
  Vec2 corner = bent.pointAt(0.75);
  EXPECT_NEAR(corner.x, 3, 1e-6);
  EXPECT_NEAR(corner.y, 0, 1e-6);
  // 0.875 of 4 is 3.5: the 3 units along x are used up and 0.5 is left for the climb.
  Vec2 up = bent.pointAt(0.875);
  EXPECT_NEAR(up.x, 3, 1e-6);
  EXPECT_NEAR(up.y, 0.5, 1e-6);
}

TEST(WaypointPath, FractionsOutsideTheLineClampAndDegeneratePathsHoldStill) {
  WaypointPath p({{1, 1}, {1, 3}});
  EXPECT_EQ(p.pointAt(-0.5), (Vec2{1, 1}));
  EXPECT_EQ(p.pointAt(7), (Vec2{1, 3}));
  // One point gives a length of 0, and every fraction gives that point.
  WaypointPath single({{4, 5}});
  EXPECT_EQ(single.length(), 0);
  EXPECT_EQ(single.pointAt(0.5), (Vec2{4, 5}));
  // The first segment has no length and must not upset the division; half of the total of 1 is x =
  // 0.5.
  WaypointPath repeated({{0, 0}, {0, 0}, {1, 0}});
  EXPECT_NEAR(repeated.pointAt(0.5).x, 0.5, 1e-6);
  WaypointPath none;
  // With no points at all, the end and every fraction give the zero vector.
  EXPECT_EQ(none.end(), (Vec2{}));
  EXPECT_EQ(none.pointAt(0.3), (Vec2{}));
}

}  // namespace
