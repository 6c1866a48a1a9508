// Building table of a chapter: the buildings, their level stages with the income, price and honor rules, the
// seats, service times and skills of function buildings, staff desks, advancement halls and their options,
// and the levels of the producing and rally buildings.
//
// Lookups take the building as a GroupKey (3, 3.0 and "3" name the same building), search their list afresh
// and hand out the shared rows (null = none). Accessors that read a column of a missing row raise
// NullReferenceException naming the table and the group; content that breaks a rule the formulas rely on
// (a list too short, more stages than levels) raises DataError naming the table and the row.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

enum class BuildType {
  NormalBuild = 0,
  ClassRoom = 1,
  LevelUpRoom = 2,
  Battlefield = 3,
  Dormitory = 4,
  DormitoryReg = 5,
  DiningDall = 6,
  Tavern = 7,
  Office = 8,
  SoliderSoul = 9,
  Runes = 10,
};

enum class AdvanceModelType { ADDEXP = 1, USETIME = 2, PEOPLENUMBER = 3 };

struct Builder {
  static constexpr const char* RecordName = "Builder";
  int Group = 0;
  std::string Name;
  std::string NameID;
  std::string Description;
  std::string ShotDescription;
  int MaxLevel = 0;
  int DefaultStatus = 0;  // 1 = stands when the chapter starts
  int NeedPoint = 0;
  double BuildCost = 0;
  std::string Facility;           // "id;id"
  std::string InitFacilityAndLv;  // "id,lv;id,lv"
  std::string UnlockFacilityLv;   // "id,lv;id,lv"
  int BuildType = 0;
  double IncomAddation = 0;
  std::string FuncBuildType;  // integer text, "" = 0
  int HonorAward = 0;
  std::string BuildLangKey;
  std::string ExpandCost;  // "type,amount": the tavern's bag expansion; "" = none offered
  JSON_FIELDS(Group, Name, NameID, Description, ShotDescription, MaxLevel, DefaultStatus, NeedPoint, BuildCost,
              Facility, InitFacilityAndLv, UnlockFacilityLv, BuildType, IncomAddation, FuncBuildType, HonorAward,
              BuildLangKey, ExpandCost)
};

// One staff desk (space) of a building; a building's rows in file order are spaces 0, 1, 2 ...
struct BaseBuilder {
  static constexpr const char* RecordName = "BaseBuilder";
  std::string Name;
  int BuildGroup = 0;
  int HasSpace = 0;
  int InitSpace = 0;
  double NeedHonor = 0;
  double UnLockCost = 0;
  int StaffGroup = 0;
  double InitIncome = 0;
  std::string LinkBuilder;
  JSON_FIELDS(Name, BuildGroup, HasSpace, InitSpace, NeedHonor, UnLockCost, StaffGroup, InitIncome, LinkBuilder)
};

// One level stage of a function building; LvStage is the stage's top level.
struct FuncBuilderInfo {
  static constexpr const char* RecordName = "FuncBuilderInfo";
  std::string Name;
  int BuildGroup = 0;
  int LvStage = 0;
  std::string LvUPCost;  // "a;b": base price and price per level; "" = free
  double UpgradeCost = 0;
  double HonorAward = 0;
  double InComeStage = 0;
  double RevenueGrowth = 0;
  double NeedHonor = 0;
  double InComeLvMax = 0;
  JSON_FIELDS(Name, BuildGroup, LvStage, LvUPCost, UpgradeCost, HonorAward, InComeStage, RevenueGrowth, NeedHonor,
              InComeLvMax)
};

// One purchasable seat; a building's rows in file order are seats 1, 2, 3 ...
struct FuncBuilderSeat {
  static constexpr const char* RecordName = "FuncBuilderSeat";
  std::string Name;
  int BuildGroup = 0;
  int SeatNumber = 0;
  int InitSeatNumber = 0;  // read from the first row only
  double UnLockSeatCost = 0;
  double SeatHonorAward = 0;
  JSON_FIELDS(Name, BuildGroup, SeatNumber, InitSeatNumber, UnLockSeatCost, SeatHonorAward)
};

// One stage of service-time levels; UsingTimeStage is the stage's top level.
struct FuncBuilderServerTime {
  static constexpr const char* RecordName = "FuncBuilderServerTime";
  std::string Name;
  int BuildGroup = 0;
  int UsingTimeLvMax = 0;
  int UsingTimeStage = 0;
  double AttrX = 0;
  double AttrY = 0;
  double AttrZ = 0;
  double BaseUsingTime = 0;
  double UsingTimeAddtion = 0;
  std::string HonorAward;  // "lv,honor;lv,honor"
  JSON_FIELDS(Name, BuildGroup, UsingTimeLvMax, UsingTimeStage, AttrX, AttrY, AttrZ, BaseUsingTime, UsingTimeAddtion,
              HonorAward)
};

// One skill of a training room; the building's last row in file order is its special skill.
struct FuncBuilderAttributes {
  static constexpr const char* RecordName = "FuncBuilderAttributes";
  int Group = 0;
  int Index = 0;
  int BuildGroup = 0;
  std::string Name;
  std::string NameID;
  std::string Description;
  std::string UnlockCost;  // "type,amount"
  int UnlockLv = 0;
  double AdvancedAddtion = 0;
  double AdvancedType = 0;
  double InComeAddtion = 0;
  std::string Icon;
  JSON_FIELDS(Group, Index, BuildGroup, Name, NameID, Description, UnlockCost, UnlockLv, AdvancedAddtion, AdvancedType,
              InComeAddtion, Icon)
};

struct AdvancedBuilder {
  static constexpr const char* RecordName = "AdvancedBuilder";
  int BuildGroup = 0;
  std::string AdvancedModel;  // option ids "id;id"; may be empty
  double AdvancedRate = 0;
  std::string AdvancedBuildGroup;
  std::string SoldierGroup;
  std::string AllSolder;
  JSON_FIELDS(BuildGroup, AdvancedModel, AdvancedRate, AdvancedBuildGroup, SoldierGroup, AllSolder)
};

struct AdvancedModel {
  static constexpr const char* RecordName = "AdvancedModel";
  int Group = 0;
  std::string Name;
  std::string NameKey;
  std::string Description;
  int AdvancedModelType = 0;
  int AdvancedMaxNum = 0;
  std::string AdvancedCost;  // entry L - 1: price of the level after L
  std::string AdvancedNeedHonor;
  int AdvancedTimeMax = 0;
  double AdvancedBaseTime = 0;
  double AdvancedTimeAddtion = 0;
  double AdvancedTimeBaseCost = 0;
  int AdvancedExpMax = 0;
  int AdvancedBaseExp = 0;
  int AdvancedExpAddtion = 0;
  double AdvancedExpBaseCost = 0;
  double AdvancedSuccesBase = 0;
  double AdvancedSuccesAddtion = 0;
  std::string Icon;
  JSON_FIELDS(Group, Name, NameKey, Description, AdvancedModelType, AdvancedMaxNum, AdvancedCost, AdvancedNeedHonor,
              AdvancedTimeMax, AdvancedBaseTime, AdvancedTimeAddtion, AdvancedTimeBaseCost, AdvancedExpMax,
              AdvancedBaseExp, AdvancedExpAddtion, AdvancedExpBaseCost, AdvancedSuccesBase, AdvancedSuccesAddtion, Icon)
};

// One level of a producing building (fountain 28, magic tree 27).
struct SpecialBuild {
  static constexpr const char* RecordName = "SpecialBuild";
  int BuildGroup = 0;
  int Level = 0;
  double CostNum = 0;
  int CurrencyType = 0;
  double GetNumber = 0;
  int GetNumberType = 0;
  double MaxNumber = 0;
  int TimeInterval = 0;
  double NeedHonors = 0;
  JSON_FIELDS(BuildGroup, Level, CostNum, CurrencyType, GetNumber, GetNumberType, MaxNumber, TimeInterval, NeedHonors)
};

// One level of the rally building.
struct RallyBuild {
  static constexpr const char* RecordName = "RallyBuild";
  int BuildGroup = 0;
  int Level = 0;
  double CostNum = 0;
  int CurrencyType = 0;
  int HasSoliderNum = 0;
  int CanFightNum = 0;
  int CDTime = 0;
  int UseBuildResIndex = 0;
  JSON_FIELDS(BuildGroup, Level, CostNum, CurrencyType, HasSoliderNum, CanFightNum, CDTime, UseBuildResIndex)
};

class DataBuilder : public Datas<DataBuilder> {
 public:
  static constexpr const char* ClassName = "DataBuilder";
  // An honor gate that no player reaches: the answer for a special-building level without a row.
  static constexpr double kUnreachableHonor = 2147483647.0;

  DataBuilder() = default;  // empty, unregistered
  explicit DataBuilder(int sceneID);

  // Mirrors the game manager's debug switch: the missing-desk warning is written only while it is on.
  static inline bool ShowDebug = false;
  // Text of a language key in the current language; the text service installs it. Unset: the key itself.
  static void SetTextSource(std::function<std::string(std::string_view key)> source);

  // ---- whole lists
  const std::vector<Builder>& GetAllBuilder() const { return AllBuilders; }
  const std::vector<BaseBuilder>& GetAllBaseBuilder() const { return AllBaseBuilders; }
  const std::vector<FuncBuilderInfo>& GetAllFuncBuilderInfos() const { return AllFuncBuilderInfos; }
  const std::vector<FuncBuilderSeat>& GetAllFuncBuilderSeats() const { return AllFuncBuilderSeats; }
  const std::vector<FuncBuilderServerTime>& GetAllFuncBuilderServerTimes() const { return AllFuncBuilderServerTimes; }
  const std::vector<FuncBuilderAttributes>& GetAllFuncBuilderAttributess() const { return AllFuncBuilderAttributess; }
  const std::vector<AdvancedBuilder>& GetAllAdvancedBuilders() const { return AllAdvancedBuilders; }
  const std::vector<AdvancedModel>& GetAllAdvancedModels() const { return AllAdvancedModels; }
  const std::vector<SpecialBuild>& GetAllSpecialBuilds() const { return AllSpecialBuilds; }
  const std::vector<RallyBuild>& GetAllRallyBuilds() const { return AllRallyBuilds; }

  // ---- buildings
  // Warns "{0} has not found in builder.json" when absent.
  const Builder* GetBuilder(GroupKey key) const;
  const std::string& BuilderName(GroupKey key) const;
  const std::string& BuilderDesc(GroupKey key) const;
  const std::string& BuilderShotDesc(GroupKey key) const;
  int BuilderMaxLv(GroupKey key) const;
  int BuilderNeedHonor(GroupKey key) const;
  double BuilderBuildCost(GroupKey key) const;
  BuildType BuilderType(GroupKey key) const;
  double BuilderIncomAddation(GroupKey key) const;
  double BuilderHonorAward(GroupKey key) const;
  bool BuilderInitBuilded(GroupKey key) const;
  int FuncBuildType(GroupKey key) const;  // 0 for an empty cell
  std::string GetBuilderTips(GroupKey key) const;
  // Facility ids in cell order; none for an empty cell.
  std::optional<std::vector<int>> BuilderHasFacility(GroupKey key) const;
  std::optional<std::vector<int>> BuilderFacilityInitBuilded(GroupKey key) const;
  // Building level at which a facility unlocks; 0 when the cell names no such facility.
  int BuilderFacilityUnlockLv(GroupKey key, int facilityGroup) const;
  // (currency code, amount) of the bag expansion; none for an empty cell.
  std::optional<std::pair<int, double>> BuilderExpandCost(GroupKey key) const;

  // ---- level stages
  // The stage a level reads: the lowest stage whose top lies above the level (at or above it at MaxLevel).
  // Warns "not found {0} in FuncBuilderInfo.json" for a building without stages and again when none fits.
  const FuncBuilderInfo* GetFunBuilderInfo(GroupKey key, int level) const;
  std::vector<const FuncBuilderInfo*> FuncBuilderInfos(GroupKey key) const;  // file order
  double FuncBuilderInCome(GroupKey key, int level) const;
  double FuncBuilderLvUpCost(GroupKey key, int level) const;  // price from level to level + 1
  // Honor that the upgrade from `level` demands: the stage's NeedHonor when that upgrade reaches the stage's top.
  double FuncBuilderNeedHonor(GroupKey key, int level) const;
  // Honor granted on reaching `level`: the stage's HonorAward when `level` is the stage's top.
  double FuncBuildHonorAward(GroupKey key, int level) const;
  int FuncBuilderInfoCurrentMaxLv(GroupKey key, int level) const;
  double FuncBuilderUpgradeCost(GroupKey key, int level) const;
  int FuncBuilderInfoCurrentMaxLvIdx(GroupKey key, int level) const;  // -1 when none

  // ---- seats (1-based; 0 reads as seat 1)
  const FuncBuilderSeat* GetFunBuilderSeat(GroupKey key, int seatIdx) const;
  std::vector<const FuncBuilderSeat*> GetFunBuilderSeats(GroupKey key) const;
  int FuncBuilderSeatNumber(GroupKey key) const;
  int FuncBuilderInitSeatNumber(GroupKey key) const;
  double FuncBuilderSeatCost(GroupKey key, int seatIdx) const;
  double FuncBuilderSeatHonorAward(GroupKey key, int seatIdx) const;

  // ---- service times (levels count from 1 across all stages)
  const FuncBuilderServerTime* GetFuncBuilderServerTime(GroupKey key, int level) const;  // silent
  std::vector<const FuncBuilderServerTime*> FuncBuilderServerTimes(GroupKey key) const;
  double FuncBuilderBaseUsingTime(GroupKey key, int level) const;
  double FuncBuilderUsingTimeAddtion(GroupKey key, int level) const;
  int FuncBuilderUsingTimeMaxLv(GroupKey key, int level) const;
  // Seconds of one service; a duration that is not above 0 raises DataError (rates divide by it).
  double FuncBuilderUsingTime(GroupKey key, int level) const;
  double FuncBuilderUsingTimeCost(GroupKey key, int level) const;
  double FuncBuilderUsingTimeHonorAward(GroupKey key, int level) const;
  int FuncBuilderServerTimeCurrentMaxLvIdx(GroupKey key, int level) const;

  // ---- skills
  const FuncBuilderAttributes* GetFuncBuilderAttributes(GroupKey key, int idx) const;  // silent
  const std::string& GetFuncBuilderAttributesName(GroupKey key, int idx) const;
  const std::string& GetFuncBuilderAttributesDescription(GroupKey key, int idx) const;
  const std::string& GetFuncBuilderAttributesIcon(GroupKey key, int idx) const;
  int GetFuncBuilderAttributesUnlockLevel(GroupKey key, int idx) const;
  double GetFuncBuilderAttributesAdvancedAddtion(GroupKey key, int idx) const;
  double GetFuncBuilderAttributesInComeAddtion(GroupKey key, int idx) const;
  std::pair<int, double> GetFuncBuilderAttributesUnlockCost(GroupKey key, int idx) const;
  std::vector<const FuncBuilderAttributes*> GetFuncBuilderAttributesOnBuild(GroupKey key) const;
  int GetFuncBuilderSpecialAttributes(GroupKey key) const;

  // ---- staff desks (0-based)
  std::vector<const BaseBuilder*> GetBaseBuilders(GroupKey key) const;
  const BaseBuilder* GetBaseBuilder(GroupKey key, int spaceIdx) const;
  int BaseBuilderHasSpace(GroupKey key) const;
  int BaseBuilderInitSpace(GroupKey key) const;
  std::vector<int> BaseBuilderLinkBuilder(GroupKey key) const;
  // Fee of one service: desk 0's InitIncome x (1 + rune 1 / 100 + online package bonus + advert boost).
  double BaseBuilderInitIncome(GroupKey key) const;
  double BaseBuilderNeedCost(GroupKey key, int station) const;
  double BaseBuilderNeedHonor(GroupKey key, int station) const;
  int BaseBuilderStaffGroup(GroupKey key, int station) const;  // -1 when absent

  // ---- advancement
  const AdvancedBuilder* GetAdvancedBuilder(GroupKey key) const;  // silent
  std::vector<const AdvancedBuilder*> GetAdvancedBuilders(GroupKey key) const;
  std::optional<std::vector<int>> BuilderHasAdvancedModel(GroupKey key) const;
  std::vector<std::string> BuilderAdvancedSolderGroup(GroupKey key) const;
  std::vector<std::string> BuilderAdvancedAllSolder(GroupKey key) const;
  std::vector<std::string> BuilderAdvancedBuildGroup(GroupKey key) const;
  double BuilderAdvancedBaseRate(GroupKey key) const;
  // A text that is no integer yields none without a log (unlike every other lookup).
  const AdvancedModel* GetAdvanceModel(int key) const;
  const AdvancedModel* GetAdvanceModel(double key) const;
  const AdvancedModel* GetAdvanceModel(std::string_view key) const;
  const AdvancedModel* GetAdvanceModel(const char* key) const { return GetAdvanceModel(std::string_view(key)); }
  const AdvancedModel* GetAdvanceModel(const std::string& key) const { return GetAdvanceModel(std::string_view(key)); }
  const std::string& GetAdvancedModelName(GroupKey key) const;
  const std::string& GetAdvancedModelDescription(GroupKey key) const;
  const std::string& GetAdvancedModelIcon(GroupKey key) const;
  AdvanceModelType GetAdvancedModelType(GroupKey key) const;
  int GetAdvancedModelMaxLv(GroupKey key) const;
  double GetAdvancedModelBaseTime(GroupKey key) const;
  double GetAdvancedModelTimeAddtion(GroupKey key) const;
  int GetAdvancedModelBaseExp(GroupKey key) const;
  int GetAdvancedModelExpAddtion(GroupKey key) const;
  double GetAdvancedModelTimeBaseCost(GroupKey key) const;
  double GetAdvancedModelExpBaseCost(GroupKey key) const;
  double GetAdvancedModelSuccesBase(GroupKey key) const;
  double GetAdvancedModelSuccesAddtion(GroupKey key) const;
  std::vector<double> GetAdvancedModelLvUpCost(GroupKey key) const;
  int GetAdvanceModelExp(GroupKey key, int level) const;

  // ---- special buildings (level = the building's level)
  const SpecialBuild* GetSpecialBuild(GroupKey key, int level) const;  // warns "{0} not found on SpecialBuild.json"
  std::vector<const SpecialBuild*> GetSpecialBuilds(GroupKey key) const;
  std::pair<int, double> SpecialBuildCostNum(GroupKey key, int level) const;  // (0, 0) when absent
  double SpecialBuildGetNumber(GroupKey key, int level) const;                // fountain 28 adds rune 4
  double SpecialBuildGetNumberMax(GroupKey key, int level) const;
  double SpecialBuildLvUpNeedHonor(GroupKey key, int level) const;  // kUnreachableHonor when absent
  int SpecialBuildTimeInterval(GroupKey key, int level) const;      // 2147483647 when absent

  // ---- rally building
  const RallyBuild* GetRallyBuild(GroupKey key, int level) const;  // info "{0} not found in RallyBuild.json"
  std::vector<const RallyBuild*> GetRallyBuildsByGroup(GroupKey key) const;
  std::pair<int, double> RallyBuildCostNum(GroupKey key, int level) const;
  int RallyBuildHasSoliderNum(GroupKey key, int level) const;
  int RallyBuildCanFilghtSoliderNum(GroupKey key, int level) const;
  int RallyBuildCanFilghtCDTime(GroupKey key, int level) const;

  // Row lists in load order, filled once by the loading constructor.
  std::vector<Builder> AllBuilders;
  std::vector<BaseBuilder> AllBaseBuilders;
  std::vector<FuncBuilderInfo> AllFuncBuilderInfos;
  std::vector<FuncBuilderSeat> AllFuncBuilderSeats;
  std::vector<FuncBuilderServerTime> AllFuncBuilderServerTimes;
  std::vector<FuncBuilderAttributes> AllFuncBuilderAttributess;
  std::vector<AdvancedBuilder> AllAdvancedBuilders;
  std::vector<AdvancedModel> AllAdvancedModels;
  std::vector<SpecialBuild> AllSpecialBuilds;
  std::vector<RallyBuild> AllRallyBuilds;

 private:
  const Builder& RequireBuilder(GroupKey key) const;
  const FuncBuilderInfo& RequireStage(GroupKey key, int level) const;
  const FuncBuilderServerTime& RequireServerTime(GroupKey key, int level) const;
  const FuncBuilderAttributes& RequireAttributes(GroupKey key, int idx) const;
  const AdvancedBuilder& RequireAdvancedBuilder(GroupKey key) const;
  const AdvancedModel& RequireAdvanceModel(GroupKey key) const;
  const RallyBuild& RequireRallyBuild(GroupKey key, int level) const;
};
