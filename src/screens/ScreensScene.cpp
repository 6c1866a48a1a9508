#include "screens/ScreensScene.h"

#include "kit/WindowKit.h"
#include "screens/teachers/OfficeWindow.h"
#include "screens/teachers/TeacherListWindow.h"
#include "screens/training/TrainingRoomWindow.h"

namespace ScreensScene {
void Register() {
  WindowKit::Add<TrainingRoomWindow>("TrainingRoomWindow");
  WindowKit::Add<TeacherListWindow>("TeacherListWindow");
  WindowKit::Add<OfficeWindow>("OfficeWindow");
}
}  // namespace ScreensScene
