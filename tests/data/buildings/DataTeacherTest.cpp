/*
 * Checks the teacher table, which holds a row per teacher and level, found by both values and not
 * by position in the file. Name, icon and hiring conditions come from the level 0 row, while
 * income, odds and prices come from the row of the level asked for. The first tests read the JSON
 * text below; the last ones load chapter files and check the registry and the error for a missing
 * file.
 */
#include "data/buildings/DataTeacher.h"

#include <gtest/gtest.h>

#include "tests/support/ThrowsMentioning.h"

namespace {

// Teacher 1 written out of level order (2, 0, 1); teacher 2 and 3 both serve course type 4.
const char* kTeachers = R"([
  {"Group": 1, "Level": 2, "UnlockCost": "1;500", "NeedBuilderLv": 20, "InCome": 30, "SuccessOdd": 6,
   "TrainingSpeedUp": 15, "TeacherType": 0},
  {"Group": 1, "Level": 0, "NameKey": "key_t1", "Description": "key_t1d", "Icon": "teacher_1",
   "UnlockCost": "0;1000.5", "NeedHonor": 40, "NeedBuilder": 5, "NeedBuilderLv": 1, "InCome": 0, "TeacherType": 0},
  {"Group": 1, "Level": 1, "UnlockCost": "1;200", "NeedBuilder": 5, "NeedBuilderLv": 10, "InCome": 10,
   "SuccessOdd": 2, "TrainingSpeedUp": 5, "TeacherType": 0},
  {"Group": 2, "Level": 0, "UnlockCost": "0", "TeacherType": 4},
  {"Group": 3, "Level": 0, "UnlockCost": "0;x", "TeacherType": 4}
])";

DataTeacher Table() { return DataTeacher(engine::json::parseTable<Teacher>(kTeachers, "Teacher")); }

// The rows are written as 2, 0, 1, so using the level as an index would fail here. GetTheachers
// keeps the file order and does not sort.
TEST(DataTeacher, FindsEveryLevelWhateverTheFileOrder) {
  auto t = Table();
  for (int level : {0, 1, 2}) {
    const Teacher* row = t.GetTeacher(1, level);
    ASSERT_NE(row, nullptr) << level;
    EXPECT_EQ(row->Level, level);
  }
  EXPECT_EQ(t.GetTeacher(1, 3), nullptr);
  auto all = t.GetTheachers(1);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].Level, 2);
  EXPECT_EQ(all[1].Level, 0);
  EXPECT_EQ(all[2].Level, 1);
}

TEST(DataTeacher, KeyAsIntRealOrText) {
  auto t = Table();
  EXPECT_EQ(t.GetTeacherName(1), "key_t1");
  EXPECT_EQ(t.GetTeacherName(1.0), "key_t1");
  EXPECT_EQ(t.GetTeacherName("1"), "key_t1");
  // Text that is not a number fails while the key is converted, before a row is looked for, hence
  // invalid_argument and not DataError.
  EXPECT_THROW(t.GetTeacherName("one"), std::invalid_argument);
}

// The level 1 and 2 rows of teacher 1 leave name, description and icon out, so reading the wrong
// row would show up as an empty text.
TEST(DataTeacher, IdentityAndHiringComeFromTheLevelZeroRow) {
  auto t = Table();
  EXPECT_EQ(t.GetTeacherDesc(1), "key_t1d");
  EXPECT_EQ(t.GetTeacherIcon(1), "teacher_1");
  EXPECT_EQ(t.GetNeedHonor(1), 40);
  EXPECT_EQ(t.GetNeedBuildUnlock(1), 5);
  EXPECT_EQ(t.GetTeacherType(2), 4);
}

TEST(DataTeacher, StepValuesComeFromTheAskedLevelsRow) {
  auto t = Table();
  EXPECT_EQ(t.GetNeedBuildLv(1, 1), 10);  // the level-1 row, not the level-2 row
  EXPECT_EQ(t.GetNeedBuildLv(1, 2), 20);
  // The cell "0;1000.5" is split into a whole number and a real amount, so the fraction has to
  // survive.
  EXPECT_EQ(t.GetLvUpCost(1, 0), (std::pair<int, double>{0, 1000.5}));  // hiring price
  EXPECT_EQ(t.GetLvUpCost(1, 2), (std::pair<int, double>{1, 500}));     // top level: shown, never charged
  EXPECT_EQ(t.GetInComeAddtion(1, 0), 0);
  EXPECT_EQ(t.GetInComeAddtion(1, 1), 10);
  EXPECT_EQ(t.GetSuccessOddAddtion(1, 2), 6);
  EXPECT_EQ(t.GetSpeedUpAddition(1, 1), 5.0);
}

// Teachers 2 and 3 share type 4, and the one written first wins; reordering the rows changes the
// answer. A type without a teacher is an error, not a zero.
TEST(DataTeacher, CourseTypeGivesTheFirstTeacherInFileOrder) {
  auto t = Table();
  EXPECT_EQ(t.GetTheachersGroupOnBuildId(4), 2);
  EXPECT_EQ(t.GetTheachersGroupOnBuildId(0), 1);
  EXPECT_THROW(t.GetTheachersGroupOnBuildId(7), DataError);
}

TEST(DataTeacher, MissingRowsAndBadPricesAreDataErrors) {
  auto t = Table();
  EXPECT_THROW(t.GetInComeAddtion(1, 5), DataError);
  EXPECT_THROW(t.GetTeacherName(9), DataError);
  EXPECT_THROW(t.GetLvUpCost(2, 0), DataError);  // one part only
  // Teacher 2 lacks the second part of the price; teacher 3 has it, but "x" is not a number. Both
  // end as DataError, and the message must lead to the cell.
  EXPECT_THAT([&] { t.GetLvUpCost(3, 0); }, ThrowsMentioning<DataError>("Teacher row 3 column UnlockCost"));
}

TEST(DataTeacher, DefaultTableIsEmptyAndUnregistered) {
  // The registry outlives a single test, so any earlier entry is removed first; otherwise the null
  // below would not show that the default constructor leaves the registry alone.
  DataTableRegistry().erase(DataTeacher::ClassName);
  DataTeacher t;
  EXPECT_TRUE(t.GetAllTeachers().empty());
  EXPECT_EQ(FindDataTable<DataTeacher>(), nullptr);
}

}  // namespace

#include "tests/data/ServiceTablesFixture.h"

namespace {

TEST(DataTeacher, LoadsTheChaptersOwnFileAndRegisters) {
  ServiceResources res;
  DataTeacher one(1);
  EXPECT_EQ(FindDataTable<DataTeacher>(), &one);
  EXPECT_EQ(one.GetTeacherName(1), "key_c1_teacher");
  DataTeacher two(2);
  EXPECT_EQ(FindDataTable<DataTeacher>(), &two);  // a later load replaces the entry
  EXPECT_EQ(two.GetTeacherName(1), "key_c2_teacher");
}

TEST(DataTeacher, MissingChapterFileNamesThePath) {
  ServiceResources res;
  // ThrowsMessage compares the whole text, so the path and the wording are both fixed by this
  // test.
  EXPECT_THAT([&] { DataTeacher t(3); },
              testing::ThrowsMessage<NullReferenceException>("Datas/DataChapter_3/Teacher not found"));
}

}  // namespace
