/*
 * Checks how staff rows, one per stage of levels, are chosen and turned into service times,
 * upgrade prices and honor requirements. Tests build a table from the JSON text below; a level
 * first selects its stage row, and the formulas then work on that row's numbers. The last test
 * covers loading a chapter's table and registering it.
 */
#include "data/buildings/DataStaff.h"

#include <gtest/gtest.h>

namespace {

// Type 1: stages topping at 10, 20, 30 written out of order; type 2 has more rows than MaxLv.
const char* kStaff = R"([
  {"Group": 1, "NameKey": "key_s1", "UsingTime": 8, "UsingTimeAddtion": 0.1, "MaxLv": 30, "LvStage": 20,
   "LvUpCost": 100, "LvUpAttrY": 10, "LvUpAttrZ": 2, "NeedHonor": 200, "QueueNumberMax": 6},
  {"Group": 1, "NameKey": "key_s1", "UsingTime": 10, "UsingTimeAddtion": 0.5, "MaxLv": 30, "LvStage": 10,
   "LvUpCost": 100, "LvUpAttrY": 10, "LvUpAttrZ": 2, "NeedHonor": 100, "QueueNumberMax": 5},
  {"Group": 1, "NameKey": "key_s1", "UsingTime": 6, "UsingTimeAddtion": 0.1, "MaxLv": 30, "LvStage": 30,
   "LvUpCost": 1000, "LvUpAttrY": 10, "LvUpAttrZ": 2, "NeedHonor": 300, "QueueNumberMax": 7},
  {"Group": 2, "MaxLv": 1, "LvStage": 1, "UsingTime": 3},
  {"Group": 2, "MaxLv": 1, "LvStage": 2, "UsingTime": 3}
])";

DataStaff Table() { return DataStaff(engine::json::parseTable<Staff>(kStaff, "Staff")); }

TEST(DataStaff, StageRowIsTheSmallestStageReachingTheLevel) {
  auto t = Table();
  EXPECT_EQ(t.GetStaff(1, 1)->LvStage, 10);
  EXPECT_EQ(t.GetStaff(1, 10)->LvStage, 10);
  EXPECT_EQ(t.GetStaff(1, 11)->LvStage, 20);
  EXPECT_EQ(t.GetStaff(1, 30)->LvStage, 30);
  // No stage reaches level 31, so the lookup gives null; the value getters turn that into a
  // DataError.
  EXPECT_EQ(t.GetStaff(1, 31), nullptr);
  EXPECT_EQ(t.GetStaffs(1).size(), 3u);
  EXPECT_EQ(t.StaffMaxLevel("1"), 30);
  EXPECT_EQ(t.StaffName(1.0), "key_s1");
  EXPECT_EQ(t.StaffQueueNumMax(1, 15), 6);
  EXPECT_EQ(t.StaffCurrentMaxLv(1, 15), 20);
}

TEST(DataStaff, ServiceTimeFallsPerLevelWithinTheStageRow) {
  auto t = Table();
  EXPECT_DOUBLE_EQ(t.StaffServerTime(1, 1), 10);
  EXPECT_DOUBLE_EQ(t.StaffServerTime(1, 5), 10 - 4 * 0.5);
  // The row changes with the stage, but steps are still counted from level 1, not from the stage's
  // start: level 15 takes 8 - 14 * 0.1 = 6.6.
  EXPECT_DOUBLE_EQ(t.StaffServerTime(1, 15), 8 - 14 * 0.1);
  EXPECT_DOUBLE_EQ(t.StaffBaseServerTime(1, 15), 8);
  EXPECT_DOUBLE_EQ(t.StaffServerTimeAddtion(1, 15), 0.1);
  EXPECT_THROW(t.StaffServerTime(1, 31), DataError);
}

TEST(DataStaff, LevelPrice) {
  auto t = Table();
  struct Case {
    int level;
    double price;
  };
  // P = 30 / 3 = 10; price = cost + Z * k(k-1)/2 + Y * k.
  for (auto c : {Case{1, 100}, Case{9, 100 + 2 * 56 * 0.5 + 80}, Case{10, 100}, Case{15, 100 + 2 * 20 * 0.5 + 50},
                 Case{20, 1000}, Case{29, 1000 + 2 * 72 * 0.5 + 90}, Case{30, 1000}})
    EXPECT_DOUBLE_EQ(t.StaffLvUpCost(1, c.level), c.price) << c.level;
}

// Two rows share a MaxLv of 1, so whole-number division makes the stage length P = 1 / 2 = 0,
// which must be refused before it is used as a divisor.
TEST(DataStaff, MoreRowsThanMaxLvIsADataErrorNotADivisionByZero) {
  auto t = Table();
  EXPECT_THROW(t.StaffLvUpCost(2, 1), DataError);
}

TEST(DataStaff, HonorGatesOnlyStageTops) {
  auto t = Table();
  EXPECT_EQ(t.LvUpNeedHonor(1, 10), 100);
  EXPECT_EQ(t.LvUpNeedHonor(1, 20), 200);
  // Level 11 lies inside a stage, so no honor is asked for although its row holds 200.
  EXPECT_EQ(t.LvUpNeedHonor(1, 11), 0);
  EXPECT_EQ(t.LvUpNeedHonor(1, 35), 300);  // clamped to 30
}

TEST(DataStaff, UnknownTypeIsADataError) {
  auto t = Table();
  EXPECT_EQ(t.GetStaff(9, 1), nullptr);
  EXPECT_THROW(t.StaffMaxLevel(9), DataError);
  EXPECT_THROW(t.StaffLvUpCost(9, 1), DataError);
}

}  // namespace

#include "tests/data/ServiceTablesFixture.h"

namespace {

TEST(DataStaff, LoadsTheChaptersOwnFileAndRegisters) {
  ServiceResources res;
  DataStaff two(2);
  EXPECT_EQ(FindDataTable<DataStaff>(), &two);
  EXPECT_EQ(two.StaffName(1), "key_c2_staff");
  DataStaff empty;
  EXPECT_EQ(FindDataTable<DataStaff>(), &two);  // the empty table does not register
}

}  // namespace
