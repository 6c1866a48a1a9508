/*
 * Adapts the soldiers' service interface to the room classes and keeps no state of its own: the
 * dressing count is a static of DressingRoomManager, and a bed's state stays on the bed. A lookup
 * that meets a null object ends in nullopt or false.
 */
#include "academy/soldiers/SoldierRooms.h"

#include <string>

#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/soldiers/PlayerBase.h"
#include "engine/kernel/Log.h"

// Built on the first call and kept until the program ends, so an installed pointer to it stays
// valid.
SoldierRooms& SoldierRooms::Shared() {
  static SoldierRooms rooms;
  return rooms;
}

void SoldierRooms::AddInDressingTreeCount(int delta) { DressingRoomManager::InDressingTreeCount += delta; }
void SoldierRooms::ResetInDressingTreeCount() { DressingRoomManager::InDressingTreeCount = 0; }

std::optional<FacilityRef> SoldierRooms::FacilityRefOf(const RoomItemBase* facility) const {
  if (!facility) return std::nullopt;
  RoomBase* room = facility->GetRoomBase();
  if (!room) return std::nullopt;
  return FacilityRef{facility->index, room->buildId};
}

bool SoldierRooms::RestoreBed(PlayerBase& soldier, int dormBuildId, int bedFacilityId) {
  DormCheckControl* desk = DormCheckMgr::Instance ? DormCheckMgr::Instance->GetDormCheckControl(dormBuildId) : nullptr;
  RoomItemBase* bed = desk ? desk->GetRoom(bedFacilityId, dormBuildId) : nullptr;
  if (!bed) return false;
  // Tested before anything is written, so a refusal changes neither the bed nor the soldier.
  if (bed->IsUse()) {
    engine::Log::error("SoldierRooms: bed " + std::to_string(bedFacilityId) + " of dormitory " +
                       std::to_string(dormBuildId) + " is already held");
    return false;
  }
  bed->SetUse(true);
  soldier.SetBedFacility(bed);
  bed->SetBedActivate(true);
  return true;
}
