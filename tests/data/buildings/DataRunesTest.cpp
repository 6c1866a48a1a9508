/*
 * Checks the level rules of the rune table, first on a hand-built table and then through the
 * static ChapterBonus. That call takes the rune's level from the fake level source and the bonus
 * from whichever table is registered, so the last test controls both.
 */
#include "data/buildings/DataRunes.h"

#include <gtest/gtest.h>

#include "data/tables/CellLists.h"
#include "tests/data/BuildingTablesSupport.h"
#include "tests/support/ThrowsMentioning.h"

using namespace buildingtests;

namespace {

DataRunes Table() {
  DataRunes t;
  Runes r;
  r.Group = 3;
  r.MaxLevel = 3;
  r.AttrAdd = "2;4;6";
  r.LvUpCost = "10;20;30";
  Runes broken;
  broken.Group = 5;
  broken.MaxLevel = 2;
  t.AllDataRunes = {r, broken};
  return t;
}

// The two lists are indexed differently. The bonus at level n is entry n - 1, so level 1 gives 2,
// while the price at level n is entry n, the cost of the next level, so level 2 gives 30.
TEST(DataRunes, BonusIsZeroBelowLevelOneAndEntryLevelMinusOneAbove) {
  DataRunes t = Table();
  EXPECT_DOUBLE_EQ(t.GetRunesAttrAdd(3, 0), 0);
  EXPECT_DOUBLE_EQ(t.GetRunesAttrAdd(3, -3), 0);
  EXPECT_DOUBLE_EQ(t.GetRunesAttrAdd(5, 0), 0);  // the empty cell is not read
  EXPECT_DOUBLE_EQ(t.GetRunesAttrAdd(3, 1), 2);
  EXPECT_DOUBLE_EQ(t.GetRunesAttrAdd("3", 3), 6);
  EXPECT_DOUBLE_EQ(t.GetRunesLvCost(3, 0), 10);  // the price of learning it
  EXPECT_DOUBLE_EQ(t.GetRunesLvCost(3, 2), 30);
}

TEST(DataRunes, LevelsPastTheListsRaiseDataError) {
  DataRunes t = Table();
  EXPECT_THAT([&] { t.GetRunesAttrAdd(3, 4); }, ThrowsMentioning<DataError>("Runes row 3 column AttrAdd"));
  // Level 3 is the maximum: its bonus exists, but entry 3 of the price list does not.
  EXPECT_THROW(t.GetRunesLvCost(3, 3), DataError);
  EXPECT_THROW(t.GetRunesAttrAdd(5, 1), DataError);
  EXPECT_EQ(t.GetRunes(6), nullptr);
  EXPECT_THROW(t.GetRunesMaxLv(6), NullReferenceException);
}

TEST(DataRunes, ChapterBonusReadsTheLoadedTableAtTheChapterLevel) {
  FakeRuneLevels levels;
  EXPECT_DOUBLE_EQ(DataRunes::ChapterBonus(1), 0);  // not learned: no table needed
  levels.levels[1] = 1;
  // Erasing the entry first guarantees that no table is registered, so a learned rune must fail
  // here, whereas level 0 above returned before looking for one.
  DataTableRegistry().erase(DataRunes::ClassName);
  EXPECT_THROW(DataRunes::ChapterBonus(1), NullReferenceException);
  RegisteredFixtureRunes runes;
  EXPECT_EQ(FindDataTable<DataRunes>(), &runes.table);
  EXPECT_DOUBLE_EQ(DataRunes::ChapterBonus(1), 5);
  levels.levels[1] = 3;
  EXPECT_DOUBLE_EQ(DataRunes::ChapterBonus("1"), 15);
  levels.levels[4] = 2;
  EXPECT_DOUBLE_EQ(DataRunes::ChapterBonus(4), 40);
  EXPECT_DOUBLE_EQ(DataRunes::ChapterBonus(2), 0);
}

}  // namespace
