// One typed opener per window: its argument struct says what the window reads, and the opener writes the
// positional arguments the window's OnShowSetData takes. An opener returns false when the window is not placed.
// A new window adds its struct and two functions here (the arguments, and the opening through the registry).
#pragma once

#include "core/windows/Window.h"

// A classroom's window. With a main task (taskType 1 level card, 2 seat row, 3 service-time dial) the task's
// target row goes third; without one the third argument names the tab.
struct TrainingRoomOpen {
  int build = 0;
  int taskType = 0;
  int taskTarget = 0;
  bool teacherTab = false;
  // A main task's go-to: the three arguments even when the task type reads 0.
  bool fromTask = false;
};
WindowArgs TrainingRoomArgs(const TrainingRoomOpen& open);
bool OpenTrainingRoom(const TrainingRoomOpen& open);

struct TeacherListOpen {
  int build = 0;  // the office
};
WindowArgs TeacherListArgs(const TeacherListOpen& open);
bool OpenTeacherList(const TeacherListOpen& open);

struct OfficeOpen {
  int build = 0;  // the office
};
WindowArgs OfficeArgs(const OfficeOpen& open);
bool OpenOffice(const OfficeOpen& open);

// An advancement hall's window; a main task's go-to names the 1-based upgrade row to point at (fourth position).
struct AdvancedOpen {
  int build = 0;  // 9 or 26
  int taskType = 0;
  int taskTarget = 0;
  int row = 0;  // 0 = no finger
};
WindowArgs AdvancedArgs(const AdvancedOpen& open);
bool OpenAdvanced(const AdvancedOpen& open);

// An advert offer of the HUD (expand, coin, speed-up) by its advert row.
struct AdvertOpen {
  int group = 0;
};
WindowArgs AdvertArgs(const AdvertOpen& open);
bool OpenAdvert(const AdvertOpen& open);
