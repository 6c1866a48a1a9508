#include "screens/ScreensScene.h"

#include "core/startup/GameScenes.h"
#include "screens/training/TrainingRoomWindow.h"

namespace ScreensScene {
void Register() {
  GameScenes::AddWindow([](engine::GameObject& lists) { TrainingRoomWindow::Build(lists); });
}
}  // namespace ScreensScene
