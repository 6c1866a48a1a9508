// Main-quest table of a chapter: the chain of tasks, and the tasks grouped by kind in their order inside it,
// which the main-task progress check walks.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

enum class MainTaskType {
  Min = -1,
  BuilderLevel = 1,
  BuilderSeatNumber = 2,
  BuilderServerTime = 3,
  NewBuilder = 4,
  GetHonors = 5,
  InComes = 6,
  FacilityUnlockNumber = 7,
  HasStaffNumber = 8,
  StaffLevel = 9,
  StaffUnlock = 10,
  AdvancedModelLvUp = 11,
};

// The value's declared name ("BuilderLevel"); the grouped map is keyed by it.
std::string_view MainTaskTypeName(MainTaskType type);

struct MainTask {
  static constexpr const char* RecordName = "MainTask";
  int Group = 0;     // the quest goes on with Group + 1
  std::string Mark;  // integer text: place inside its kind
  int CanShow = 0;   // 1: takes part in progress checks
  std::string TaskDescribe;
  std::string TaskKey;  // text format with "{0}" = TaskTarget0, "{1}" = TaskTarget1
  double TaskTarget0 = 0;
  double TaskTarget1 = 0;
  std::string BuildGroup;     // a building group or a ";" list
  std::string FacilityGroup;  // a facility group, a ";" list or an advancement-model id
  double RewardNumber = 0;
  int RewardType = 0;    // 0 gold, 1 gems
  int FinishedType = 0;  // MainTaskType
  JSON_FIELDS(Group, Mark, CanShow, TaskDescribe, TaskKey, TaskTarget0, TaskTarget1, BuildGroup, FacilityGroup,
              RewardNumber, RewardType, FinishedType)
};

class DataTasks : public Datas<DataTasks> {
 public:
  static constexpr const char* ClassName = "DataTasks";

  DataTasks() = default;  // empty, unregistered
  explicit DataTasks(int scene);
  explicit DataTasks(std::vector<MainTask> rows);  // given rows, grouped, unregistered

  const std::vector<MainTask>& GetAllTasks() const { return AllMainTasks; }
  // Kind name -> that kind's tasks by Mark ascending (file order among equal marks); every kind 1..11 present.
  const std::map<std::string, std::vector<MainTask>>& GetMainTasks() const { return MainTaskDictionary; }

  // First row of the id; null, with a log line, when absent. The accessors below then give their defaults.
  const MainTask* GetTask(GroupKey id) const;
  std::vector<MainTask> GetTaskByType(MainTaskType type) const;
  // False for an absent task: it takes no part in progress checks.
  bool GetTaskCanShow(GroupKey id) const;
  int GetTaskMask(GroupKey id) const;  // -1 when absent
  std::string GetTaskKey(GroupKey id) const;
  std::string GetTaskDescribe(GroupKey id) const;
  double GetTaskTarget0(GroupKey id) const;
  double GetTaskTarget1(GroupKey id) const;
  std::string GetTaskTargetID1(GroupKey id) const;          // BuildGroup
  std::string GetTaskTargetID2(GroupKey id) const;          // FacilityGroup
  std::pair<int, double> GetTaskReward(GroupKey id) const;  // (0, 0) when absent
  // The reward currency (not the kind); -1 when absent.
  int GetTaskType(GroupKey id) const;

  std::vector<MainTask> AllMainTasks;
  std::map<std::string, std::vector<MainTask>> MainTaskDictionary;

 private:
  void InitByType();
};
