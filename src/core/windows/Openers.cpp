/*
 * Turns each typed opening request into the positional argument list its window reads, then asks
 * WindowRegistry to show that window by name. The Args functions only build the list, so it can be
 * had without opening anything, and the Open functions return the registry's answer unchanged.
 * Lists differ in length: optional trailing positions are left out when unused, but a later
 * position can only be reached by filling those before it.
 */
#include "core/windows/Openers.h"

#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"

// A task wins over the tab: build 5 with taskType 2 and taskTarget 3 gives {5, 2, 3} even when
// teacherTab is set. Without a task, teacherTab gives {5, 0, 1}, where the 0 tells the reader that
// the third value is a tab and not a row.
WindowArgs TrainingRoomArgs(const TrainingRoomOpen& o) {
  if (o.fromTask || o.taskType > 0) return {o.build, o.taskType, o.taskTarget};
  if (o.teacherTab) return {o.build, 0, 1};
  return {o.build};
}
bool OpenTrainingRoom(const TrainingRoomOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::TrainingRoomWindow, TrainingRoomArgs(o));
}

WindowArgs TeacherListArgs(const TeacherListOpen& o) { return {o.build}; }
bool OpenTeacherList(const TeacherListOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::TeacherListWindow, TeacherListArgs(o));
}

WindowArgs OfficeArgs(const OfficeOpen& o) { return {o.build}; }
bool OpenOffice(const OfficeOpen& o) { return WindowRegistry::ShowWindow(WindowNames::OfficeWindow, OfficeArgs(o)); }

// The row sits in the fourth position, so asking for it alone still fills the task positions:
// build 9 with row 3 gives {9, 0, 0, 3}.
WindowArgs AdvancedArgs(const AdvancedOpen& o) {
  if (o.taskType > 0 || o.row > 0) return {o.build, o.taskType, o.taskTarget, o.row};
  return {o.build};
}
bool OpenAdvanced(const AdvancedOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::AdvancedWindow, AdvancedArgs(o));
}

WindowArgs AdvertArgs(const AdvertOpen& o) { return {o.group}; }
bool OpenAdvert(const AdvertOpen& o) { return WindowRegistry::ShowWindow(WindowNames::AdvertWindow, AdvertArgs(o)); }

// The task type alone decides: with taskType 0 a taskTarget of 4 is dropped and only the building
// is passed.
WindowArgs DormitoryArgs(const DormitoryOpen& o) {
  return o.taskType ? WindowArgs{o.build, o.taskType, o.taskTarget} : WindowArgs{o.build};
}
bool OpenDormitory(const DormitoryOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::DormitoryWindow, DormitoryArgs(o));
}

// Same rule as DormitoryArgs: no task type, no target.
WindowArgs DiningHallArgs(const DiningHallOpen& o) {
  return o.taskType ? WindowArgs{o.build, o.taskType, o.taskTarget} : WindowArgs{o.build};
}
bool OpenDiningHall(const DiningHallOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::DiningHallWindow, DiningHallArgs(o));
}

WindowArgs TavernArgs(const TavernOpen& o) { return {o.build}; }
bool OpenTavern(const TavernOpen& o) { return WindowRegistry::ShowWindow(WindowNames::TavernWindow, TavernArgs(o)); }

WindowArgs SpecialArgs(const SpecialOpen& o) { return {o.build}; }
bool OpenSpecial(const SpecialOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::SpecialWindow, SpecialArgs(o));
}

// Either value is enough here, unlike in DormitoryArgs: build 1 with taskType 0 and taskTarget 2
// gives {1, 0, 2}, so the row is kept.
WindowArgs RegistrationArgs(const RegistrationOpen& o) {
  return o.taskType || o.taskTarget ? WindowArgs{o.build, o.taskType, o.taskTarget} : WindowArgs{o.build};
}
bool OpenRegistration(const RegistrationOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::RegistrationWindow, RegistrationArgs(o));
}

// Follows RegistrationArgs, so a target without a task type is passed on.
WindowArgs DressingRoomArgs(const DressingRoomOpen& o) {
  return o.taskType || o.taskTarget ? WindowArgs{o.build, o.taskType, o.taskTarget} : WindowArgs{o.build};
}
bool OpenDressingRoom(const DressingRoomOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::DressingRoomWindow, DressingRoomArgs(o));
}

WindowArgs WarriorUnlockArgs(const WarriorUnlockOpen& o) { return {o.group}; }
bool OpenWarriorUnlock(const WarriorUnlockOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::WarriorUnlockWindow, WarriorUnlockArgs(o));
}
bool OpenWarriorGlory() { return WindowRegistry::ShowWindow(WindowNames::WarriorGloryWindow, WindowArgs{}); }
bool OpenNewSoldier() { return WindowRegistry::ShowWindow(WindowNames::NewSoldierWindow, WindowArgs{}); }
bool OpenOnlineRevenue() { return WindowRegistry::ShowWindow(WindowNames::OnlineRevenueWindow); }
bool OpenNewbiePack() { return WindowRegistry::ShowWindow(WindowNames::NewbiePackWindow); }
bool OpenNoAds() { return WindowRegistry::ShowWindow(WindowNames::NoAdsWindow); }
bool OpenDoubleIncome() { return WindowRegistry::ShowWindow(WindowNames::DoubleIncomeWindow); }
// The limit is inclusive: group 100 with 5000 coins gives {100, 5000.0}, while group 99 gives {99}
// and its coins are dropped. The coins travel as a double.
WindowArgs PurchaseSuccessArgs(const PurchaseSuccessOpen& o) {
  return o.group >= 100 ? WindowArgs{o.group, o.coins} : WindowArgs{o.group};
}
bool OpenPurchaseSuccess(const PurchaseSuccessOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::PurchaseSucessWindow, PurchaseSuccessArgs(o));
}
bool OpenSetting() { return WindowRegistry::ShowWindow(WindowNames::SettingWindow); }
bool OpenDebug() { return WindowRegistry::ShowWindow(WindowNames::DebugWindow); }
bool OpenEggBroken() { return WindowRegistry::ShowWindow(WindowNames::ADEggBrokenWindow); }

WindowArgs RallyArgs(const RallyOpen& o) { return {o.build}; }
bool OpenRally(const RallyOpen& o) { return WindowRegistry::ShowWindow(WindowNames::RallyWindow, RallyArgs(o)); }

bool OpenWarReward() { return WindowRegistry::ShowWindow(WindowNames::WarRewardWindow, WindowArgs{}); }
// Category 0 is a real section, so it is passed rather than treated as unset.
WindowArgs ShopArgs(const ShopOpen& o) { return {o.category}; }
bool OpenShop(const ShopOpen& o) { return WindowRegistry::ShowWindow(WindowNames::ShopWindow, ShopArgs(o)); }

// The argument is the engine::TimeSpan itself, not a number of seconds, so the reader has to take
// it out as that type.
WindowArgs OffLineArgs(const OffLineOpen& o) { return {o.away}; }
bool OpenOffLine(const OffLineOpen& o) {
  return WindowRegistry::ShowWindow(WindowNames::OffLineWindow, OffLineArgs(o));
}
