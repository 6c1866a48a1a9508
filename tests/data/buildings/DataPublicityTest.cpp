/*
 * Checks how the publicity table turns list cells such as "10;20;30" into stages, rates, prices
 * and times. Tests build their table from the JSON text below, where row 4 is readable and row 7
 * holds cells that fail to parse. The last test instead loads chapter tables and looks them up in
 * the shared registry.
 */
#include "data/buildings/DataPublicity.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

const char* kOffice = R"([
  {"BuildGroup": 4, "MaxLv": 5, "LvStage": "10;20;30", "Addation": "2,0.5;7,0.3;10,0.1",
   "LvUpCost": "100;200;300;400", "RecruitAddtion": "50;100;200", "RecruitCost": "-1;0;5",
   "RecruitTime": "10;30;60"},
  {"BuildGroup": 7, "MaxLv": 2, "LvStage": "10", "Addation": "1,1", "LvUpCost": "10",
   "RecruitAddtion": "5", "RecruitCost": "five", "RecruitTime": "x"}
])";

DataPublicity Table() { return DataPublicity(engine::json::parseTable<Publicity>(kOffice, "Publicity")); }

// The pair is the stage's position and its top level. A top belongs to its own stage, so level 10
// stays in stage 0, and level 40, past the last top, keeps the last stage.
TEST(DataPublicity, RateStageOfALevel) {
  auto t = Table();
  EXPECT_EQ(t.LvStage(4, 15), (std::pair<int, int>{1, 20}));
  EXPECT_EQ(t.LvStage(4, 10), (std::pair<int, int>{0, 10}));
  EXPECT_EQ(t.LvStage(4, 40), (std::pair<int, int>{2, 30}));
}

TEST(DataPublicity, RecruitingRatePerLevel) {
  auto t = Table();
  struct Case {
    int level;
    double rate;
  };
  // An Addation entry is a base and a step. Stage 0 counts steps from level 1, so level 10 gives 2
  // + 9 * 0.5 = 6.5; the next counts from the previous top, so level 11 gives 7 + 1 * 0.3. Level 0
  // stays at the base instead of falling to 1.5.
  for (auto c : {Case{1, 2}, Case{10, 6.5}, Case{11, 7.3}, Case{20, 7 + 10 * 0.3}, Case{0, 2}})
    EXPECT_DOUBLE_EQ(t.RecruitEfficiency(4, c.level), c.rate) << c.level;
}

TEST(DataPublicity, RunningCampaignRaisesTheRate) {
  auto t = Table();
  EXPECT_DOUBLE_EQ(t.RecruitAddtion(4, 10, -1), 6.5);
  // Campaign 1 adds 100 percent, so 6.5 doubles to 13; index -1 means no campaign and adds
  // nothing.
  EXPECT_DOUBLE_EQ(t.RecruitAddtion(4, 10, 1), 13);
  EXPECT_EQ(t.RecruitAdd(4, -1), 0);
  EXPECT_EQ(t.RecruitAdd(4, 2), 200);
  EXPECT_EQ(t.RecruitTime(4, 2), 60);
}

TEST(DataPublicity, LevelPriceShowsTheLastPriceAtTheTop) {
  auto t = Table();
  EXPECT_EQ(t.LvUpCost(4, 1), 100);
  EXPECT_EQ(t.LvUpCost(4, 4), 400);
  // Five levels have four prices: level n reads entry n - 1, and the top level repeats the last
  // one.
  EXPECT_EQ(t.LvUpCost(4, 5), 400);
  EXPECT_EQ(t.MaxLv(4.0), 5);
}

TEST(DataPublicity, CampaignPrice) {
  auto t = Table();
  // Cells -1 and 0 both give -1. A positive cell is a percentage of the last argument: 5 percent
  // of 1000 is 50.
  EXPECT_EQ(t.RecruitCost(4, 0, 1000), -1);
  EXPECT_EQ(t.RecruitCost(4, 1, 1000), -1);
  EXPECT_DOUBLE_EQ(t.RecruitCost(4, 2, 1000), 50);
}

TEST(DataPublicity, UnreadablePriceIsAnErrorNamingTableAndRowNotAnAdvertCampaign) {
  auto t = Table();
  EXPECT_THAT([&] { t.RecruitCost(7, 0, 1000); }, ThrowsMentioning<DataError>("Publicity row 7 column RecruitCost"));
  EXPECT_THROW(t.RecruitTime(7, 0), DataError);
}

TEST(DataPublicity, IndexOutsideTheListsIsADataError) {
  auto t = Table();
  EXPECT_THROW(t.RecruitTime(4, 3), DataError);
  EXPECT_THROW(t.LvUpCost(4, 0), DataError);
}

TEST(DataPublicity, MissingOfficeLogsAndGivesDefaults) {
  auto t = Table();
  engine::Log::Capture log;
  EXPECT_EQ(t.GetPublicity(9), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "9 not found in Publicity.json"));
  EXPECT_EQ(t.LvStage(9, 3), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(t.LvUpCost(9, 1), 0);
  EXPECT_EQ(t.RecruitEfficiency(9, 1), 0);
  EXPECT_EQ(t.RecruitAdd(9, 0), 0);
  EXPECT_EQ(t.RecruitCost(9, 0, 100), 0);
  EXPECT_EQ(t.RecruitTime(9, 0), 0);
  // Unlike the getters above, MaxLv has no default for a missing office and throws.
  EXPECT_THROW(t.MaxLv(9), DataError);
}

}  // namespace

#include "tests/data/ServiceTablesFixture.h"

namespace {

TEST(DataPublicity, LoadsTheChaptersOwnFileAndRegisters) {
  ServiceResources res;
  DataPublicity one(1);
  DataPublicity two(2);
  // The later table takes over the registry entry, while the earlier object keeps its own
  // chapter's rows.
  EXPECT_EQ(FindDataTable<DataPublicity>(), &two);
  EXPECT_EQ(one.MaxLv(DataPublicity::RecruitOfficeGroup), 3);
  EXPECT_EQ(two.MaxLv(DataPublicity::RecruitOfficeGroup), 7);
}

}  // namespace
