/*
 * Answers questions about staff by scanning a flat, unindexed list of stage rows. GetStaff picks
 * the row whose stage covers a level, RequireStage turns a miss into a data error, and the
 * accessors read a column of that row or compute a time or price from it.
 */
#include "data/buildings/DataStaff.h"

#include <algorithm>

#include "data/tables/CellLists.h"

DataStaff::DataStaff(int chapter) : AllDataStaffs(LoadDatas<Staff>(chapter)) { RegisterSelf(); }

DataStaff::DataStaff(std::vector<Staff> rows) : AllDataStaffs(std::move(rows)) {}

std::vector<Staff> DataStaff::GetStaffs(GroupKey type) const {
  std::vector<Staff> out;
  for (const auto& s : AllDataStaffs)
    if (s.Group == type.value) out.push_back(s);
  return out;
}

// Smallest LvStage reaching the level; the first in file order among equal stages.
const Staff* DataStaff::GetStaff(GroupKey type, int level) const {
  const Staff* best = nullptr;
  // One pass works for rows in any order: with stages 10, 20 and 30, level 10 gives the 10 row,
  // level 11 the 20 row and level 31 null. The pointer goes into AllDataStaffs, so changing that
  // vector can invalidate it.
  for (const auto& s : AllDataStaffs)
    if (s.Group == type.value && s.LvStage >= level && (!best || s.LvStage < best->LvStage)) best = &s;
  return best;
}

const Staff& DataStaff::RequireStage(int type, int level) const {
  if (const Staff* s = GetStaff(type, level)) return *s;
  ThrowDataError({Staff::RecordName, type, "LvStage"}, "no stage reaches level " + std::to_string(level));
}

int DataStaff::StaffMaxLevel(GroupKey type) const { return RequireStage(type, 1).MaxLv; }
const std::string& DataStaff::StaffName(GroupKey type) const { return RequireStage(type, 1).NameKey; }
double DataStaff::StaffBaseServerTime(GroupKey type, int level) const { return RequireStage(type, level).UsingTime; }
double DataStaff::StaffServerTimeAddtion(GroupKey type, int level) const {
  return RequireStage(type, level).UsingTimeAddtion;
}
double DataStaff::StaffServerTime(GroupKey type, int level) const {
  const Staff& s = RequireStage(type, level);
  // The reduction counts levels from 1, not from the start of the stage: 10 with an addition of
  // 0.1 gives 9 at level 11.
  return s.UsingTime - s.UsingTimeAddtion * (level - 1);
}
int DataStaff::StaffQueueNumMax(GroupKey type, int level) const { return RequireStage(type, level).QueueNumberMax; }
int DataStaff::StaffCurrentMaxLv(GroupKey type, int level) const { return RequireStage(type, level).LvStage; }

double DataStaff::StaffLvUpCost(GroupKey type, int level) const {
  const int maxLv = StaffMaxLevel(type);
  // Leaving a stage top is priced by the next stage's row (stages are ten levels apart).
  const int priced = level % 10 != 0 ? level : level + 1;
  // The cap keeps the top level on its own row, as no stage lies above it.
  const Staff& row = RequireStage(type, std::min(maxLv, priced));
  const long long rows = (long long)GetStaffs(type).size();
  // rows is at least 1 here, because StaffMaxLevel has already thrown for a type without rows.
  const long long perStage = maxLv / rows;
  if (perStage <= 0)
    ThrowDataError({Staff::RecordName, type.value, "MaxLv"},
                   "MaxLv " + std::to_string(maxLv) + " is below the row count " + std::to_string(rows));
  // k counts the steps taken inside the stage. With MaxLv 50 and 5 rows, level 3 gives 2, level 13
  // gives 3 and level 10 gives 0, so level 10 costs just the next row's LvUpCost. For k = 3 the
  // sum below is LvUpCost + 3 x LvUpAttrY + 3 x LvUpAttrZ.
  const double k = level < perStage ? level - 1 : double(level % perStage);
  return row.LvUpCost + (row.LvUpAttrZ * (k * (k - 1)) * 0.5 + row.LvUpAttrY * k);
}

double DataStaff::LvUpNeedHonor(GroupKey type, int level) const {
  // Levels past the maximum are judged as the maximum, so the lookup still finds its row.
  const int l = std::min(level, StaffMaxLevel(type));
  const Staff& row = RequireStage(type, l);
  return l == row.LvStage ? row.NeedHonor : 0;
}
