// Staff table of a chapter: the staff types at the desks of the base buildings, one row per level stage
// (service time, queue size, level price and honor gate).
#pragma once

#include <string>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

struct Staff {
  static constexpr const char* RecordName = "Staff";
  int Group = 0;
  std::string Name;
  std::string NameKey;
  double UsingTime = 0;
  double UsingTimeAddtion = 0;
  int MaxLv = 0;
  int LvStage = 0;  // top level of this stage
  double LvUpCost = 0;
  double LvUpAttrY = 0;
  double LvUpAttrZ = 0;
  double NeedHonor = 0;
  int QueueNumberMax = 0;
  std::string Notes;
  JSON_FIELDS(Group, Name, NameKey, UsingTime, UsingTimeAddtion, MaxLv, LvStage, LvUpCost, LvUpAttrY, LvUpAttrZ,
              NeedHonor, QueueNumberMax, Notes)
};

// The stage row of a level L is the type's first row, by LvStage ascending (file order among equals), whose
// LvStage is at least L. Accessors other than GetStaffs/GetStaff require it and raise DataError without it.
class DataStaff : public Datas<DataStaff> {
 public:
  static constexpr const char* ClassName = "DataStaff";

  DataStaff() = default;  // empty, unregistered
  explicit DataStaff(int chapter);
  explicit DataStaff(std::vector<Staff> rows);  // given rows, unregistered (tests, tools)

  std::vector<Staff> GetStaffs(GroupKey type) const;
  // Stage row of the level; null (no log) when every LvStage is below it.
  const Staff* GetStaff(GroupKey type, int level) const;
  int StaffMaxLevel(GroupKey type) const;
  const std::string& StaffName(GroupKey type) const;
  double StaffBaseServerTime(GroupKey type, int level) const;
  double StaffServerTimeAddtion(GroupKey type, int level) const;
  double StaffServerTime(GroupKey type, int level) const;
  int StaffQueueNumMax(GroupKey type, int level) const;
  int StaffCurrentMaxLv(GroupKey type, int level) const;
  // Gold price of the step from the current level to the next.
  double StaffLvUpCost(GroupKey type, int level) const;
  // Honor needed to reach `level` (pass the next level); only stage tops are gated.
  double LvUpNeedHonor(GroupKey type, int level) const;

  std::vector<Staff> AllDataStaffs;

 private:
  const Staff& RequireStage(int type, int level) const;
};
