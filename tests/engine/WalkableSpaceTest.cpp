#include <gtest/gtest.h>

#include "engine/nav/NavGeometry.h"

namespace {

using engine::Vec2;
using engine::WalkableSpace;

double routeLength(Vec2 from, const std::vector<Vec2>& r) {
  double sum = 0;
  for (Vec2 p : r) {
    sum += Vec2::distance(from, p);
    from = p;
  }
  return sum;
}

TEST(WalkableSpace, OpenGroundMovesStraight) {
  WalkableSpace s;
  s.addWaypoint({5, 5});
  EXPECT_EQ(s.route({0, 0}, {10, 0}), (std::vector<Vec2>{{10, 0}}));
}

TEST(WalkableSpace, AWallSendsTheMoveOverTheShortestChainOfWaypoints) {
  // A wall across x = 5 from y = -2 to y = 2; gaps above (via (5, 3)) and, longer, below (via (5, -6)).
  WalkableSpace s;
  s.addWall({5, -2}, {5, 2});
  s.addWaypoint({5, -6});
  s.addWaypoint({5, 3});
  s.addWaypoint({20, 20});
  auto r = s.route({0, 0}, {10, 0});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], (Vec2{5, 3}));
  EXPECT_EQ(r[1], (Vec2{10, 0}));
  for (std::size_t i = 0; i + 1 < r.size(); ++i) EXPECT_TRUE(s.clearLine(r[i], r[i + 1]));
  EXPECT_NEAR(routeLength({0, 0}, r), 2 * std::hypot(5.0, 3.0), 1e-5);
}

TEST(WalkableSpace, ARouteMayNeedSeveralWaypointsAndMayNotExist) {
  // A roof over the start and a tall wall between start and goal: out to the left, up, over, down.
  WalkableSpace s;
  s.addWall({-5, 5}, {5, 5});
  s.addWall({5, -5}, {5, 5});
  s.addWall({5, 5}, {5, 8});
  s.addWaypoint({8, 9});
  s.addWaypoint({-6, 9});
  s.addWaypoint({-6, 4});
  auto r = s.route({0, 0}, {8, 0});
  EXPECT_EQ(r, (std::vector<Vec2>{{-6, 4}, {-6, 9}, {8, 9}, {8, 0}}));

  WalkableSpace closed;
  closed.addWall({5, -100}, {5, 100});
  closed.addWaypoint({4, 0});
  EXPECT_TRUE(closed.route({0, 0}, {10, 0}).empty());
}

TEST(WalkableSpace, IgnoredLayersDoNotBlockALine) {
  WalkableSpace s;
  s.addWall({1, -1}, {1, 1}, 3);
  EXPECT_FALSE(s.clearLine({0, 0}, {2, 0}));
  EXPECT_TRUE(s.clearLine({0, 0}, {2, 0}, 1u << 3));
  EXPECT_TRUE(s.clearLine({0, 2}, {2, 2}));
  EXPECT_FALSE(s.clearLine({1, -2}, {1, 2}));  // along the wall
}

}  // namespace
