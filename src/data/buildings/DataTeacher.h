// Teacher table of a chapter: one row per teacher level (level 0 = not hired), with hiring needs, step prices
// and the bonuses a teacher adds to the buildings of its course type.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

// Course type of a function building and of the teacher serving it.
enum class TeacherType {
  Fencing = 0,
  Shield = 1,
  MonsterBatter = 2,
  Runes = 3,
  Bow = 4,
  MonsterStudy = 5,
  Sword = 6,
  Olympiad = 7
};

struct Teacher {
  static constexpr const char* RecordName = "Teacher";
  int Group = 0;
  int Level = 0;
  std::string Name;
  std::string NameKey;
  std::string Description;
  std::string UnlockCost;  // "code;amount": price of the step from this level to the next
  double NeedHonor = 0;
  int NeedBuilder = 0;
  int NeedBuilderLv = 0;
  double InCome = 0;
  double SuccessOdd = 0;
  int TrainingSpeedUp = 0;
  int TeacherType = 0;
  std::string Icon;
  JSON_FIELDS(Group, Level, Name, NameKey, Description, UnlockCost, NeedHonor, NeedBuilder, NeedBuilderLv, InCome,
              SuccessOdd, TrainingSpeedUp, TeacherType, Icon)
};

// Accessors that read a column require their row (the level-0 row for identity and hiring, the asked level's
// row otherwise) and raise DataError naming the table, teacher and level when it is missing.
class DataTeacher : public Datas<DataTeacher> {
 public:
  static constexpr const char* ClassName = "DataTeacher";

  DataTeacher() = default;  // empty, unregistered
  explicit DataTeacher(int chapter);
  explicit DataTeacher(std::vector<Teacher> rows);  // given rows, unregistered (tests, tools)

  const std::vector<Teacher>& GetAllTeachers() const { return AllDataTeachers; }

  std::vector<Teacher> GetTheachers(GroupKey id) const;
  // First row of that level in file order; null when none (no log).
  const Teacher* GetTeacher(GroupKey id, int level) const;
  int GetTheachersGroupOnBuildId(int courseType) const;
  const std::string& GetTeacherName(GroupKey id) const;
  const std::string& GetTeacherDesc(GroupKey id) const;
  const std::string& GetTeacherIcon(GroupKey id) const;
  int GetTeacherType(GroupKey id) const;
  double GetNeedHonor(GroupKey id) const;
  int GetNeedBuildUnlock(GroupKey id) const;
  int GetNeedBuildLv(GroupKey id, int level) const;
  // (currency code, amount) of the step from `level` to the next.
  std::pair<int, double> GetLvUpCost(GroupKey id, int level) const;
  double GetInComeAddtion(GroupKey id, int level) const;
  double GetSuccessOddAddtion(GroupKey id, int level) const;
  double GetSpeedUpAddition(GroupKey id, int level) const;

  std::vector<Teacher> AllDataTeachers;

 private:
  const Teacher& Require(int id, int level) const;
};
