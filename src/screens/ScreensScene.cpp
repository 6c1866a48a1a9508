#include "screens/ScreensScene.h"

#include "core/windows/WindowNames.h"
#include "kit/WindowKit.h"
#include "screens/teachers/OfficeWindow.h"
#include "screens/teachers/TeacherListWindow.h"
#include "screens/training/TrainingRoomWindow.h"

namespace ScreensScene {
void Register() {
  WindowKit::Add<TrainingRoomWindow>(WindowNames::TrainingRoomWindow);
  WindowKit::Add<TeacherListWindow>(WindowNames::TeacherListWindow);
  WindowKit::Add<OfficeWindow>(WindowNames::OfficeWindow);
}
}  // namespace ScreensScene
