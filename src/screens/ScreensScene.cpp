#include "screens/ScreensScene.h"

#include "core/startup/GameScenes.h"
#include "screens/teachers/OfficeWindow.h"
#include "screens/teachers/TeacherListWindow.h"
#include "screens/training/TrainingRoomWindow.h"

namespace ScreensScene {
void Register() {
  GameScenes::AddWindow("TrainingRoomWindow", [](engine::GameObject& lists) { TrainingRoomWindow::Build(lists); });
  GameScenes::AddWindow("TeacherListWindow", [](engine::GameObject& lists) { TeacherListWindow::Build(lists); });
  GameScenes::AddWindow("OfficeWindow", [](engine::GameObject& lists) { OfficeWindow::Build(lists); });
}
}  // namespace ScreensScene
