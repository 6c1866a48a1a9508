/*
 * Serves main tasks in two ways: by id, through a scan of the rows, and by kind, through a
 * dictionary of sorted lists built once in the constructors. The id accessors share GetTask and
 * replace a missing task with a neutral value, so a bad id leaves only an info log. The dictionary
 * holds copies, so later edits to AllMainTasks do not reach it.
 */
#include "data/tables/DataTasks.h"

#include <algorithm>

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"

// These texts are also the keys of MainTaskDictionary, so renaming one changes what dictionary
// lookups must ask for.
std::string_view MainTaskTypeName(MainTaskType type) {
  switch (type) {
    case MainTaskType::Min:
      return "Min";
    case MainTaskType::BuilderLevel:
      return "BuilderLevel";
    case MainTaskType::BuilderSeatNumber:
      return "BuilderSeatNumber";
    case MainTaskType::BuilderServerTime:
      return "BuilderServerTime";
    case MainTaskType::NewBuilder:
      return "NewBuilder";
    case MainTaskType::GetHonors:
      return "GetHonors";
    case MainTaskType::InComes:
      return "InComes";
    case MainTaskType::FacilityUnlockNumber:
      return "FacilityUnlockNumber";
    case MainTaskType::HasStaffNumber:
      return "HasStaffNumber";
    case MainTaskType::StaffLevel:
      return "StaffLevel";
    case MainTaskType::StaffUnlock:
      return "StaffUnlock";
    case MainTaskType::AdvancedModelLvUp:
      return "AdvancedModelLvUp";
  }
  // Reached for a value outside the listed kinds, such as a number cast from table data; the view
  // is then empty.
  return {};
}

DataTasks::DataTasks(int scene) : AllMainTasks(LoadDatas<MainTask>(scene)) {
  // Grouping comes before registration, so the table is not registered until its dictionary is
  // filled, nor at all if grouping throws.
  InitByType();
  RegisterSelf();
}

DataTasks::DataTasks(std::vector<MainTask> rows) : AllMainTasks(std::move(rows)) { InitByType(); }

const MainTask* DataTasks::GetTask(GroupKey id) const {
  for (const auto& t : AllMainTasks)
    if (t.Group == id.value) return &t;
  engine::Log::info("not found " + std::to_string(id.value) + " in maintask.json");
  return nullptr;
}

// Returns copies in file order, unlike the dictionary lists, which are ordered by Mark.
std::vector<MainTask> DataTasks::GetTaskByType(MainTaskType type) const {
  std::vector<MainTask> out;
  for (const auto& t : AllMainTasks)
    if (t.FinishedType == static_cast<int>(type)) out.push_back(t);
  return out;
}

bool DataTasks::GetTaskCanShow(GroupKey id) const {
  const MainTask* t = GetTask(id);
  // Only the exact value 1 shows a task; a missing task counts as hidden.
  return t && t->CanShow == 1;
}

int DataTasks::GetTaskMask(GroupKey id) const {
  const MainTask* t = GetTask(id);
  // Mark is stored as text and parsed on each call; -1 stands for a missing task.
  return t ? CellLists::ParseInt(t->Mark, {"MainTask", t->Group, "Mark"}) : -1;
}

std::string DataTasks::GetTaskKey(GroupKey id) const {
  const MainTask* t = GetTask(id);
  return t ? t->TaskKey : std::string();
}

std::string DataTasks::GetTaskDescribe(GroupKey id) const {
  const MainTask* t = GetTask(id);
  return t ? t->TaskDescribe : std::string();
}

double DataTasks::GetTaskTarget0(GroupKey id) const {
  const MainTask* t = GetTask(id);
  return t ? t->TaskTarget0 : 0.0;
}

double DataTasks::GetTaskTarget1(GroupKey id) const {
  const MainTask* t = GetTask(id);
  return t ? t->TaskTarget1 : 0.0;
}

std::string DataTasks::GetTaskTargetID1(GroupKey id) const {
  const MainTask* t = GetTask(id);
  return t ? t->BuildGroup : std::string();
}

std::string DataTasks::GetTaskTargetID2(GroupKey id) const {
  const MainTask* t = GetTask(id);
  return t ? t->FacilityGroup : std::string();
}

std::pair<int, double> DataTasks::GetTaskReward(GroupKey id) const {
  const MainTask* t = GetTask(id);
  // A missing task yields type 0 with amount 0, so callers should look at the amount and not at
  // the type alone.
  if (!t) return {0, 0.0};
  return {t->RewardType, t->RewardNumber};
}

int DataTasks::GetTaskType(GroupKey id) const {
  const MainTask* t = GetTask(id);
  return t ? t->RewardType : -1;
}

// Appends to the lists without clearing them, so a second run on the same object would duplicate
// the tasks.
void DataTasks::InitByType() {
  for (int kind = 1; kind <= 11; ++kind) {
    // Each mark is parsed once and kept beside its task, so the sort compares numbers and not
    // text: mark "10" comes after "9".
    std::vector<std::pair<int, MainTask>> keyed;
    for (const auto& t : AllMainTasks)
      if (t.FinishedType == kind) keyed.emplace_back(CellLists::ParseInt(t.Mark, {"MainTask", t.Group, "Mark"}), t);
    // Stable, so tasks of one kind with equal marks keep file order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Indexing creates the entry, so a kind without tasks still gets an empty list under its name.
    auto& list = MainTaskDictionary[std::string(MainTaskTypeName(static_cast<MainTaskType>(kind)))];
    // Moves from the copies in keyed, leaving the rows of AllMainTasks intact.
    for (auto& [mark, t] : keyed) list.push_back(std::move(t));
  }
}
