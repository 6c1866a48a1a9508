#include "screens/ScreensScene.h"

#include "core/windows/WindowNames.h"
#include "kit/WindowKit.h"
#include "screens/galleries/RunesGalleryWindow.h"
#include "screens/galleries/WarriorGalleryWindow.h"
#include "screens/halls/AdvancedWindow.h"
#include "screens/halls/GeneralInformationWindow.h"
#include "screens/halls/SceneChangeWindow.h"
#include "screens/teachers/OfficeWindow.h"
#include "screens/teachers/TeacherListWindow.h"
#include "screens/training/TrainingRoomWindow.h"

namespace ScreensScene {
void Register() {
  WindowKit::Add<TrainingRoomWindow>(WindowNames::TrainingRoomWindow);
  WindowKit::Add<TeacherListWindow>(WindowNames::TeacherListWindow);
  WindowKit::Add<OfficeWindow>(WindowNames::OfficeWindow);
  // The advancement halls, management, galleries and chapter map.
  WindowKit::Add<AdvancedWindow>(WindowNames::AdvancedWindow);
  WindowKit::Add<SceneChangeWindow>(WindowNames::SceneChangeWindow);
  WindowKit::Add<GeneralInformationWindow>(WindowNames::GeneralInformationWindow);
  WindowKit::Add<RunesGalleryWindow>(WindowNames::RunesGalleryWindow);
  WindowKit::Add<WarriorGalleryWindow>(WindowNames::WarriorGalleryWindow);
  WindowKit::Add<WarriorGalleryInfoWindow>(WindowNames::WarriorGalleryInfoWindow);
}
}  // namespace ScreensScene
