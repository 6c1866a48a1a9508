// Clouds drifting across the campus and wrapping at the edges.
#include "core/effects/CloudManager.h"

#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"

namespace {

class CloudManagerTest : public CoreFixture {};

TEST_F(CloudManagerTest, CloudBelowTheEdgeReentersAtTheOtherSide) {
  auto* clouds = engine::GameObject::create("CloudManager");
  auto* mgr = clouds->addComponent<CloudManager>();
  // With no drift, the only thing that can move a cloud is the wrap.
  mgr->speed = 0;
  auto* past = engine::GameObject::create("a", clouds);
  past->transform().setPosition({-45.01f, 2, 3});
  auto* edge = engine::GameObject::create("b", clouds);
  edge->transform().setPosition({-45, 1, 0});
  runtime->step(1.0 / 60);
  runtime->step(1.0 / 60);
  // Just past the limit, -45.01 becomes exactly 45 and the height is kept. A cloud standing at -45
  // stays, so the comparison is strict.
  EXPECT_EQ(past->transform().position().x, 45);
  EXPECT_EQ(past->transform().position().y, 2);
  EXPECT_EQ(edge->transform().position().x, -45);
}

}  // namespace
