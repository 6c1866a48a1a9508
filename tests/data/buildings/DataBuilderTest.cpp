/*
 * Checks the level, price, honor and error rules of DataBuilder on small tables built in memory,
 * and at the end on the fixture chapter files. Helpers such as StagedBuilding and TimedBuilding
 * return a fresh table by value, so a test can damage one cell without touching the next test.
 * Many tests tell two failures apart: a row that is not there gives null, a default or
 * NullReferenceException, while a cell that cannot be read raises DataError. The text source, the
 * debug switch and the table registry outlive a single table, so the tests that set them put them
 * back.
 */
#include "data/buildings/DataBuilder.h"

#include <gtest/gtest.h>

#include <climits>

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"
#include "tests/data/BuildingTablesSupport.h"
#include "tests/support/ThrowsMentioning.h"

// Rows are written with designated initializers; the columns left out keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using engine::Log;
using engine::LogLevel;
using namespace buildingtests;

namespace {

// Arguments follow the order top level, income at the stage start, income per level, then the cost
// cell as "base;step". The honor columns and the top bonus default to zero, which the lookups read
// as no gate, no grant and no bonus.
FuncBuilderInfo Stage(int group, int top, double income, double growth, std::string cost = "", double needHonor = 0,
                      double honorAward = 0, double lvMax = 0) {
  FuncBuilderInfo s;
  s.BuildGroup = group;
  s.LvStage = top;
  s.InComeStage = income;
  s.RevenueGrowth = growth;
  s.LvUPCost = std::move(cost);
  s.NeedHonor = needHonor;
  s.HonorAward = honorAward;
  s.InComeLvMax = lvMax;
  return s;
}

// Building 50: stages 10/20/30 listed out of order, MaxLevel 30.
DataBuilder StagedBuilding() {
  DataBuilder t;
  t.AllBuilders = {Builder{.Group = 50, .MaxLevel = 30}};
  // The rows stand in the order 20, 10, 30, so index 1 is the stage that ends at level 10. Later
  // tests edit that index when they want to break the cell read at low levels.
  t.AllFuncBuilderInfos = {Stage(50, 20, 200, 10, "500;20", 7, 70), Stage(50, 10, 100, 5, "100;10", 3, 30),
                           Stage(50, 30, 300, 15, "900;30", 11, 110, 1000)};
  return t;
}

// A stage covers the levels below its top, so level 10 already belongs to the stage ending at 20.
// Level 30 is the exception: it equals MaxLevel and no later stage exists, so it stays in the last
// one. Level 31 lies past every stage and gives null.
TEST(DataBuilder, StageOfLevelReadsTheNextStageAtATopBelowMaxLevel) {
  DataBuilder t = StagedBuilding();
  struct Case {
    int level, stage;
  } cases[] = {{0, 10}, {9, 10}, {10, 20}, {19, 20}, {20, 30}, {29, 30}, {30, 30}};
  for (auto c : cases) {
    const FuncBuilderInfo* s = t.GetFunBuilderInfo(50, c.level);
    ASSERT_NE(s, nullptr) << c.level;
    EXPECT_EQ(s->LvStage, c.stage) << c.level;
  }
  Log::Capture log;
  EXPECT_EQ(t.GetFunBuilderInfo(50, 31), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "not found 50 in FuncBuilderInfo.json"));
  // File order for the list and the index, stage order for the stage lookup.
  auto rows = t.FuncBuilderInfos(50);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->LvStage, 20);
  // The index is that of the first row in file order whose top is not below the level. Level 5
  // therefore gives 0, the row with top 20, although the stage ending at 10 is closer. Level 25
  // skips 20 and 10 and gives 2, and level 31 matches nothing and gives -1.
  EXPECT_EQ(t.FuncBuilderInfoCurrentMaxLvIdx(50, 5), 0);
  EXPECT_EQ(t.FuncBuilderInfoCurrentMaxLvIdx(50, 25), 2);
  EXPECT_EQ(t.FuncBuilderInfoCurrentMaxLvIdx(50, 31), -1);
}

// Building 51 has its own row but no stage rows, so the lookup can return null instead of
// throwing. The warning count is exact: one more or one fewer message for that single call fails
// the test. Income needs the stage row and raises on null.
TEST(DataBuilder, BuildingWithoutStagesWarnsTwice) {
  DataBuilder t = StagedBuilding();
  t.AllBuilders.push_back(Builder{.Group = 51, .MaxLevel = 10});
  Log::Capture log;
  EXPECT_EQ(t.GetFunBuilderInfo(51, 0), nullptr);
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_THROW(t.FuncBuilderInCome(51, 0), NullReferenceException);
}

// Income is the stage's base plus its growth times the levels gained inside the stage. Level 3
// gives 100 + 3 x 5 = 115, level 10 restarts at 200, and level 23 gives 300 + 3 x 15 = 345. At
// level 30 the in-stage count is 9 rather than 0, and the top bonus of 1000 is added, for 1435.
TEST(DataBuilder, IncomeGrowsInsideTheStageAndAddsTheTopBonusAtMaxLevel) {
  DataBuilder t = StagedBuilding();
  EXPECT_DOUBLE_EQ(t.FuncBuilderInCome(50, 3), 115);
  EXPECT_DOUBLE_EQ(t.FuncBuilderInCome(50, 9), 145);
  EXPECT_DOUBLE_EQ(t.FuncBuilderInCome(50, 10), 200);
  EXPECT_DOUBLE_EQ(t.FuncBuilderInCome(50, 23), 345);
  EXPECT_DOUBLE_EQ(t.FuncBuilderInCome(50, 30), 300 + 9 * 15 + 1000);
}

// The cost cell holds a base and a step, and the step is multiplied by the level inside the stage,
// not by the full level. Level 9 costs 100 + 9 x 10 = 190, and level 13 counts as 3 in the second
// stage.
TEST(DataBuilder, UpgradePriceCountsLevelsWithinTheStage) {
  DataBuilder t = StagedBuilding();
  EXPECT_DOUBLE_EQ(t.FuncBuilderLvUpCost(50, 0), 100);
  EXPECT_DOUBLE_EQ(t.FuncBuilderLvUpCost(50, 9), 190);
  EXPECT_DOUBLE_EQ(t.FuncBuilderLvUpCost(50, 13), 500 + 3 * 20);
  // An empty cost cell means a free upgrade, in contrast to the half-filled cells of the next
  // test, which raise.
  t.AllFuncBuilderInfos[1].LvUPCost = "";
  EXPECT_DOUBLE_EQ(t.FuncBuilderLvUpCost(50, 4), 0);
}

TEST(DataBuilder, BrokenStageDataRaisesDataErrorNamingTableAndRow) {
  DataBuilder t = StagedBuilding();
  t.AllFuncBuilderInfos[1].LvUPCost = "100";  // one entry
  EXPECT_THAT([&] { t.FuncBuilderLvUpCost(50, 2); }, ThrowsMentioning<DataError>("FuncBuilderInfo row 50"));
  // The closing semicolon makes a third, empty entry, so a cell with two good numbers is still
  // refused.
  t.AllFuncBuilderInfos[1].LvUPCost = "100;10;";
  EXPECT_THROW(t.FuncBuilderLvUpCost(50, 2), DataError);

  // More stages than levels would divide by zero.
  DataBuilder few = StagedBuilding();
  // Levels per stage come from dividing MaxLevel by the number of stage rows. With 2 levels and 3
  // stages the whole-number result is 0, which must be caught before it is used as a divisor.
  few.AllBuilders[0].MaxLevel = 2;
  EXPECT_THAT([&] { few.FuncBuilderLvUpCost(50, 0); }, ThrowsMentioning<DataError>("FuncBuilderInfo row 50"));
}

// The requirement sits one level below a stage top and the grant on the top itself. For the first
// stage, level 9 needs 3 honor to go on and level 10 awards 30; levels between give zero for both.
// At level 30 only the award is left, since no upgrade follows.
TEST(DataBuilder, StageHonorGatesTheUpgradeToEachStageTopAndIsGrantedThere) {
  DataBuilder t = StagedBuilding();
  struct Case {
    int level;
    double need, award;
  } cases[] = {{0, 0, 0},  {8, 0, 0},   {9, 3, 0},   {10, 0, 30}, {11, 0, 0},
               {19, 7, 0}, {20, 0, 70}, {29, 11, 0}, {30, 0, 110}};
  for (auto c : cases) {
    EXPECT_DOUBLE_EQ(t.FuncBuilderNeedHonor(50, c.level), c.need) << c.level;
    EXPECT_DOUBLE_EQ(t.FuncBuildHonorAward(50, c.level), c.award) << c.level;
  }
}

TEST(DataBuilder, MissingBuildingWarnsAndItsColumnsRaise) {
  DataBuilder t = StagedBuilding();
  Log::Capture log;
  EXPECT_EQ(t.GetBuilder(7), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "7 has not found in builder.json"));
  EXPECT_THROW(t.BuilderMaxLv(7), NullReferenceException);
  // The stage lookup needs the building's own row as well, so an unknown building raises here,
  // while building 51, known but without stages, gets null.
  EXPECT_THROW(t.GetFunBuilderInfo(7, 1), NullReferenceException);
}

// A text key must be a number as a whole: "12a" raises instead of being cut to 12. All accepted
// forms lead to the same row, which the pointer comparison proves.
TEST(DataBuilder, KeysAsIntegerRealOrTextNameTheSameBuilding) {
  DataBuilder t;
  t.AllBuilders = {Builder{.Group = 12, .MaxLevel = 40}};
  EXPECT_EQ(t.GetBuilder("12"), t.GetBuilder(12));
  EXPECT_EQ(t.GetBuilder(12.0), t.GetBuilder(12));
  EXPECT_EQ(t.BuilderMaxLv(std::string("12")), 40);
  EXPECT_THROW(t.GetBuilder("12a"), std::invalid_argument);
}

TEST(DataBuilder, BuildingColumnsAndFacilityCells) {
  DataBuilder t;
  t.AllBuilders = {Builder{.Group = 1, .DefaultStatus = 1, .BuildType = 5, .FuncBuildType = "", .HonorAward = 4},
                   Builder{.Group = 2,
                           .DefaultStatus = 2,
                           .Facility = "101;102;103",
                           .InitFacilityAndLv = "101,1;103,2",
                           .UnlockFacilityLv = "11,3;1,5",
                           .BuildType = 1,
                           .FuncBuildType = "3",
                           .BuildLangKey = "key_tips_2"}};
  EXPECT_TRUE(t.BuilderInitBuilded(1));
  EXPECT_FALSE(t.BuilderInitBuilded(2));
  EXPECT_EQ(t.BuilderType(1), BuildType::DormitoryReg);
  EXPECT_EQ(t.FuncBuildType(1), 0);
  EXPECT_EQ(t.FuncBuildType(2), 3);
  EXPECT_DOUBLE_EQ(t.BuilderHonorAward(1), 4);
  // An empty facility cell gives no value at all rather than an empty list, so callers have to
  // test the optional before reading it. The unlock level has no such state and falls back to 0.
  EXPECT_FALSE(t.BuilderHasFacility(1).has_value());
  EXPECT_FALSE(t.BuilderFacilityInitBuilded(1).has_value());
  EXPECT_EQ(t.BuilderFacilityUnlockLv(1, 1), 0);
  EXPECT_EQ(*t.BuilderHasFacility(2), (std::vector<int>{101, 102, 103}));
  // Each entry is an id and a level, and just the ids are returned: "101,1;103,2" becomes 101 and
  // 103.
  EXPECT_EQ(*t.BuilderFacilityInitBuilded(2), (std::vector<int>{101, 103}));
  EXPECT_EQ(t.BuilderFacilityUnlockLv(2, 1), 5);  // the id matches whole: 11 is not 1
  EXPECT_EQ(t.BuilderFacilityUnlockLv(2, 11), 3);
  EXPECT_EQ(t.BuilderFacilityUnlockLv(2, 4), 0);

  // With no text source installed the language key itself comes back. The source is set on the
  // class, not on this table, so it is cleared again before other tests run.
  EXPECT_EQ(t.GetBuilderTips(2), "key_tips_2");
  DataBuilder::SetTextSource([](std::string_view key) { return "text of " + std::string(key); });
  EXPECT_EQ(t.GetBuilderTips(2), "text of key_tips_2");
  DataBuilder::SetTextSource(nullptr);

  t.AllBuilders[1].Facility = "101;";
  EXPECT_THROW(t.BuilderHasFacility(2), DataError);
  // The first entry lacks its level, and that raises even though the entry for id 1 is well
  // formed. The reading does not skip a bad entry to reach a good one.
  t.AllBuilders[1].UnlockFacilityLv = "11;1,5";
  EXPECT_THROW(t.BuilderFacilityUnlockLv(2, 1), DataError);
}

// The row of building 6 stands between those of building 5, so a seat number must count the
// building's own rows. Seat 2 of building 5 is the third row of the table.
DataBuilder SeatedBuilding() {
  DataBuilder t;
  t.AllBuilders = {Builder{.Group = 5, .MaxLevel = 30}, Builder{.Group = 6, .MaxLevel = 30}};
  t.AllFuncBuilderSeats = {FuncBuilderSeat{.BuildGroup = 5, .InitSeatNumber = 2, .UnLockSeatCost = 0},
                           FuncBuilderSeat{.BuildGroup = 6, .InitSeatNumber = 9, .UnLockSeatCost = 1},
                           FuncBuilderSeat{.BuildGroup = 5, .UnLockSeatCost = 300, .SeatHonorAward = 2},
                           FuncBuilderSeat{.BuildGroup = 5, .UnLockSeatCost = 900, .SeatHonorAward = 5}};
  return t;
}

// Seats 0 and 1 give the same row, and seat 3 is the last, costing 900. Numbers outside that
// range, negative ones included, give null, and the cost then reads as 0 instead of raising.
TEST(DataBuilder, SeatsAreOneBasedAndZeroReadsTheFirst) {
  DataBuilder t = SeatedBuilding();
  EXPECT_EQ(t.GetFunBuilderSeat(5, 0), t.GetFunBuilderSeat(5, 1));
  EXPECT_EQ(t.FuncBuilderInitSeatNumber(5), 2);
  EXPECT_DOUBLE_EQ(t.FuncBuilderSeatCost(5, 3), 900);
  EXPECT_DOUBLE_EQ(t.FuncBuilderSeatHonorAward(5, 2), 2);
  EXPECT_EQ(t.FuncBuilderSeatNumber(5), 3);
  Log::Capture log;
  EXPECT_EQ(t.GetFunBuilderSeat(5, 4), nullptr);
  EXPECT_EQ(t.GetFunBuilderSeat(5, -1), nullptr);
  EXPECT_DOUBLE_EQ(t.FuncBuilderSeatCost(5, 4), 0);
  // The three failed lookups above warn once each; the capture is opened after the successful
  // ones.
  EXPECT_EQ(log.count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "not found 5 in FuncBuilderSeat.json"));
}

// Unlike missing stages, missing seats do not raise: both counts fall back to 0, with one warning
// for each call.
TEST(DataBuilder, BuildingWithoutSeatsCountsZeroAndWarns) {
  DataBuilder t = SeatedBuilding();
  Log::Capture log;
  EXPECT_EQ(t.FuncBuilderSeatNumber(7), 0);
  EXPECT_EQ(t.FuncBuilderInitSeatNumber(7), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "not found 7 in FuncBuilderSeat.json"));
}

// The arguments x, y and z feed the price, while base and step feed the duration. The honor cell
// lists "level,amount" pairs, and the default pair grants nothing at level 1.
FuncBuilderServerTime Times(int group, int top, double x, double y, double z, double base, double step,
                            std::string honor = "1,0") {
  FuncBuilderServerTime s;
  s.BuildGroup = group;
  s.UsingTimeStage = top;
  s.UsingTimeLvMax = 30;
  s.AttrX = x;
  s.AttrY = y;
  s.AttrZ = z;
  s.BaseUsingTime = base;
  s.UsingTimeAddtion = step;
  s.HonorAward = std::move(honor);
  return s;
}

DataBuilder TimedBuilding() {
  DataBuilder t;
  t.AllBuilders = {Builder{.Group = 5, .MaxLevel = 30}};
  // Level 5 is listed twice on purpose, with 2 and then 9, so the honor test can tell which pair
  // wins.
  t.AllFuncBuilderServerTimes = {Times(5, 10, 100, 4, 10, 20, 0.5, "5,2;10,5;5,9"),
                                 Times(5, 20, 1000, 6, 30, 18, 0.4, "20,8"), Times(5, 30, 5000, 8, 50, 16, 0.3)};
  return t;
}

// Here a top level still belongs to its own stage, so level 10 reads stage 10, whereas the income
// stages above move on to 20. A level past the last stage gives null without a warning, and the
// duration then raises.
TEST(DataBuilder, ServiceTimeStageKeepsItsTopLevel) {
  DataBuilder t = TimedBuilding();
  struct Case {
    int level, stage;
  } cases[] = {{1, 10}, {10, 10}, {11, 20}, {20, 20}, {21, 30}, {30, 30}};
  for (auto c : cases) EXPECT_EQ(t.GetFuncBuilderServerTime(5, c.level)->UsingTimeStage, c.stage) << c.level;
  Log::Capture log;
  EXPECT_EQ(t.GetFuncBuilderServerTime(5, 31), nullptr);
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  EXPECT_THROW(t.FuncBuilderUsingTime(5, 31), NullReferenceException);
}

// The stage supplies base and step, but the step is multiplied by the full level minus one. Level
// 15 gives 18 - 0.4 x 14 = 12.4, not a count restarted at level 11. Level 0 is held at no steps,
// so it equals level 1.
TEST(DataBuilder, ServiceDurationCountsLevelsAcrossStages) {
  DataBuilder t = TimedBuilding();
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTime(5, 0), 20);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTime(5, 1), 20);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTime(5, 3), 19);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTime(5, 15), 18 - 0.4 * 14);
}

// A duration must stay above zero. With a step of 5, level 4 still gives 20 - 5 x 3 = 5, and one
// level later the result is refused.
TEST(DataBuilder, ServiceDurationNotAboveZeroIsADataError) {
  DataBuilder t = TimedBuilding();
  t.AllFuncBuilderServerTimes[0].UsingTimeAddtion = 5;  // 20 - 5 x 4 = 0 at level 5
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTime(5, 4), 5);
  EXPECT_THAT([&] { t.FuncBuilderUsingTime(5, 5); }, ThrowsMentioning<DataError>("FuncBuilderServerTime row 5"));
}

// For in-stage level n the price is X + (n-1)(n-2)/2 x Y + (n-1) x Z. Level 5 has n = 5, so Y
// counts 6 times and Z 4 times, giving 164. A stage's top level acts as n = 1 of the next stage,
// which is why level 10 costs 1000 and level 11 has n = 2.
TEST(DataBuilder, ServiceTimePriceFollowsTheStageRule) {
  DataBuilder t = TimedBuilding();
  struct Case {
    int level;
    double price;
  } cases[] = {
      {1, 100},                      // X1
      {5, 100 + 6 * 4 + 4 * 10},     // X1 + 6Y1 + 4Z1
      {10, 1000},                    // the next stage's base
      {11, 1000 + 30},               // in-stage level 2: X2 + Z2
      {15, 1000 + 10 * 6 + 5 * 30},  // in-stage level 6
      {20, 5000},
      {25, 5000 + 10 * 8 + 5 * 50},
  };
  for (auto c : cases) EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTimeCost(5, c.level), c.price) << c.level;
}

// With a single stage its top level has nothing to move on to, so level 10 is priced as n = 10: Y
// counts 9 x 8 / 2 = 36 times and Z 9 times, for 334.
TEST(DataBuilder, ServiceTimePriceWithOneStageUsesTheLevelAsIs) {
  DataBuilder t = TimedBuilding();
  t.AllFuncBuilderServerTimes.resize(1);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTimeCost(5, 10), 100 + 36 * 4 + 9 * 10);
}

// Once there is more than one stage, a top level needs the row after it. Level 10 finds the second
// stage, but level 20 looks for the removed third one and raises.
TEST(DataBuilder, ServiceTimePriceWithoutTheNextStageIsADataError) {
  DataBuilder t = TimedBuilding();
  t.AllFuncBuilderServerTimes.resize(2);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTimeCost(5, 10), 1000);
  EXPECT_THROW(t.FuncBuilderUsingTimeCost(5, 20), DataError);
}

// The pair is looked up in the stage that holds the level, so level 20 reads the second row. A
// level without a pair grants 0, while an empty cell or a pair without its amount raises.
TEST(DataBuilder, ServiceTimeHonorTakesTheFirstListedPair) {
  DataBuilder t = TimedBuilding();
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTimeHonorAward(5, 5), 2);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTimeHonorAward(5, 10), 5);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTimeHonorAward(5, 7), 0);
  EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTimeHonorAward(5, 20), 8);
  t.AllFuncBuilderServerTimes[0].HonorAward = "";
  EXPECT_THROW(t.FuncBuilderUsingTimeHonorAward(5, 5), DataError);
  t.AllFuncBuilderServerTimes[0].HonorAward = "5";
  EXPECT_THROW(t.FuncBuilderUsingTimeHonorAward(5, 5), DataError);
}

// The special skill is the last row in the file, 502, although 503 has both the highest group and
// the highest index. The other lookups match on the index column: index 1 finds group 501 in the
// second row.
TEST(DataBuilder, SkillsFollowFileOrderAndTheLastIsSpecial) {
  DataBuilder t;
  t.AllFuncBuilderAttributess = {
      FuncBuilderAttributes{.Group = 503, .Index = 3, .BuildGroup = 5, .UnlockCost = "1,50"},
      FuncBuilderAttributes{
          .Group = 501, .Index = 1, .BuildGroup = 5, .UnlockCost = "0,2500.5", .UnlockLv = 4, .InComeAddtion = 10},
      FuncBuilderAttributes{.Group = 502, .Index = 2, .BuildGroup = 5, .UnlockCost = "1"}};
  EXPECT_EQ(t.GetFuncBuilderSpecialAttributes(5), 502);
  EXPECT_EQ(t.GetFuncBuilderAttributesOnBuild(5).front()->Group, 503);
  EXPECT_EQ(t.GetFuncBuilderAttributesUnlockCost(5, 1), (std::pair<int, double>{0, 2500.5}));
  EXPECT_EQ(t.GetFuncBuilderAttributesUnlockLevel(5, 1), 4);
  EXPECT_DOUBLE_EQ(t.GetFuncBuilderAttributesInComeAddtion(5, 1), 10);
  EXPECT_EQ(t.GetFuncBuilderAttributes(5, 9), nullptr);
  EXPECT_THROW(t.GetFuncBuilderAttributesUnlockLevel(5, 9), NullReferenceException);
  // The cost cell "1" names a type without an amount. In the next line building 6 has no skills,
  // so there is no last row to take.
  EXPECT_THROW(t.GetFuncBuilderAttributesUnlockCost(5, 2), DataError);
  EXPECT_THROW(t.GetFuncBuilderSpecialAttributes(6), DataError);
}

// Three cases stay apart: an empty cell means no cost, a cell with the wrong separator raises
// DataError, and an unknown building raises NullReferenceException.
TEST(DataBuilder, ExpandCostIsATypeAndAmountOrNone) {
  DataBuilder t;
  t.AllBuilders = {Builder{.Group = 13, .ExpandCost = "1,300"}, Builder{.Group = 14},
                   Builder{.Group = 15, .ExpandCost = "1;300"}};
  EXPECT_EQ(t.BuilderExpandCost(13), (std::pair<int, double>{1, 300}));
  EXPECT_EQ(t.BuilderExpandCost(14), std::nullopt);
  EXPECT_THROW(t.BuilderExpandCost(15), DataError);
  EXPECT_THROW(t.BuilderExpandCost(16), NullReferenceException);
}

DataBuilder DeskBuilding() {
  DataBuilder t;
  t.AllBaseBuilders = {
      BaseBuilder{
          .BuildGroup = 1, .HasSpace = 3, .InitSpace = 1, .StaffGroup = 2, .InitIncome = 10, .LinkBuilder = "21;22"},
      BaseBuilder{.BuildGroup = 1, .NeedHonor = 5, .UnLockCost = 400, .StaffGroup = 3}};
  return t;
}

// Desk 1 is the second row, and desk 2 is past the end. There the cost falls back to 0 but the
// staff group to -1, so callers can tell a missing desk from a group number.
TEST(DataBuilder, DesksAreZeroBasedWithDefaultsPastTheLast) {
  DataBuilder t = DeskBuilding();
  EXPECT_EQ(t.BaseBuilderHasSpace(1), 3);
  EXPECT_EQ(t.BaseBuilderInitSpace(1), 1);
  EXPECT_DOUBLE_EQ(t.BaseBuilderNeedCost(1, 1), 400);
  EXPECT_DOUBLE_EQ(t.BaseBuilderNeedHonor(1, 1), 5);
  EXPECT_EQ(t.BaseBuilderLinkBuilder(1), (std::vector<int>{21, 22}));
  Log::Capture log;
  EXPECT_EQ(t.GetBaseBuilder(1, 2), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "not found 1 in BaseBuilderSeat.json"));
  EXPECT_DOUBLE_EQ(t.BaseBuilderNeedCost(1, 2), 0);
  EXPECT_EQ(t.BaseBuilderStaffGroup(1, 2), -1);
  EXPECT_EQ(t.BaseBuilderHasSpace(9), 0);
}

TEST(DataBuilder, MissingDesksWarnOnlyUnderTheDebugSwitch) {
  DataBuilder t = DeskBuilding();
  {
    Log::Capture log;
    EXPECT_TRUE(t.GetBaseBuilders(9).empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
  }
  // The switch belongs to the class, so it is turned off right after the call, before the
  // expectation, and cannot leak into later tests.
  DataBuilder::ShowDebug = true;
  Log::Capture log;
  t.GetBaseBuilders(9);
  DataBuilder::ShowDebug = false;
  EXPECT_TRUE(log.contains(LogLevel::Warning, "not found 9 in baseBuilder.json"));
}

// A desk that exists must list its links, so an empty cell is bad data, whereas a building without
// desks raises the null error.
TEST(DataBuilder, EmptyLinkCellIsADataError) {
  DataBuilder t = DeskBuilding();
  t.AllBaseBuilders[0].LinkBuilder = "";
  EXPECT_THROW(t.BaseBuilderLinkBuilder(1), DataError);
  EXPECT_THROW(t.BaseBuilderLinkBuilder(9), NullReferenceException);
}

// The boosts are added to 1 before multiplying, not applied one after another. With no rune level
// and no additions the income stays 10; with online at 0.5 the factor is 0.10 + 0.5 + 1 + 1 = 2.6,
// giving 26. A building without desks earns 0.
TEST(DataBuilder, DeskIncomeAddsRuneOnePackageAndAdvertBoost) {
  RegisteredFixtureRunes runes;
  FakeRuneLevels levels;
  FakeIncomeAdditions additions;
  DataBuilder t = DeskBuilding();
  EXPECT_DOUBLE_EQ(t.BaseBuilderInitIncome(1), 10);
  levels.levels[1] = 2;
  additions.ads = 1;
  EXPECT_DOUBLE_EQ(t.BaseBuilderInitIncome(1), 21);  // 10 x (0.10 + 0 + 1 + 1)
  additions.online = 0.5;
  EXPECT_DOUBLE_EQ(t.BaseBuilderInitIncome(1), 26);
  EXPECT_DOUBLE_EQ(t.BaseBuilderInitIncome(9), 0);
  levels.levels[1] = 4;  // past the three bonus entries
  EXPECT_THROW(t.BaseBuilderInitIncome(1), DataError);
}

// Empty cells differ by column: an empty model list gives no value, while an empty soldier list
// gives one empty string.
TEST(DataBuilder, AdvancementRowsAndOptions) {
  DataBuilder t;
  t.AllAdvancedBuilders = {
      AdvancedBuilder{
          .BuildGroup = 9, .AdvancedModel = "1;2", .AdvancedRate = 40, .SoldierGroup = "1;2", .AllSolder = ""},
      AdvancedBuilder{.BuildGroup = 26, .AdvancedModel = ""}};
  t.AllAdvancedModels = {AdvancedModel{.Group = 1,
                                       .AdvancedModelType = 1,
                                       .AdvancedCost = "100;200",
                                       .AdvancedBaseExp = 50,
                                       .AdvancedExpAddtion = 20},
                         AdvancedModel{.Group = 2, .AdvancedModelType = 2}};
  EXPECT_EQ(*t.BuilderHasAdvancedModel(9), (std::vector<int>{1, 2}));
  EXPECT_FALSE(t.BuilderHasAdvancedModel(26).has_value());
  EXPECT_EQ(t.BuilderAdvancedSolderGroup(9), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(t.BuilderAdvancedAllSolder(9), (std::vector<std::string>{""}));
  EXPECT_DOUBLE_EQ(t.BuilderAdvancedBaseRate(9), 40);
  EXPECT_THROW(t.BuilderAdvancedBaseRate(10), NullReferenceException);
  EXPECT_EQ(t.GetAdvancedModelType(2), AdvanceModelType::USETIME);
  EXPECT_EQ(t.GetAdvancedModelLvUpCost(1), (std::vector<double>{100, 200}));
  // Experience is the base plus the addition times the level minus one: 50 at level 1 and 50 + 3 x
  // 20 = 110 at level 4. Level 0 is not clamped and falls to 30.
  EXPECT_EQ(t.GetAdvanceModelExp(1, 1), 50);
  EXPECT_EQ(t.GetAdvanceModelExp(1, 0), 30);
  EXPECT_EQ(t.GetAdvanceModelExp(1, 4), 110);
  EXPECT_EQ(t.GetAdvanceModel("2"), &t.AllAdvancedModels[1]);
  EXPECT_EQ(t.GetAdvanceModel(2.0), &t.AllAdvancedModels[1]);

  Log::Capture log;
  // Keys that are not whole numbers give null silently, unlike GetBuilder, which throws on "12a".
  // A valid number without a row is logged, at Info level.
  EXPECT_EQ(t.GetAdvanceModel("abc"), nullptr);
  EXPECT_EQ(t.GetAdvanceModel(2.5), nullptr);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(t.GetAdvanceModel(99), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Info, "99 not fount on AdvancedModel.json"));
  EXPECT_THROW(t.GetAdvancedModelMaxLv(99), NullReferenceException);
}

DataBuilder SpecialBuildings() {
  DataBuilder t;
  t.AllSpecialBuilds = {SpecialBuild{.BuildGroup = 27,
                                     .Level = 1,
                                     .CostNum = 50,
                                     .CurrencyType = 1,
                                     .GetNumber = 100,
                                     .TimeInterval = 30,
                                     .NeedHonors = 12},
                        SpecialBuild{.BuildGroup = 28, .Level = 1, .GetNumber = 10, .MaxNumber = 600}};
  t.AllRallyBuilds = {
      RallyBuild{.BuildGroup = 10, .Level = 1, .CostNum = 0, .HasSoliderNum = 8, .CanFightNum = 4, .CDTime = 60}};
  return t;
}

// A missing level answers with values that block progress: the honor needed and the interval
// become 2147483647, so neither can be met in play, while cost and yield become 0. Each of the
// four lookups warns once.
TEST(DataBuilder, SpecialBuildingLevelsAndTheUnreachableGate) {
  DataBuilder t = SpecialBuildings();
  EXPECT_EQ(t.SpecialBuildCostNum(27, 1), (std::pair<int, double>{1, 50}));
  EXPECT_DOUBLE_EQ(t.SpecialBuildLvUpNeedHonor(27, 1), 12);
  EXPECT_EQ(t.SpecialBuildTimeInterval(27, 1), 30);
  EXPECT_DOUBLE_EQ(t.SpecialBuildGetNumberMax(28, 1), 600);
  Log::Capture log;
  EXPECT_DOUBLE_EQ(t.SpecialBuildLvUpNeedHonor(27, 2), 2147483647.0);
  EXPECT_EQ(t.SpecialBuildTimeInterval(27, 2), INT_MAX);
  EXPECT_EQ(t.SpecialBuildCostNum(27, 2), (std::pair<int, double>{0, 0}));
  EXPECT_DOUBLE_EQ(t.SpecialBuildGetNumber(27, 2), 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 4u);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "27 not found on SpecialBuild.json"));
}

// Rune 4 at level 2 turns 10 into 10 x 1.4 = 14 for building 28. Building 27 keeps its 100 under
// the same rune, so the boost must stay tied to that one building.
TEST(DataBuilder, FountainYieldAloneReadsRuneFour) {
  RegisteredFixtureRunes runes;
  FakeRuneLevels levels;
  DataBuilder t = SpecialBuildings();
  EXPECT_DOUBLE_EQ(t.SpecialBuildGetNumber(28, 1), 10);
  levels.levels[4] = 2;  // 40 %
  EXPECT_DOUBLE_EQ(t.SpecialBuildGetNumber(28, 1), 14);
  EXPECT_DOUBLE_EQ(t.SpecialBuildGetNumber(27, 1), 100);
}

// Rally columns have no fallback: where a special building without the level costs 0, this cost
// raises. The row lookup itself returns null and logs at Info level.
TEST(DataBuilder, RallyLevelsRequireTheirRow) {
  DataBuilder t = SpecialBuildings();
  EXPECT_EQ(t.RallyBuildHasSoliderNum(10, 1), 8);
  EXPECT_EQ(t.RallyBuildCanFilghtSoliderNum(10, 1), 4);
  EXPECT_EQ(t.RallyBuildCanFilghtCDTime(10, 1), 60);
  EXPECT_EQ(t.GetRallyBuildsByGroup(10).size(), 1u);
  Log::Capture log;
  EXPECT_EQ(t.GetRallyBuild(10, 2), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Info, "10 not found in RallyBuild.json"));
  EXPECT_THROW(t.RallyBuildCostNum(10, 2), NullReferenceException);
}

// Building a table with a chapter number loads its files and registers it; the default constructor
// does neither. The entry is erased inside the block, while the table still exists, so the later
// lookup finds null rather than a dead pointer.
TEST(DataBuilder, LoadsTheChapterFilesAndRegistersItself) {
  engine::Resources::setRoot(FixtureRoot());
  {
    DataBuilder t(1);
    EXPECT_EQ(FindDataTable<DataBuilder>(), &t);
    ASSERT_EQ(t.GetAllBuilder().size(), 1u);
    EXPECT_EQ(t.BuilderMaxLv(5), 20);  // "20" read as an integer
    EXPECT_EQ(t.GetAllFuncBuilderInfos().size(), 2u);
    EXPECT_DOUBLE_EQ(t.FuncBuilderUsingTime(5, 1), 8.5);
    EXPECT_EQ(t.GetAllSpecialBuilds().size(), 1u);
    DataTableRegistry().erase(DataBuilder::ClassName);
  }
  DataBuilder empty;
  EXPECT_TRUE(empty.GetAllBuilder().empty());
  EXPECT_EQ(FindDataTable<DataBuilder>(), nullptr);
  EXPECT_THAT([&] { DataBuilder missing(9); },
              testing::ThrowsMessage<NullReferenceException>("Datas/DataChapter_9/Builder not found"));
}

}  // namespace
