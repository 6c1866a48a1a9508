/*
 * Forwards the academy's calls to whichever services were installed, kept as plain pointers that
 * this code never deletes. While a pointer is null, commands do nothing and queries give a neutral
 * answer: no guide running, step Guide1, teacher not locked, no groups.
 */
#include "AcademyServices.h"

namespace {
IAcademyWindows* windows = nullptr;
IGuideState* guide = nullptr;
IAdvertIcons* adverts = nullptr;
ITeachers* teachers = nullptr;
}  // namespace

namespace AcademyServices {
void InstallWindows(IAcademyWindows* s) { windows = s; }
void InstallGuideState(IGuideState* s) { guide = s; }
void InstallAdvertIcons(IAdvertIcons* s) { adverts = s; }
void InstallTeachers(ITeachers* s) { teachers = s; }

void ShowWindow(std::string_view window, const WindowArgs& args) {
  if (windows) windows->ShowWindow(window, args);
}
bool IsRunGuide() { return guide && guide->IsRunGuide(); }
GuideStep CurrGuideStep() { return guide ? guide->CurrGuideStep() : GuideStep::Guide1; }
void SendGuideEvent(std::string_view name) {
  if (guide) guide->SendEvent(name);
}
// Goes through GuideServices instead of the pointer set by InstallGuideState, so installing a
// guide state here does not decide whether this call starts anything.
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
