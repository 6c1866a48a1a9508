// The name of every window the game opens, written once: the window's class name, which is its object's name under
// the window list and the name the registry finds it by. Callers that must speak names (the academy through its
// window port, the HUD's buttons) take them from here; the rest open a window through its typed opener
// (core/windows/Openers.h).
#pragma once

#include <string_view>

namespace WindowNames {
inline constexpr std::string_view AdvancedWindow = "AdvancedWindow";
inline constexpr std::string_view AdvertWindow = "AdvertWindow";
inline constexpr std::string_view DebugWindow = "DebugWindow";
inline constexpr std::string_view DiningHallWindow = "DiningHallWindow";
inline constexpr std::string_view DormitoryWindow = "DormitoryWindow";
inline constexpr std::string_view DoubleIncomeWindow = "DoubleIncomeWindow";
inline constexpr std::string_view DressingRoomWindow = "DressingRoomWindow";
inline constexpr std::string_view GeneralInformationWindow = "GeneralInformationWindow";
inline constexpr std::string_view MainTaskWindow = "MainTaskWindow";
inline constexpr std::string_view MySteryStoreWindow = "MySteryStoreWindow";
inline constexpr std::string_view NewbiePackWindow = "NewbiePackWindow";
inline constexpr std::string_view NoAdsWindow = "NoAdsWindow";
inline constexpr std::string_view OffLineWindow = "OffLineWindow";
inline constexpr std::string_view OfficeWindow = "OfficeWindow";
inline constexpr std::string_view RallyWindow = "RallyWindow";
inline constexpr std::string_view OnlineRevenueWindow = "OnlineRevenueWindow";
inline constexpr std::string_view PurchaseSucessWindow = "PurchaseSucessWindow";
inline constexpr std::string_view RegistrationWindow = "RegistrationWindow";
inline constexpr std::string_view RunesGalleryWindow = "RunesGalleryWindow";
inline constexpr std::string_view SceneChangeWindow = "SceneChangeWindow";
inline constexpr std::string_view SettingWindow = "SettingWindow";
inline constexpr std::string_view ShopWindow = "ShopWindow";
inline constexpr std::string_view SignInWindow = "SignInWindow";
inline constexpr std::string_view SpecialWindow = "SpecialWindow";
inline constexpr std::string_view TavernWindow = "TavernWindow";
inline constexpr std::string_view TeacherListWindow = "TeacherListWindow";
inline constexpr std::string_view TrainingRoomWindow = "TrainingRoomWindow";
inline constexpr std::string_view WarRewardWindow = "WarRewardWindow";
inline constexpr std::string_view WarriorGalleryInfoWindow = "WarriorGalleryInfoWindow";
inline constexpr std::string_view WarriorGalleryWindow = "WarriorGalleryWindow";
// The soldier-type popups.
inline constexpr std::string_view WarriorUnlockWindow = "WarriorUnlockWindow";
inline constexpr std::string_view WarriorGloryWindow = "WarriorGloryWindow";
inline constexpr std::string_view NewSoldierWindow = "NewSoldierWindow";
inline constexpr std::string_view ADEggBrokenWindow = "ADEggBrokenWindow";
}  // namespace WindowNames
