/*
 * Forwards each academy call to whichever window, advert or teacher implementation is installed at
 * that moment. The slots are plain non-owning pointers checked only for null, so an owner must
 * install null before its object dies.
 */
#include "academy/scene/AcademyServices.h"

namespace {
IAcademyWindows* windows = nullptr;
IAdvertIcons* adverts = nullptr;
ITeachers* teachers = nullptr;
}  // namespace

namespace AcademyServices {
void InstallWindows(IAcademyWindows* s) { windows = s; }
void InstallAdvertIcons(IAdvertIcons* s) { adverts = s; }
void InstallTeachers(ITeachers* s) { teachers = s; }

void ShowWindow(std::string_view window, const WindowArgs& args) {
  if (windows) windows->ShowWindow(window, args);
}
void ShowADIcon(AdvertType kind) {
  if (adverts) adverts->ShowADIcon(kind);
}
bool IsTeacherLock(int teacherGroup) { return teachers && teachers->IsTeacherLock(teacherGroup); }
// Without teachers the list is empty, so a loop over it runs zero times.
std::vector<int> TeacherGroups() { return teachers ? teachers->TeacherGroups() : std::vector<int>{}; }
void ShowTeacher(int teacherGroup) {
  if (teachers) teachers->ShowTeacher(teacherGroup);
}
}  // namespace AcademyServices
