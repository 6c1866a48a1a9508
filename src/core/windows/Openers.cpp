#include "core/windows/Openers.h"

#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"

WindowArgs TrainingRoomArgs(const TrainingRoomOpen& o) {
  if (o.fromTask || o.taskType > 0) return {o.build, o.taskType, o.taskTarget};
  if (o.teacherTab) return {o.build, 0, 1};
  return {o.build};
}
bool OpenTrainingRoom(const TrainingRoomOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::TrainingRoomWindow, TrainingRoomArgs(o));
}

WindowArgs TeacherListArgs(const TeacherListOpen& o) { return {o.build}; }
bool OpenTeacherList(const TeacherListOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::TeacherListWindow, TeacherListArgs(o));
}

WindowArgs OfficeArgs(const OfficeOpen& o) { return {o.build}; }
bool OpenOffice(const OfficeOpen& o) { return WindowRegistry::ShowWindow(WindowNames::OfficeWindow, OfficeArgs(o)); }

WindowArgs AdvancedArgs(const AdvancedOpen& o) {
  if (o.taskType > 0 || o.row > 0) return {o.build, o.taskType, o.taskTarget, o.row};
  return {o.build};
}
bool OpenAdvanced(const AdvancedOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::AdvancedWindow, AdvancedArgs(o));
}

WindowArgs AdvertArgs(const AdvertOpen& o) { return {o.group}; }
bool OpenAdvert(const AdvertOpen& o) { return WindowRegistry::ShowWindow(WindowNames::AdvertWindow, AdvertArgs(o)); }
