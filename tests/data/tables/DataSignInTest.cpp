/*
 * Checks sign-in rewards by day, first on rows parsed from text and then on the loaded global
 * table, which must also register itself.
 */
#include "data/tables/DataSignIn.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"

namespace {

TEST(DataSignIn, DaysAreGroupsCountedFromOne) {
  DataSignIn t(engine::json::parseTable<SignIn>(
      R"([{"Group": 2, "RewardType": 1, "RewardValue": 20}, {"Group": 1, "RewardType": 6, "RewardValue": 30}])",
      "SignIn"));
  // Day 1 is the second row in the text, so the match is on Group, not position.
  EXPECT_EQ(t.GetRewardType(1), 6);
  EXPECT_EQ(t.GetRewardValue(1), 30);
  EXPECT_EQ(t.GetRewardValue(2), 20);
  engine::Log::Capture log;
  EXPECT_EQ(t.GetSignIn(8), nullptr);
  // The lookup stays silent; only the accessors fail.
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_THROW(t.GetRewardType(8), DataError);
}

}  // namespace

#include "tests/data/ServiceTablesFixture.h"

namespace {

TEST(DataSignIn, LoadsTheGlobalTableAndRegisters) {
  ServiceResources res;
  DataSignIn t;
  EXPECT_EQ(FindDataTable<DataSignIn>(), &t);
  EXPECT_EQ(t.GetRewardValue(1), 500);
}

}  // namespace
