/*
 * Finds facility rows by their Group number and hands out single columns of them. The column
 * accessors go through Require, which wraps the linear search of GetFacility and turns a missing
 * row into an exception, so they need no null check of their own. List columns stay as text in the
 * row and are parsed again on each call, so a caller that reads many entries should keep the
 * returned vector.
 */
#include "data/buildings/DataFacility.h"

#include "data/tables/CellLists.h"

DataFacility::DataFacility(int sceneID) : Facilities(LoadDatas<Facility>(sceneID)) { RegisterSelf(); }

// The first row with a matching Group wins; a later duplicate is not reached. The pointer aims
// into Facilities, so it holds only while that vector is left unchanged.
const Facility* DataFacility::GetFacility(GroupKey key) const {
  for (const auto& f : Facilities)
    if (f.Group == key.value) return &f;
  return nullptr;
}

const Facility& DataFacility::Require(GroupKey key) const {
  const Facility* f = GetFacility(key);
  if (!f) throw NullReferenceException("Facility row " + std::to_string(key.value) + " not found");
  return *f;
}

// The string accessors return references into the stored row, with the same lifetime as the row
// itself.
const std::string& DataFacility::GetFacilityName(GroupKey key) const { return Require(key).NameID; }
const std::string& DataFacility::GetFacilityDesc(GroupKey key) const { return Require(key).Description; }
const std::string& DataFacility::GetFailityIconName(GroupKey key) const { return Require(key).FacilityIcon; }
int DataFacility::GetFacilityUnlockLv(GroupKey key) const { return Require(key).UnLockLv; }
int DataFacility::GetFacilityHasNumber(GroupKey key) const { return Require(key).HasNumber; }
int DataFacility::GetFacilityInitNumber(GroupKey key) const { return Require(key).InitHasNumber; }
double DataFacility::GetFacilityInComeAdd(GroupKey key) const { return Require(key).InComeStage; }
double DataFacility::GetFacilityHonorAdd(GroupKey key) const { return Require(key).HonorAward; }
double DataFacility::GetFacilityStudyDifficulty(GroupKey key) const { return Require(key).StudyDifficulty; }
double DataFacility::GetFacilityAdvancedAddtion(GroupKey key) const { return Require(key).AdvancedAddtion; }
// Only the value 1 counts as true; 0 and 2 both give false.
bool DataFacility::GetFacilityShowInList(GroupKey key) const { return Require(key).ShowInList == 1; }
bool DataFacility::GetFailityIsLinkWithSeat(GroupKey key) const { return Require(key).IsLinkSeat == 1; }

std::vector<double> DataFacility::GetFacilityCost(GroupKey key) const {
  const Facility& f = Require(key);
  return CellLists::Doubles(f.Cost, {"Facility", f.Group, "Cost"});
}

std::vector<double> DataFacility::GetFacilityInCome(GroupKey key) const {
  const Facility& f = Require(key);
  return CellLists::Doubles(f.InCome, {"Facility", f.Group, "InCome"});
}

std::vector<double> DataFacility::GetFacilityNeedHonor(GroupKey key) const {
  const Facility& f = Require(key);
  return CellLists::Doubles(f.HonorNeed, {"Facility", f.Group, "HonorNeed"});
}

// A Cost cell with three entries gives 3, the level reached after the step from level 2.
int DataFacility::GetFacilityMaxLv(GroupKey key) const { return int(CellLists::Split(Require(key).Cost).size()); }
