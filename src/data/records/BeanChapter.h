// The chapter save record (key "BeanChapter" + chapter number): buildings, facilities, staff desks, teachers, runes,
// main-quest tasks, adventures, the recruitment office and the chapter's four currencies, with every read and
// change the rest of the game makes of them.
//
// Every operation looks up the entry of the chapter being played (CurrentSceneSource) afresh. Group arguments are
// GroupKeys (3, 3.0 and "3" name the same record; a text that is no number raises std::invalid_argument) and match
// the first record of the list whose group equals them. Records handed out are the stored ones; a pointer to a
// main task or an adventure holds until its list grows (a task asked for the first time, an adventure added).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/economy/ChapterRunes.h"
#include "data/records/AdventureAttr.h"
#include "data/records/Beans.h"
#include "data/tables/DataAdventure.h"
#include "data/tables/GroupKey.h"
#include "engine/values/DateTime.h"

struct MainTaskAttr {
  int TaskGroup = 0;
  int TaskType = 0;  // the task row's RewardType, -1 without a row; stored, never read
  bool IsFinish = false;
  bool IsGetReward = false;  // the reward has been collected
  float ProgressVal = 0;     // progress last measured
  int Mask = 0;              // the task row's Mark, -1 without a row
  JSON_FIELDS(TaskGroup, TaskType, IsFinish, IsGetReward, ProgressVal, Mask)
};

struct RunesAttr {
  int RunesGroup = 0;
  int Level = 0;  // 0 = not learned
  JSON_FIELDS(RunesGroup, Level)
};

struct TeacherAttr {
  int BuildGroup = 0;  // the building the teacher needs
  int TeacherGroup = 0;
  int TeacherLv = 0;  // 0 = not hired
  bool TeacherUnLock = false;
  JSON_FIELDS(BuildGroup, TeacherGroup, TeacherLv, TeacherUnLock)
};

struct BuilderAttr {
  int BuilderGroup = 0;
  bool BuilderHasBuilded = false;
  int BuilderLevel = 0;               // 0 while not built
  int BaseBuilderHasSpaceNumber = 0;  // staff desks opened (registration, dressing room)
  int FuncBuilderHasSeatNumber = 0;   // seats opened (classroom, dining hall, dormitory)
  int FuncBuilderLearnTimeLv = 0;     // service-time level; 0 without service-time stages
  int FuncBuilderUnlockSkillNumber = 0;
  bool FuncBuilderIsUnlockSpecialSkill = false;
  int AdvancedBuilderExpLv = 0;
  int AdvancedBuilderTimeLv = 0;
  int AdvancedBuilderSeatNumber = 0;
  JSON_FIELDS(BuilderGroup, BuilderHasBuilded, BuilderLevel, BaseBuilderHasSpaceNumber, FuncBuilderHasSeatNumber,
              FuncBuilderLearnTimeLv, FuncBuilderUnlockSkillNumber, FuncBuilderIsUnlockSpecialSkill,
              AdvancedBuilderExpLv, AdvancedBuilderTimeLv, AdvancedBuilderSeatNumber)
};

struct FacilityAttr {
  int FacilityOnBuildGroup = 0;
  int FacilityGroup = 0;
  bool FacilityIsUnlock = false;
  int FacilityNumber = 0;
  int FacilityLevel = 0;
  JSON_FIELDS(FacilityOnBuildGroup, FacilityGroup, FacilityIsUnlock, FacilityNumber, FacilityLevel)
};

struct StaffAttr {
  int BuildGroup = 0;
  int StaffGroup = 0;
  int StaffIndex = 0;  // desk position, 0 first
  int StaffLevel = 0;
  bool StaffDoJob = false;  // the desk is staffed and working
  JSON_FIELDS(BuildGroup, StaffGroup, StaffIndex, StaffLevel, StaffDoJob)
};

// Written when a chapter is created and never read: the advancement levels in use are BuilderAttr's.
struct AdvancedModelAttr {
  int AdvancedModelGroup = 0;
  int AdvanceModelPeopleNum = 0;
  int AdvanceModelTimeLv = 0;
  int AdvanceModelExpLv = 0;
  JSON_FIELDS(AdvancedModelGroup, AdvanceModelPeopleNum, AdvanceModelTimeLv, AdvanceModelExpLv)
};

struct PublicityAttr {
  int PublicityLv = 0;
  int PublicityAdmissionsLv = 0;   // running campaign type, -1 = none
  engine::DateTime PublicityTime;  // when the running campaign ends
  JSON_FIELDS(PublicityLv, PublicityAdmissionsLv, PublicityTime)
};

// Written when a chapter is created and never read.
struct MonsterAttr {
  int MonsterGroup = 0;
  int MonsterLevel = 0;
  JSON_FIELDS(MonsterGroup, MonsterLevel)
};

struct ChapterAttr : IAttr {
  std::vector<::MainTaskAttr> MainTaskAttr;  // tasks queried so far
  std::vector<::RunesAttr> RunesAttr;
  std::vector<::TeacherAttr> TeacherAttr;
  std::vector<::BuilderAttr> BuilderAttr;
  std::vector<::FacilityAttr> FacilityAttr;
  std::vector<::StaffAttr> StaffAttr;
  std::vector<::AdvancedModelAttr> AdvancedModelAttr;
  ::PublicityAttr PublicityAttr;
  ::MonsterAttr MonsterAttr;
  std::vector<::AdventureAttr> AdventureAttr;  // adventures open on the map
  int ChapterCurrentMainTask = 0;
  int ChapterSceneGroup = 0;
  double ChapterPlayerGolds = 0;
  double ChapterPlayerHonor = 0;
  double ChapterPlayerSoliderSoul = 0;
  double ChapterPlayerRunes = 0;
  bool ChapterPlayerTavernBagExpand = false;
  int ChapterAdventureCount = 0;  // adventures the chapter may still create
  JSON_FIELDS(MainTaskAttr, RunesAttr, TeacherAttr, BuilderAttr, FacilityAttr, StaffAttr, AdvancedModelAttr,
              PublicityAttr, MonsterAttr, AdventureAttr, ChapterCurrentMainTask, ChapterSceneGroup, ChapterPlayerGolds,
              ChapterPlayerHonor, ChapterPlayerSoliderSoul, ChapterPlayerRunes, ChapterPlayerTavernBagExpand,
              ChapterAdventureCount)
};

// A staff desk named by its position rather than by its staff group.
struct StaffIdx {
  int value = 0;
};

// Operations marked "required" need the record (and the chapter entry): without it they raise
// NullReferenceException naming what is missing and change nothing.
class BeanChapter : public Beans<BeanChapter>, public IRuneLevels, public IAdventureChapter {
 public:
  static constexpr const char* ClassName = "BeanChapter";

  // Nothing loaded, nothing registered.
  BeanChapter() = default;
  // Loads (or creates from the loaded tables and writes) the chapter's record, installs it as the chapter's
  // rune-level source and registers.
  explicit BeanChapter(int sceneGroup);
  ~BeanChapter() override;

  static std::string KeyOf(int sceneGroup) { return "BeanChapter" + std::to_string(sceneGroup); }
  std::string Key() const { return KeyOf(SceneGroup); }

  void InitAttribute(std::map<std::string, ChapterAttr>& attrs);
  // Brings the stored currencies of every entry into range (LoadAttribute keeps the original text aside).
  static void Repair(std::map<std::string, ChapterAttr>& attrs, std::vector<std::string>& faults);
  // Builds a chapter's default entry from the loaded tables, adds it and saves. A table row the defaults need
  // that is missing raises that table's error and adds nothing; an entry already under the chapter is a logic_error.
  void AddNewChapter(GroupKey chapter);
  void Save() { SaveAttribute(Key(), ChapterAttrs); }
  // The record into the store without a flush (the full save commits once).
  void Write() { WriteAttribute(Key(), ChapterAttrs); }

  // The entry of the chapter being played; null when the stored text holds none.
  ChapterAttr* Current();
  const ChapterAttr* Current() const;

  // ---- chapter values: with the entry missing a getter gives 0 and a setter does nothing
  double GetPlayerGolds();
  void SetPlayerGolds(double v);
  void AddPlayerGolds(double v);
  double GetPlayerHonors();
  void SetPlayerHonors(double v);
  void AddPlayerHonors(double v);
  double GetPlayerSoliderSoul();
  void SetPlayerSoliderSoul(double v);
  void AddPlayerSoliderSoul(double v);
  double GetPlayerRunes();
  void SetPlayerRunes(double v);
  void AddPlayerRunes(double v);
  bool GetPlayerTavernBagExpand();
  void SetPlayerTavernBagExpand(bool v);
  int GetChapterSceneGroup();
  int GetChapterCurrentMainTask();
  void SetChapterCurrentMainTask(int v);
  int ChapterAdventureCount() const override;
  void SetChapterAdventureCount(int v);
  int GetPublicityLv();
  void SetPublicityLv(int v);  // announces PublicityLv, then checks BuilderLevel tasks
  int GetPublicityAdmissionsLv();
  void SetPublicityAdmissionsLv(int v);  // announces PublicitySelectType
  engine::DateTime GetPublicityTime();
  void SetPublicityTime(engine::DateTime v);

  // ---- buildings
  BuilderAttr* GetBuilderAttr(GroupKey build);  // null when absent
  bool GetBuilderHasBuilded(GroupKey build);    // false without a record
  // Marks the building built or not (required). Built: the first-build attribution event, the three-dormitories
  // event, level 1 for a building that was not built yet (a standing building keeps its level), the honor award
  // with its events and fly-in, then the NewBuilder check. Not built: only the flag.
  void SetBuilderHasBuilded(GroupKey build, bool built);
  int GetBuilderLevel(GroupKey build);              // 0 without a record
  void SetBuilderLevel(GroupKey build, int level);  // required; checks BuilderLevel
  int GetHasSpaceNumber(GroupKey build);            // 0 without a record
  void SetHasSpaceNumber(GroupKey build, int n);    // required
  int GetHasSeatNumber(GroupKey build);             // required
  void SetHasSeatNumber(GroupKey build, int n);     // required; checks BuilderSeatNumber
  int GetLearnTimeLv(GroupKey build);               // required
  void SetLearnTimeLv(GroupKey build, int level);   // required; checks BuilderServerTime
  int GetBuildSkillUnLockNum(GroupKey build);       // required
  void SetBuildSkillUnLockNum(GroupKey build, int n);
  bool GetBuildSpecialSkillUnLock(GroupKey build);  // required
  void SetBuildSpecialSkillUnLock(GroupKey build, bool unlocked);
  int GetAdvancedBuilderExpLv(GroupKey build);  // required
  void SetAdvancedBuilderExpLv(GroupKey build, int level);
  int GetAdvancedBuilderTimeLv(GroupKey build);              // required
  void SetAdvancedBuilderTimeLv(GroupKey build, int level);  // checks AdvancedModelLvUp
  int GetAdvancedBuilderSeatNumber(GroupKey build);          // required
  void SetAdvancedBuilderSeatNumber(GroupKey build, int n);  // checks AdvancedModelLvUp

  // ---- facilities (field operations are required)
  FacilityAttr* GetFacilityAttr(GroupKey facility);  // null when absent
  // The building's facility records in list order; none when the entry is missing.
  std::optional<std::vector<FacilityAttr*>> GetFacilityAttrsByBuild(GroupKey build);
  bool GetFacilityIsUnlock(GroupKey facility);
  void SetFacilityIsUnlock(GroupKey facility, bool unlocked);  // checks FacilityUnlockNumber
  int GetFacilityLevel(GroupKey facility);
  void SetFacilityLevel(GroupKey facility, int level);  // also unlocks; checks FacilityUnlockNumber
  int GetFacilityNumber(GroupKey facility);
  void SetFacilityNumber(GroupKey facility, int n);
  int GetFacilityOnBuildGroup(GroupKey facility);
  // Gold per service of the building's facilities: over its unlocked facilities, the first L entries of the
  // facility's InCome list (L = its level), times (1 + online package bonus + advert boost). A building without
  // facility ids or a listed facility without a record raises NullReferenceException.
  double GetFacilityIncome(GroupKey build);

  // ---- staff desks
  std::vector<::StaffAttr>* GetAllStaff();                       // null when the entry is missing
  StaffAttr* GetStaffAttr(GroupKey build, GroupKey staffGroup);  // first desk of that staff group
  StaffAttr* GetStaffAttr(GroupKey build, StaffIdx desk);
  bool GetStaffDoJob(GroupKey build, GroupKey staffGroup);  // required
  int GetStaffLv(GroupKey build, GroupKey staffGroup);      // required
  int GetStaffLvByIdx(GroupKey build, int desk);            // required
  // Required; true checks StaffUnlock and then HasStaffNumber, false checks nothing.
  void SetStaffDoJob(GroupKey build, GroupKey staffGroup, bool working);
  void SetStaffLv(GroupKey build, GroupKey staffGroup, int level);  // required; checks StaffLevel

  // ---- teachers (field operations are required)
  TeacherAttr* GetTeacherAttr(GroupKey teacher);  // null when absent
  int GetTeacherLevel(GroupKey teacher);
  bool GetTeacherUnLock(GroupKey teacher);
  void SetTeacherLevel(GroupKey teacher, int level);  // a first level also unlocks
  void SetTeacherUnLock(GroupKey teacher, bool unlocked);
  // Points of study success the teacher adds; 0 while not hired.
  double GetTeacherSuccessOddAddition(GroupKey teacher);
  // Training speed-up of the teacher serving the building's course type; 0 while not hired.
  double GetTeacherSpeedUp(GroupKey build);
  // Percent of study income the teacher adds at its level, also at level 0 (the table's level-0 row).
  double GetTeacherIncomeAddition(GroupKey teacher);

  // ---- runes: a rune without a record reads level 0 and ignores a new level
  RunesAttr* GetRunesAttr(GroupKey rune);
  int GetRunesLevel(int runeGroup) const override;
  int GetRunesLevel(GroupKey rune) const { return GetRunesLevel(rune.value); }
  void SetRunesLevel(GroupKey rune, int level);

  // ---- main-quest tasks: a task's record is created on first ask; with the entry missing they raise
  // NullReferenceException (GetMainTaskAttr gives null)
  MainTaskAttr* GetMainTaskAttr(GroupKey task);
  bool GetMainTaskFinish(GroupKey task);
  double GetMainTaskProgress(GroupKey task);
  bool GetMainTaskGetReward(GroupKey task);  // finished and collected
  // A change reports the task-finished event and starts the reward afresh; the same value changes nothing, so a
  // collected reward stays collected.
  void SetMainTaskFinish(GroupKey task, bool finished);
  void SetMainTaskGetReward(GroupKey task, bool collected);  // only while finished
  void SetMainTaskProgress(GroupKey task, float progress);

  // ---- adventures: with the entry missing each logs and does nothing
  std::vector<::AdventureAttr>* GetAllAdventureAttrs();
  const std::vector<::AdventureAttr>* GetAllAdventureAttrs() const override;
  void AddAdventure(const ::AdventureAttr& adventure) override;
  // Removes every adventure with the same UUID.
  void RemoveAdventure(const ::AdventureAttr& adventure);

  std::map<std::string, ChapterAttr> ChapterAttrs;
  int SceneGroup = 0;

 private:
  ChapterAttr& RequireEntry(const char* what);
  ::BuilderAttr& RequireBuilder(GroupKey build);
  ::FacilityAttr& RequireFacility(GroupKey facility);
  ::StaffAttr& RequireStaff(GroupKey build, GroupKey staffGroup);
  ::TeacherAttr& RequireTeacher(GroupKey teacher);
  ::MainTaskAttr& RequireTask(GroupKey task);
};
