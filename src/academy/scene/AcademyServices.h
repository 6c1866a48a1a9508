// What the rooms, the build manager and the build flags use of the management screens, the HUD and the teachers
// (the guide is reached through its one port, core/services/GuideServices.h). Those parts install their
// implementations while they live; until then each call does nothing (every teacher reads as unlocked).
#pragma once

#include <string_view>
#include <vector>

#include "core/services/GuideServices.h"
#include "core/windows/Window.h"
#include "data/tables/DataAdvert.h"

class IAcademyWindows {
 public:
  virtual ~IAcademyWindows() = default;
  // <window>.Instance.ShowWindow(args) of the window class of that name ("TrainingRoomWindow").
  virtual void ShowWindow(std::string_view window, const WindowArgs& args) = 0;
};

class IAdvertIcons {
 public:
  virtual ~IAdvertIcons() = default;
  virtual void ShowADIcon(AdvertType kind) = 0;  // AdvertMenuItem.ShowADIcon
};

class ITeachers {
 public:
  virtual ~ITeachers() = default;
  virtual bool IsTeacherLock(int teacherGroup) const = 0;  // the teacher's figure is still hidden
  virtual std::vector<int> TeacherGroups() const = 0;      // TeacherMgr.TeacherGroups
  virtual void ShowTeacher(int teacherGroup) = 0;
};

namespace AcademyServices {
// Each Install takes a service owned elsewhere; null uninstalls.
void InstallWindows(IAcademyWindows* s);
void InstallAdvertIcons(IAdvertIcons* s);
void InstallTeachers(ITeachers* s);

void ShowWindow(std::string_view window, const WindowArgs& args = {});
void ShowADIcon(AdvertType kind);
bool IsTeacherLock(int teacherGroup);
std::vector<int> TeacherGroups();
void ShowTeacher(int teacherGroup);
}  // namespace AcademyServices
