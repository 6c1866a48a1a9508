/*
 * Builds task tables from rows made in memory and checks what they serve: a map from kind name to
 * tasks ordered by mark, a per-kind list in file order, and single-field accessors looked up by
 * group. The rows go straight to the constructor, so ordering and defaults are tested without a
 * file. The last test takes the other path, by chapter number, which reads fixture data and puts
 * the table in the shared registry, so it has to clear that entry itself.
 */
#include "data/tables/DataTasks.h"

#include <gtest/gtest.h>

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"
#include "tests/data/OtherTablesFixture.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// Text and targets are derived from the group, so a value read from the wrong row shows up: group
// 7 gives "key_task7", target 70 and target 7.
MainTask Task(int group, std::string mark, MainTaskType kind, int canShow = 1) {
  MainTask t;
  t.Group = group;
  t.Mark = std::move(mark);
  t.CanShow = canShow;
  t.TaskKey = "key_task" + std::to_string(group);
  t.TaskDescribe = "desc" + std::to_string(group);
  t.TaskTarget0 = group * 10;
  t.TaskTarget1 = group;
  t.BuildGroup = "5;6";
  t.FacilityGroup = "501";
  t.RewardNumber = 100;
  t.RewardType = 1;
  t.FinishedType = static_cast<int>(kind);
  return t;
}

// Reduces tasks to their groups, so that an expected order can be written as a plain list of
// numbers.
std::vector<int> Groups(const std::vector<MainTask>& tasks) {
  std::vector<int> out;
  for (const auto& t : tasks) out.push_back(t.Group);
  return out;
}

}  // namespace

TEST(DataTasks, KindsAreSortedByMarkAsNumbers) {
  DataTasks table({Task(1, "3", MainTaskType::BuilderLevel), Task(2, "1", MainTaskType::BuilderLevel),
                   Task(3, "10", MainTaskType::BuilderLevel), Task(4, "2", MainTaskType::BuilderLevel),
                   Task(5, "9", MainTaskType::BuilderLevel), Task(6, "1", MainTaskType::InComes)});
  const auto& map = table.GetMainTasks();
  // The marks in order are 1, 2, 3, 9, 10, held by groups 2, 4, 1, 5, 3. Compared as text, "10"
  // would come before "2" and group 3 would move to second place.
  EXPECT_EQ(Groups(map.at("BuilderLevel")), (std::vector<int>{2, 4, 1, 5, 3}));
  EXPECT_EQ(Groups(map.at("InComes")), (std::vector<int>{6}));
  EXPECT_EQ(Groups(table.GetTaskByType(MainTaskType::BuilderLevel)), (std::vector<int>{1, 2, 3, 4, 5}))
      << "by kind in file order";
}

// A kind without tasks still has its key with an empty list, so at() with a kind's name does not
// throw. Min gets no key, even though a row here carries it.
TEST(DataTasks, MapHoldsEveryKindButMin) {
  DataTasks table({Task(1, "1", MainTaskType::StaffUnlock), Task(2, "1", MainTaskType::Min)});
  const auto& map = table.GetMainTasks();
  EXPECT_EQ(map.size(), 11u);
  for (int kind = 1; kind <= 11; ++kind)
    EXPECT_TRUE(map.count(std::string(MainTaskTypeName(static_cast<MainTaskType>(kind))))) << kind;
  EXPECT_EQ(map.count("Min"), 0u);
  EXPECT_TRUE(map.at("BuilderLevel").empty());
  EXPECT_TRUE(map.count("AdvancedModelLvUp"));
  EXPECT_EQ(map.at("StaffUnlock").size(), 1u);
}

// CanShow 0 changes what GetTaskCanShow answers, not which tasks the map holds; a caller that
// walks the map has to ask for itself.
TEST(DataTasks, HiddenTaskStaysInTheMap) {
  DataTasks table({Task(1, "1", MainTaskType::NewBuilder, 0), Task(2, "2", MainTaskType::NewBuilder)});
  EXPECT_EQ(table.GetMainTasks().at("NewBuilder").size(), 2u);
  EXPECT_FALSE(table.GetTaskCanShow(1));
  EXPECT_TRUE(table.GetTaskCanShow("2"));
}

// The group is passed as an int, a double and a string in turn, and each form has to find the same
// row.
TEST(DataTasks, AccessorsOfAPresentTask) {
  DataTasks table({Task(7, "4", MainTaskType::InComes)});
  EXPECT_EQ(table.GetTaskMask(7), 4);
  EXPECT_EQ(table.GetTaskKey(7.0), "key_task7");
  EXPECT_EQ(table.GetTaskDescribe("7"), "desc7");
  EXPECT_DOUBLE_EQ(table.GetTaskTarget0(7), 70);
  EXPECT_DOUBLE_EQ(table.GetTaskTarget1(7), 7);
  EXPECT_EQ(table.GetTaskTargetID1(7), "5;6");
  EXPECT_EQ(table.GetTaskTargetID2(7), "501");
  EXPECT_EQ(table.GetTaskReward(7), (std::pair<int, double>{1, 100}));
  EXPECT_EQ(table.GetTaskType(7), 1) << "the reward currency, not the kind 6";
}

TEST(DataTasks, AbsentTaskGivesDefaultsAndLogs) {
  DataTasks table({Task(1, "1", MainTaskType::InComes)});
  // The capture has to exist before the first lookup, or the message it checks for would be
  // missed.
  engine::Log::Capture log;
  EXPECT_EQ(table.GetTask(99), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Info, "not found 99 in maintask.json"));
  EXPECT_EQ(table.GetTaskReward(99), (std::pair<int, double>{0, 0}));
  // The mark and the reward type fall back to -1, while targets and reward fall back to 0 and
  // texts to empty.
  EXPECT_EQ(table.GetTaskMask(99), -1);
  EXPECT_EQ(table.GetTaskKey(99), "");
  EXPECT_EQ(table.GetTaskDescribe(99), "");
  EXPECT_DOUBLE_EQ(table.GetTaskTarget0(99), 0);
  EXPECT_DOUBLE_EQ(table.GetTaskTarget1(99), 0);
  EXPECT_EQ(table.GetTaskTargetID1(99), "");
  EXPECT_EQ(table.GetTaskTargetID2(99), "");
  EXPECT_EQ(table.GetTaskType(99), -1);
  EXPECT_FALSE(table.GetTaskCanShow(99));
}

TEST(DataTasks, MarkThatIsNoIntegerFailsTheBuild) {
  EXPECT_THAT(
      [&] {
        // The table is built inside the lambda, so the exception reaches the matcher instead of
        // ending the test.
        DataTasks table({Task(1, "1", MainTaskType::InComes), Task(2, "x", MainTaskType::InComes)});
      },
      ThrowsMentioning<DataError>("MainTask row 2 column Mark"));
}

TEST(DataTasks, LoadsTheChapterFileAndRegisters) {
  otherdata::UseFixtures();
  {
    DataTasks table(1);
    EXPECT_EQ(FindDataTable<DataTasks>(), &table);
    EXPECT_EQ(table.GetTaskTargetID1(1), "5") << "a number in a text column";
    EXPECT_EQ(table.GetMainTasks().at("BuilderLevel").size(), 1u);
  }
  // Clears the name, so that the null lookup below shows that a default-constructed table does not
  // register itself.
  DataTableRegistry().erase(DataTasks::ClassName);
  DataTasks empty;
  EXPECT_TRUE(empty.GetMainTasks().empty());
  EXPECT_EQ(FindDataTable<DataTasks>(), nullptr);
  EXPECT_THROW(DataTasks(2), NullReferenceException);
}
