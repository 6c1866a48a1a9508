/*
 * Checks how carriage rows become reward lists, how rows are found by key and how the chapter file
 * is loaded. Most tests hand rows straight to the table; the last one loads from the fixtures and
 * watches the registry. Reward amounts also depend on the level of rune 13, which the tests set
 * through a shared fake.
 */
#include "data/tables/DataCarriage.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "tests/data/OtherTablesFixture.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// After the group and the interval of 30 come three type and amount pairs: 0 with 50, 1 with 10
// and 1 with 20. Types may repeat.
Carriage Row(int group) { return Carriage{group, 30, 0, 50, 1, 10, 1, 20}; }

}  // namespace

TEST(DataCarriage, RewardsInColumnOrderRaisedByRune13) {
  otherdata::RuneLevels runes;
  DataCarriage table({Row(1)});
  auto plain = table.GetCarriageReward(1);
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[0].rewardType, 0);
  EXPECT_DOUBLE_EQ(plain[0].rewardNumber, 50) << "rune 13 at level 0";
  EXPECT_EQ(plain[1].rewardType, 1);
  EXPECT_DOUBLE_EQ(plain[2].rewardNumber, 20);
  // Ten percent is added to each amount, whatever its type: 50, 10 and 20 become 55, 11 and 22.
  runes.Set(13, 1);  // entry 10
  auto raised = table.GetCarriageReward("1");
  EXPECT_DOUBLE_EQ(raised[0].rewardNumber, 55);
  EXPECT_DOUBLE_EQ(raised[1].rewardNumber, 11);
  EXPECT_DOUBLE_EQ(raised[2].rewardNumber, 22);
}

TEST(DataCarriage, EveryKindIsListedAndRaised) {
  otherdata::RuneLevels runes;
  Carriage odd{2, 5, 3, 10, 2, 0, 7, 4};
  DataCarriage table({odd});
  runes.Set(13, 2);  // entry 20
  auto list = table.GetCarriageReward(2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].rewardType, 3);
  EXPECT_DOUBLE_EQ(list[0].rewardNumber, 12);
  // A zero amount keeps its place in the list, so positions still match the columns.
  EXPECT_DOUBLE_EQ(list[1].rewardNumber, 0);
  EXPECT_EQ(list[2].rewardType, 7);
  EXPECT_DOUBLE_EQ(list[2].rewardNumber, 4.8);
}

TEST(DataCarriage, LookupByKeyAndMissingRow) {
  DataCarriage table({Row(1), Row(2)});
  EXPECT_EQ(table.GetCarriage(1), table.GetCarriage("1"));
  // Compares addresses: the lookup returns a pointer into the table's own rows, not a copy.
  EXPECT_EQ(table.GetCarriage(2.0), &table.GetAllDataCarriages()[1]);
  EXPECT_EQ(table.GetCarriageTimeInterval(1), 30);
  engine::Log::Capture log;
  EXPECT_EQ(table.GetCarriage(9), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found 9 in Carriage.json"));
  // Cleared so that the next match can only come from the line GetCarriageTimeInterval causes
  // before it throws.
  log.clear();
  EXPECT_THROW(table.GetCarriageTimeInterval(9), NullReferenceException);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found 9 in Carriage.json")) << "the line comes first";
  EXPECT_THROW(table.GetCarriageReward(9), NullReferenceException);
}

TEST(DataCarriage, LoadsTheChapterFileAndRegisters) {
  otherdata::UseFixtures();
  {
    DataCarriage table(1);
    EXPECT_EQ(FindDataTable<DataCarriage>(), &table);
    EXPECT_EQ(table.GetCarriageTimeInterval(1), 30) << "a number written as text";
  }
  // With the entry gone, the null below shows that default construction registers nothing.
  DataTableRegistry().erase(DataCarriage::ClassName);
  DataCarriage empty;
  EXPECT_TRUE(empty.GetAllDataCarriages().empty());
  EXPECT_EQ(FindDataTable<DataCarriage>(), nullptr);
  EXPECT_THAT([&] { DataCarriage missing(2); },
              testing::ThrowsMessage<NullReferenceException>("Datas/DataChapter_2/Carriage not found"));
}
