// The developer entries of the debug window, below it: currencies, soldier statistics, the advert icons, the
// whole academy built at once. Only reachable while the host's debug switch is on (the window refuses to open
// otherwise).
#pragma once

#include <optional>
#include <string>

enum class WindowItemEnum {
  NONE = 0,
  ADDGOLD = 1,
  ADDGEM = 2,
  ADDHONOR = 3,
  ADDSOLIDERSOUL = 4,
  ADDRUNE = 5,
  TESTPersonHp = 6,
  TESTPersonAttack = 7,
  TESTPersonDef = 8,
  TEST = 9,
  TESTADEXPAND = 10,
  TESTADCOIN = 11,
  TESTADSPEED = 12,
  UpgradeAllToMax = 13,
  ToggleDebugConsoles = 14,
  UnlockAllSoldiers = 15,
};

namespace DebugTools {

// One entry's action with its value; the line it prints to the debug log, if any. NONE and values outside the
// enumeration are rejected with std::out_of_range naming "_windowItemEnum", and nothing changes. The console
// toggle is the caller's (it belongs to the game manager).
std::optional<std::string> Apply(WindowItemEnum action, double value);

// Every building of the chapter built at its top: seats, classrooms at their top level and service-time level
// with facilities and four skills, every facility of the dormitories, dining halls and tavern at its top level,
// every staff member working at level 1; then the rooms redraw and every guide step is recorded as done.
void BuildAll();

}  // namespace DebugTools
