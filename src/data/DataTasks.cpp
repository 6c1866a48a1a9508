/*
 * Loads a chapter's main-quest tasks and sorts them into one list per task kind, keyed by the
 * kind's name in MainTaskDictionary. InitByType works on copies of the rows in AllMainTasks, so
 * that list keeps its file order. Grouping runs before RegisterSelf, so an exception on the way
 * leaves the table unregistered.
 */
#include "DataTasks.h"

#include <algorithm>

#include "CellLists.h"

std::string_view MainTaskTypeName(MainTaskType type) {
  switch (type) {
    case MainTaskType::Min: return "Min";
    case MainTaskType::BuilderLevel: return "BuilderLevel";
    case MainTaskType::BuilderSeatNumber: return "BuilderSeatNumber";
    case MainTaskType::BuilderServerTime: return "BuilderServerTime";
    case MainTaskType::NewBuilder: return "NewBuilder";
    case MainTaskType::GetHonors: return "GetHonors";
    case MainTaskType::InComes: return "InComes";
    case MainTaskType::FacilityUnlockNumber: return "FacilityUnlockNumber";
    case MainTaskType::HasStaffNumber: return "HasStaffNumber";
    case MainTaskType::StaffLevel: return "StaffLevel";
    case MainTaskType::StaffUnlock: return "StaffUnlock";
    case MainTaskType::AdvancedModelLvUp: return "AdvancedModelLvUp";
  }
  return {};
}

DataTasks::DataTasks(int scene) : AllMainTasks(LoadDatas<MainTask>(scene)) {
  InitByType();
  RegisterSelf();
}

void DataTasks::InitByType() {
  for (int kind = 1; kind <= 11; ++kind) {
    std::vector<std::pair<int, MainTask>> keyed;
    for (const auto& t : AllMainTasks)
      if (t.FinishedType == kind) keyed.emplace_back(CellLists::ParseInt(t.Mark, {"MainTask", t.Group, "Mark"}), t);
    // Stable, so tasks of one kind with equal marks keep file order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // operator[] creates the entry even when no task has this kind, so lookups by name find an
    // empty list. Marks "30", "5", "12" are stored as 5, 12, 30.
    auto& list = MainTaskDictionary[std::string(MainTaskTypeName(static_cast<MainTaskType>(kind)))];
    for (auto& [mark, t] : keyed) list.push_back(std::move(t));
  }
}
