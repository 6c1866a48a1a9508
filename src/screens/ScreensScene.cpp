/*
 * Registers the management windows of the game scene, one WindowKit::Add per window. Each call
 * leaves a record in the kit's list and hands the window's Build to GameScenes, so nothing is
 * built here.
 */
#include "screens/ScreensScene.h"

#include "core/windows/WindowNames.h"
#include "kit/WindowKit.h"
#include "screens/galleries/RunesGalleryWindow.h"
#include "screens/galleries/WarriorGalleryWindow.h"
#include "screens/galleries/WarriorUnlockWindow.h"
#include "screens/halls/AdvancedWindow.h"
#include "screens/halls/GeneralInformationWindow.h"
#include "screens/halls/SceneChangeWindow.h"
#include "screens/rooms/DeskWindows.h"
#include "screens/rooms/ServiceRoomWindows.h"
#include "screens/rooms/SpecialWindow.h"
#include "screens/rooms/TavernWindow.h"
#include "screens/teachers/OfficeWindow.h"
#include "screens/teachers/TeacherListWindow.h"
#include "screens/training/TrainingRoomWindow.h"

namespace ScreensScene {
// A second run would replace the kit's records by name but pass every builder to
// GameScenes::AddWindow again.
void Register() {
  WindowKit::Add<TrainingRoomWindow>(WindowNames::TrainingRoomWindow);
  WindowKit::Add<TeacherListWindow>(WindowNames::TeacherListWindow);
  WindowKit::Add<OfficeWindow>(WindowNames::OfficeWindow);
  WindowKit::Add<DormitoryWindow>(WindowNames::DormitoryWindow);
  WindowKit::Add<DiningHallWindow>(WindowNames::DiningHallWindow);
  WindowKit::Add<TavernWindow>(WindowNames::TavernWindow);
  WindowKit::Add<SpecialWindow>(WindowNames::SpecialWindow);
  WindowKit::Add<RegistrationWindow>(WindowNames::RegistrationWindow);
  WindowKit::Add<DressingRoomWindow>(WindowNames::DressingRoomWindow);
  // The advancement halls, management, galleries and chapter map.
  WindowKit::Add<AdvancedWindow>(WindowNames::AdvancedWindow);
  WindowKit::Add<SceneChangeWindow>(WindowNames::SceneChangeWindow);
  WindowKit::Add<GeneralInformationWindow>(WindowNames::GeneralInformationWindow);
  // This window declares ResetStatics, so WindowKit::ResetStatics also empties its list of
  // levelled runes.
  WindowKit::Add<RunesGalleryWindow>(WindowNames::RunesGalleryWindow);
  WindowKit::Add<WarriorGalleryWindow>(WindowNames::WarriorGalleryWindow);
  // The details window needs its own registration: the gallery's cards open it through its
  // Instance, and a tap does nothing while there is none.
  WindowKit::Add<WarriorGalleryInfoWindow>(WindowNames::WarriorGalleryInfoWindow);
  // The soldier-type popups.
  WindowKit::Add<WarriorUnlockWindow>(WindowNames::WarriorUnlockWindow);
  WindowKit::Add<WarriorGloryWindow>(WindowNames::WarriorGloryWindow);
  WindowKit::Add<NewSoldierWindow>(WindowNames::NewSoldierWindow);
}
}  // namespace ScreensScene
