// The game scene's report object: the paid gold reported on focus loss and every 300 s.
#include "core/effects/GameSceneMgr.h"

#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"

namespace {

class GameSceneMgrTest : public CoreFixture {};

TEST_F(GameSceneMgrTest, PaidGoldIsReportedOnFocusLossOnceAndEveryThreeHundredSeconds) {
  ASSERT_TRUE(StartGame());
  host.clear();
  GameSceneMgr::TotalPayIncome = 120;
  runtime->focus(false);
  runtime->focus(false);
  EXPECT_EQ(host.count("Event_coin_get"), 1u);
  EXPECT_EQ(GameSceneMgr::TotalPayIncome, 0);
  GameSceneMgr::TotalPayIncome = 5;
  runtime->runUntil(301, [&] { return host.count("Event_coin_get") == 2; });
  EXPECT_EQ(host.count("Event_coin_get"), 2u);
}

}  // namespace
