#include "academy/rooms/DiningMgr.h"

#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"

void DiningMgr::RefreshLvAdorn() {
  RefreshLooks();
  int seats = GetSeatNum();
  // Places 2p and 2p + 1 form pair p; an odd last place never opens.
  for (int p = 0; p < int(roomItemControls.size()) / 2; ++p) {
    OpenPlace(2 * p, p < seats);  // a new pair sparkles once, at its first place
    OpenPlace(2 * p + 1, p < seats, /*sparkle=*/false);
  }
  RefreshDecorations();
}

void DiningMgr::OnClick() { OpenOnTap(WindowNames::DiningHallWindow, DiningHallArgs({.build = buildId})); }

void DiningMgr::TaskOpen(int taskType, int targetIndex, const std::string& /*facilityGroup*/) {
  OpenQuest(WindowNames::DiningHallWindow,
            DiningHallArgs({.build = buildId, .taskType = taskType, .taskTarget = targetIndex}));
}
