#include "academy/scene/AcademyServices.h"

namespace {
IAcademyWindows* windows = nullptr;
IGuideCurrentStep* guideStep = nullptr;
IAdvertIcons* adverts = nullptr;
ITeachers* teachers = nullptr;
}  // namespace

namespace AcademyServices {
void InstallWindows(IAcademyWindows* s) { windows = s; }
void InstallGuideStep(IGuideCurrentStep* s) { guideStep = s; }
void InstallAdvertIcons(IAdvertIcons* s) { adverts = s; }
void InstallTeachers(ITeachers* s) { teachers = s; }

void ShowWindow(std::string_view window, const WindowArgs& args) {
  if (windows) windows->ShowWindow(window, args);
}
bool IsRunGuide() { return GuideState::IsRunGuide(); }
GuideStep CurrGuideStep() { return guideStep ? guideStep->CurrGuideStep() : GuideStep::Guide1; }
void SendGuideEvent(std::string_view name) { GuideState::SendEvent(name); }
void DoStartGuide(GuideStep step) {
  if (auto* g = GuideServices::Guide()) g->DoStartGuide(step);
}
void ShowADIcon(AdvertType kind) {
  if (adverts) adverts->ShowADIcon(kind);
}
bool IsTeacherLock(int teacherGroup) { return teachers && teachers->IsTeacherLock(teacherGroup); }
std::vector<int> TeacherGroups() { return teachers ? teachers->TeacherGroups() : std::vector<int>{}; }
void ShowTeacher(int teacherGroup) {
  if (teachers) teachers->ShowTeacher(teacherGroup);
}
}  // namespace AcademyServices
