/*
 * Looks up teacher rows by group and exact level, unlike a stage table where one row covers a
 * range. Require sits between GetTeacher and the column accessors and turns a missing row into a
 * data error. Identity and hiring values come from the level-0 row alone, while bonuses, building
 * level and step price come from the row of the level asked for.
 */
#include "data/buildings/DataTeacher.h"

#include "data/tables/CellLists.h"

// The rows load before the body runs, so a load that throws leaves nothing registered.
DataTeacher::DataTeacher(int chapter) : AllDataTeachers(LoadDatas<Teacher>(chapter)) { RegisterSelf(); }

DataTeacher::DataTeacher(std::vector<Teacher> rows) : AllDataTeachers(std::move(rows)) {}

std::vector<Teacher> DataTeacher::GetTheachers(GroupKey id) const {
  std::vector<Teacher> out;
  for (const auto& t : AllDataTeachers)
    if (t.Group == id.value) out.push_back(t);
  return out;
}

// The rows sorted stably by level and the first of the asked level: that is the first such row in file order.
const Teacher* DataTeacher::GetTeacher(GroupKey id, int level) const {
  // A level between two existing ones finds nothing; there is no fallback to the nearest row. The
  // result points into AllDataTeachers and lasts only while that vector is unchanged.
  for (const auto& t : AllDataTeachers)
    if (t.Group == id.value && t.Level == level) return &t;
  return nullptr;
}

const Teacher& DataTeacher::Require(int id, int level) const {
  if (const Teacher* t = GetTeacher(id, level)) return *t;
  ThrowDataError({Teacher::RecordName, id, ""}, "teacher has no row of level " + std::to_string(level));
}

// Maps a course type to a teacher group through the first matching row, so when several groups
// share a type, the earliest in file order wins.
int DataTeacher::GetTheachersGroupOnBuildId(int courseType) const {
  for (const auto& t : AllDataTeachers)
    if (t.TeacherType == courseType) return t.Group;
  ThrowDataError({Teacher::RecordName, courseType, "TeacherType"}, "no teacher serves this course type");
}

const std::string& DataTeacher::GetTeacherName(GroupKey id) const { return Require(id, 0).NameKey; }
const std::string& DataTeacher::GetTeacherDesc(GroupKey id) const { return Require(id, 0).Description; }
const std::string& DataTeacher::GetTeacherIcon(GroupKey id) const { return Require(id, 0).Icon; }
int DataTeacher::GetTeacherType(GroupKey id) const { return Require(id, 0).TeacherType; }
double DataTeacher::GetNeedHonor(GroupKey id) const { return Require(id, 0).NeedHonor; }
// Read from level 0 whatever the teacher's current level; the required building level below does
// vary by level.
int DataTeacher::GetNeedBuildUnlock(GroupKey id) const { return Require(id, 0).NeedBuilder; }
int DataTeacher::GetNeedBuildLv(GroupKey id, int level) const { return Require(id, level).NeedBuilderLv; }

std::pair<int, double> DataTeacher::GetLvUpCost(GroupKey id, int level) const {
  const Teacher& t = Require(id, level);
  CellSource where{Teacher::RecordName, t.Group, "UnlockCost"};
  auto parts = CellLists::Split(t.UnlockCost);
  // Exactly two parts are required before either is indexed: "1;500" gives code 1 and amount 500,
  // while "500" alone raises the error with the cell's text.
  if (parts.size() != 2) ThrowDataError(where, "\"" + t.UnlockCost + "\" is not \"code;amount\"");
  return {CellLists::ParseInt(parts[0], where), CellLists::ParseDouble(parts[1], where)};
}

double DataTeacher::GetInComeAddtion(GroupKey id, int level) const { return Require(id, level).InCome; }
double DataTeacher::GetSuccessOddAddtion(GroupKey id, int level) const { return Require(id, level).SuccessOdd; }
double DataTeacher::GetSpeedUpAddition(GroupKey id, int level) const { return Require(id, level).TrainingSpeedUp; }
