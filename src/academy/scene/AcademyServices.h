// What the rooms, the build manager and the build flags use of the management screens, the HUD, the tutorial guide
// and the teachers. Those parts install their implementations while they live; until then each call does nothing
// (the current step reads as Guide1, every teacher as unlocked).
#pragma once

#include <string_view>
#include <vector>

#include "academy/scene/GuideState.h"
#include "core/services/GuideServices.h"
#include "core/windows/Window.h"
#include "data/tables/DataAdvert.h"

class IAcademyWindows {
 public:
  virtual ~IAcademyWindows() = default;
  // <window>.Instance.ShowWindow(args) of the window class of that name ("TrainingRoomWindow").
  virtual void ShowWindow(std::string_view window, const WindowArgs& args) = 0;
};

// Whether a step runs and the named events go through GuideState; this is the step that runs.
class IGuideCurrentStep {
 public:
  virtual ~IGuideCurrentStep() = default;
  virtual GuideStep CurrGuideStep() const = 0;  // GuideMgr.CurrGuideStep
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
void InstallGuideStep(IGuideCurrentStep* s);
void InstallAdvertIcons(IAdvertIcons* s);
void InstallTeachers(ITeachers* s);

void ShowWindow(std::string_view window, const WindowArgs& args = {});
bool IsRunGuide();
GuideStep CurrGuideStep();
void SendGuideEvent(std::string_view name);  // the guide drops it while no step runs
void DoStartGuide(GuideStep step);
void ShowADIcon(AdvertType kind);
bool IsTeacherLock(int teacherGroup);
std::vector<int> TeacherGroups();
void ShowTeacher(int teacherGroup);
}  // namespace AcademyServices
