// The rooms' side of the soldiers (ISoldierRooms) over the room kinds: the dressing-room count, the place and room
// a save names, and re-taking a saved bed through the dormitory's check-in desk.
#pragma once

#include "academy/soldiers/SoldierServices.h"

class SoldierRooms : public ISoldierRooms {
 public:
  // The one the game scene installs.
  static SoldierRooms& Shared();

  void AddInDressingTreeCount(int delta) override;
  void ResetInDressingTreeCount() override;
  std::optional<FacilityRef> FacilityRefOf(const RoomItemBase* facility) const override;
  // Refuses a bed another soldier already holds (two records naming one bed): the second soldier stays bedless.
  bool RestoreBed(PlayerBase& soldier, int dormBuildId, int bedFacilityId) override;
};
