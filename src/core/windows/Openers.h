// One typed opener per window: its argument struct says what the window reads, and the opener writes the
// positional arguments the window's OnShowSetData takes. An opener returns false when the window is not placed.
// A new window adds its struct and two functions here (the arguments, and the opening through the registry).
#pragma once

#include "core/windows/Window.h"
#include "engine/values/DateTime.h"

// A classroom's window. With a main task (taskType 1 level card, 2 seat row, 3 service-time dial) the task's
// target row goes third; without one the third argument names the tab.
struct TrainingRoomOpen {
  int build = 0;
  int taskType = 0;
  int taskTarget = 0;
  bool teacherTab = false;
  // A main task's go-to: the three arguments even when the task type reads 0.
  bool fromTask = false;
};
WindowArgs TrainingRoomArgs(const TrainingRoomOpen& open);
bool OpenTrainingRoom(const TrainingRoomOpen& open);

struct TeacherListOpen {
  int build = 0;  // the office
};
WindowArgs TeacherListArgs(const TeacherListOpen& open);
bool OpenTeacherList(const TeacherListOpen& open);

struct OfficeOpen {
  int build = 0;  // the office
};
WindowArgs OfficeArgs(const OfficeOpen& open);
bool OpenOffice(const OfficeOpen& open);

// An advancement hall's window; a main task's go-to names the 1-based upgrade row to point at (fourth position).
struct AdvancedOpen {
  int build = 0;  // 9 or 26
  int taskType = 0;
  int taskTarget = 0;
  int row = 0;  // 0 = no finger
};
WindowArgs AdvancedArgs(const AdvancedOpen& open);
bool OpenAdvanced(const AdvancedOpen& open);

// An advert offer of the HUD (expand, coin, speed-up) by its advert row.
struct AdvertOpen {
  int group = 0;
};
WindowArgs AdvertArgs(const AdvertOpen& open);
bool OpenAdvert(const AdvertOpen& open);

// The service rooms' windows. A main task's go-to passes its task type and the row it points at (the desks read
// the row; the dormitory and the dining hall take it and point by the task type alone).
struct DormitoryOpen {
  int build = 0;
  int taskType = 0;
  int taskTarget = 0;
};
WindowArgs DormitoryArgs(const DormitoryOpen& open);
bool OpenDormitory(const DormitoryOpen& open);

struct DiningHallOpen {
  int build = 0;
  int taskType = 0;
  int taskTarget = 0;
};
WindowArgs DiningHallArgs(const DiningHallOpen& open);
bool OpenDiningHall(const DiningHallOpen& open);

struct TavernOpen {
  int build = 0;
};
WindowArgs TavernArgs(const TavernOpen& open);
bool OpenTavern(const TavernOpen& open);

// The magic tree (27) or the holy-water fountain (28).
struct SpecialOpen {
  int build = 0;
};
WindowArgs SpecialArgs(const SpecialOpen& open);
bool OpenSpecial(const SpecialOpen& open);

// The registration desk (1) or a check-in desk; taskTarget is the 1-based row a main task points at.
struct RegistrationOpen {
  int build = 0;
  int taskType = 0;
  int taskTarget = 0;
};
WindowArgs RegistrationArgs(const RegistrationOpen& open);
bool OpenRegistration(const RegistrationOpen& open);

struct DressingRoomOpen {
  int build = 0;
  int taskType = 0;
  int taskTarget = 0;
};
WindowArgs DressingRoomArgs(const DressingRoomOpen& open);
bool OpenDressingRoom(const DressingRoomOpen& open);

// The soldier-type popups: a type produced for the first time (the announcer's), the glory celebration and the
// new-soldier frame (no arguments).
struct WarriorUnlockOpen {
  int group = 0;
};
WindowArgs WarriorUnlockArgs(const WarriorUnlockOpen& open);
bool OpenWarriorUnlock(const WarriorUnlockOpen& open);
bool OpenWarriorGlory();
bool OpenNewSoldier();
// The offers outside the shop, and the HUD's periphery: none reads arguments except the purchase confirmation
// (a shop group; the gold too for coin packs of 100 and up) and the mystery store (the carriage's callback).
bool OpenOnlineRevenue();
bool OpenNewbiePack();
bool OpenNoAds();
bool OpenDoubleIncome();
struct PurchaseSuccessOpen {
  int group = 0;
  double coins = 0;  // read for groups of 100 and up
};
WindowArgs PurchaseSuccessArgs(const PurchaseSuccessOpen& open);
bool OpenPurchaseSuccess(const PurchaseSuccessOpen& open);
bool OpenSetting();
bool OpenDebug();
bool OpenEggBroken();

// The rally building's window (10).
struct RallyOpen {
  int build = 10;
};
WindowArgs RallyArgs(const RallyOpen& open);
bool OpenRally(const RallyOpen& open);

// The war chest of a won battle; it reads the headquarters level itself.
bool OpenWarReward();
// The shop at a section (a tab: 0 packs, 1 offline, 2 online, 3 gems, 4 coins) or at a raw list position beyond
// the tabs.
struct ShopOpen {
  int category = 0;
};
WindowArgs ShopArgs(const ShopOpen& open);
bool OpenShop(const ShopOpen& open);

// Offline income for the time away.
struct OffLineOpen {
  engine::TimeSpan away;
};
WindowArgs OffLineArgs(const OffLineOpen& open);
bool OpenOffLine(const OffLineOpen& open);
