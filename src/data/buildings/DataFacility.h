// Facility table of a chapter: the equipment inside buildings (beds, tables, stations), bought level by level,
// with per-level price, honor and income lists.
#pragma once

#include <string>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

struct Facility {
  static constexpr const char* RecordName = "Facility";
  int Group = 0;
  std::string Name;
  std::string NameID;
  std::string Description;
  int UnLockLv = 0;
  int HasNumber = 0;
  int InitHasNumber = 0;
  double InComeStage = 0;
  std::string InCome;  // entry L: income the step from level L adds
  std::string Cost;    // entry L: price of the step from level L; the entry count is the highest level
  double HonorAward = 0;
  std::string HonorNeed;  // entry L: honor the step from level L demands
  double StudyDifficulty = 0;
  double AdvancedAddtion = 0;
  int IsLinkSeat = 0;
  int ShowInList = 0;
  std::string FacilityIcon;
  JSON_FIELDS(Group, Name, NameID, Description, UnLockLv, HasNumber, InitHasNumber, InComeStage, InCome, Cost,
              HonorAward, HonorNeed, StudyDifficulty, AdvancedAddtion, IsLinkSeat, ShowInList, FacilityIcon)
};

// GetFacility is silent; the column accessors require the row and raise NullReferenceException naming the table
// and facility. List cells are parsed strictly (DataError naming row and column).
class DataFacility : public Datas<DataFacility> {
 public:
  static constexpr const char* ClassName = "DataFacility";

  DataFacility() = default;  // empty, unregistered
  explicit DataFacility(int sceneID);

  const std::vector<Facility>& GetAllFaciltys() const { return Facilities; }

  const Facility* GetFacility(GroupKey key) const;
  const std::string& GetFacilityName(GroupKey key) const;
  const std::string& GetFacilityDesc(GroupKey key) const;
  const std::string& GetFailityIconName(GroupKey key) const;
  int GetFacilityUnlockLv(GroupKey key) const;
  int GetFacilityHasNumber(GroupKey key) const;
  int GetFacilityInitNumber(GroupKey key) const;
  double GetFacilityInComeAdd(GroupKey key) const;
  double GetFacilityHonorAdd(GroupKey key) const;
  double GetFacilityStudyDifficulty(GroupKey key) const;
  double GetFacilityAdvancedAddtion(GroupKey key) const;
  bool GetFacilityShowInList(GroupKey key) const;
  bool GetFailityIsLinkWithSeat(GroupKey key) const;
  std::vector<double> GetFacilityCost(GroupKey key) const;
  std::vector<double> GetFacilityInCome(GroupKey key) const;
  std::vector<double> GetFacilityNeedHonor(GroupKey key) const;
  // Entry count of Cost (an empty cell counts as one entry).
  int GetFacilityMaxLv(GroupKey key) const;

  std::vector<Facility> Facilities;

 private:
  const Facility& Require(GroupKey key) const;
};
