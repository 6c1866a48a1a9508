/*
 * Checks arrow flights, cloud wrapping and the reporting of paid gold by building the objects and
 * stepping the runtime. The first two tests need only their own objects, while the gold test
 * starts the whole game, because the reporting depends on it.
 */
#include "EffectMgr.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "Time.h"
#include "WorldAmbience.h"

namespace {

class EffectMgrTest : public CoreFixture {};

TEST_F(EffectMgrTest, TrainingArrowOverFourUnitsFliesHalfASecondAndATowerShotAimsOneUnitHigher) {
  auto* mgrObj = engine::GameObject::create("EffectMgr");
  auto* mgr = mgrObj->addComponent<EffectMgr>();
  auto* arrowTmpl = engine::GameObject::create("preArrow", mgrObj);
  arrowTmpl->addComponent<PlayerArrowCtr>();
  // Switched off so that the template does not act as an arrow itself.
  arrowTmpl->setActive(false);
  mgr->preArrow = arrowTmpl;
  runtime->step(1.0 / 60);

  double landed = -1;
  const double start = engine::Time::unscaledTime();
  auto* a = mgr->CreateSoldierArrow({0, 0, 0}, {4, 0, 0}, 0, true, false, [&] { landed = engine::Time::unscaledTime(); });
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->speed, 8);
  // The arrow is destroyed when it lands: read what the test needs before.
  const double distance = a->_distanceToTarget;
  runtime->runUntil(1, [&] { return landed >= 0; });
  // Flight of distance / speed, ended on the fixed step after it (the aim may move by 0.15 per axis).
  EXPECT_NEAR(landed - start, distance / 8, 0.05);
  // With both shifts at 0.15 the distance is about 4.153, well inside the margin.
  EXPECT_NEAR(distance, 4, 0.25);

  auto* tower = mgr->CreateSoldierArrow({0, 0, 0}, {3, 2, 0}, 1, false, true, {});
  // The target's y of 2 is raised to 3, give or take the shift of 0.15; the extra 0.001 allows for
  // rounding.
  EXPECT_NEAR(tower->_targetPosition.y, 3, 0.151);
  EXPECT_EQ(tower->_targetPosition.z, 0);
}

TEST_F(EffectMgrTest, CloudBelowTheEdgeReentersAtTheOtherSide) {
  auto* clouds = engine::GameObject::create("CloudManager");
  auto* mgr = clouds->addComponent<CloudManager>();
  // Without drift the positions can be compared exactly.
  mgr->speed = 0;
  auto* past = engine::GameObject::create("a", clouds);
  past->transform().setPosition({-45.01f, 2, 3});
  auto* edge = engine::GameObject::create("b", clouds);
  edge->transform().setPosition({-45, 1, 0});
  runtime->step(1.0 / 60);
  runtime->step(1.0 / 60);
  EXPECT_EQ(past->transform().position().x, 45);
  EXPECT_EQ(past->transform().position().y, 2);
  // A cloud exactly on the edge stays; only one beyond it, like -45.01, moves to 45.
  EXPECT_EQ(edge->transform().position().x, -45);
}

TEST_F(EffectMgrTest, PaidGoldIsReportedOnFocusLossOnceAndEveryThreeHundredSeconds) {
  ASSERT_TRUE(StartGame());
  // Drops the calls made while the game was starting.
  host.clear();
  GameSceneMgr::TotalPayIncome = 120;
  runtime->focus(false);
  // The first loss of focus reports the 120 and resets it to 0, so the second has nothing to send.
  runtime->focus(false);
  EXPECT_EQ(host.count("Event_coin_get"), 1u);
  EXPECT_EQ(GameSceneMgr::TotalPayIncome, 0);
  GameSceneMgr::TotalPayIncome = 5;
  // One second more than the interval, so the timed report falls inside the limit.
  runtime->runUntil(301, [&] { return host.count("Event_coin_get") == 2; });
  EXPECT_EQ(host.count("Event_coin_get"), 2u);
}

}  // namespace
