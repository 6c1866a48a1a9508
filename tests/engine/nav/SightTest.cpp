/*
 * Checks when one object can see another, first by distance and angle in open space, then with a
 * wall between them and with targets that are gone. The observer stays at its starting place, so a
 * target's position is also its offset from the eye.
 */
#include "engine/nav/Sight.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/nav/NavGeometry.h"

namespace {

using namespace engine;

struct SightCase {
  // Becomes part of the generated test's name, so it must be unique and without spaces.
  const char* name;
  Vec2 target;
  float distance;
  float fov;
  bool seen;
};

class SightCases : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightCases, AnswerByDistanceAndFieldOfView) {
  Runtime runtime;
  auto* eye = GameObject::create("eye");  // faces along its up axis, +y
  auto* target = GameObject::create("target");
  target->transform().setPosition(GetParam().target);
  EXPECT_EQ(Sight::canSee(eye, target, GetParam().distance, GetParam().fov), GetParam().seen);
}

// The distance limit is inclusive: (3, 4) is exactly 5 away and seen. The field of view is split
// around +y, so 60 allows 30 to each side: (0.5, 3) lies about 9 degrees off, (3, 0.5) about 81.
INSTANTIATE_TEST_SUITE_P(Sight, SightCases,
                         ::testing::Values(SightCase{"BattleDefaultsSeeAllAround", {0, -4.9f}, 5, 360, true},
                                           SightCase{"BeyondTheDistance", {0, 5.1f}, 5, 360, false},
                                           SightCase{"ExactlyAtTheDistance", {3, 4}, 5, 360, true},
                                           SightCase{"InsideANarrowView", {0.5f, 3}, 5, 60, true},
                                           SightCase{"OutsideANarrowView", {3, 0.5f}, 5, 60, false},
                                           SightCase{"BehindTheObserver", {0, -2}, 5, 180, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sight, WallsBlockUnlessTheirLayerIsIgnoredAndGoneTargetsAreNotSeen) {
  Runtime runtime;
  auto& space = WalkableSpace::current();
  space.clear();
  space.addWall({-1, 2}, {1, 2}, 4);
  auto* eye = GameObject::create("eye");
  auto* target = GameObject::create("target");
  target->transform().setPosition({0, 3});
  EXPECT_FALSE(Sight::canSee(eye, target));
  // The mask has one bit per layer, so bit 4 matches the wall's layer.
  EXPECT_TRUE(Sight::canSee(eye, target, 5, 360, 1u << 4));
  space.clear();
  EXPECT_TRUE(Sight::canSee(eye, target));
  target->setActive(false);
  EXPECT_FALSE(Sight::canSee(eye, target));
  EXPECT_FALSE(Sight::canSee(eye, nullptr));
}

}  // namespace
