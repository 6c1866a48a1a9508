/*
 * Checks how DataFacility turns separated cells into level lists, how it answers for absent rows
 * and empty cells, and how it loads and registers a chapter. The in-memory table has one full row
 * and two sparse ones.
 */
#include "data/buildings/DataFacility.h"

#include <gtest/gtest.h>

#include "data/tables/CellLists.h"
#include "tests/data/BuildingTablesSupport.h"
#include "tests/support/ThrowsMentioning.h"

using namespace buildingtests;

namespace {

DataFacility Table() {
  DataFacility t;
  Facility bed;
  bed.Group = 7;
  bed.Cost = "10;20;40;80;160";
  bed.InCome = "1;1.5;2;2.5;3";
  bed.HonorNeed = "0;0;1;2;3";
  bed.ShowInList = 1;
  bed.StudyDifficulty = 4;
  Facility hidden;
  hidden.Group = 8;
  hidden.ShowInList = 2;
  // Facility 9 keeps its defaults, so it serves both as the unlisted case and as the row with
  // empty lists.
  Facility off;
  off.Group = 9;
  t.Facilities = {bed, hidden, off};
  return t;
}

TEST(DataFacility, LevelListsAndMaximumLevelComeFromTheCells) {
  DataFacility t = Table();
  EXPECT_EQ(t.GetFacilityMaxLv(7), 5);
  EXPECT_EQ(t.GetFacilityCost(7), (std::vector<double>{10, 20, 40, 80, 160}));
  EXPECT_EQ(t.GetFacilityInCome("7"), (std::vector<double>{1, 1.5, 2, 2.5, 3}));
  EXPECT_EQ(t.GetFacilityNeedHonor(7.0).size(), 5u);
  EXPECT_DOUBLE_EQ(t.GetFacilityStudyDifficulty(7), 4);
}

// The column is compared with 1, so 2 hides a facility just as the default does.
TEST(DataFacility, ShownInListOnlyForOne) {
  DataFacility t = Table();
  EXPECT_TRUE(t.GetFacilityShowInList(7));
  EXPECT_FALSE(t.GetFacilityShowInList(8));
  EXPECT_FALSE(t.GetFacilityShowInList(9));
}

TEST(DataFacility, MissingRowAndEmptyListsRaiseNamedErrors) {
  DataFacility t = Table();
  EXPECT_EQ(t.GetFacility(70), nullptr);
  EXPECT_THROW(t.GetFacilityMaxLv(70), NullReferenceException);
  // The empty cell counts as one level, yet its single entry is no number, so reading the costs
  // raises.
  EXPECT_EQ(t.GetFacilityMaxLv(9), 1);  // an empty cell is one entry
  EXPECT_THAT([&] { t.GetFacilityCost(9); }, ThrowsMentioning<DataError>("Facility row 9 column Cost"));
}

TEST(DataFacility, LoadsTheChapterFileAndRegistersItself) {
  engine::Resources::setRoot(FixtureRoot());
  DataFacility t(1);
  EXPECT_EQ(FindDataTable<DataFacility>(), &t);
  EXPECT_EQ(t.GetFacilityMaxLv(1), 3);
  DataTableRegistry().erase(DataFacility::ClassName);
}

}  // namespace
