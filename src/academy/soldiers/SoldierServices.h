// What the soldiers and their manager use of the room kinds (dressing-room count, dormitory beds, seat ids) and of
// the battle (its soldier lists and dispatch point); the tutorial's spawn flag is the guide's (GuideServices). The
// owners install their implementations while they live; until then a call does nothing and finds nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/Vector.h"

class PlayerBase;
class SoldierControl;
class RoomItemBase;
namespace engine {
class GameObject;
}

// Index of a place and the building group of its room.
struct FacilityRef {
  int index = -1;
  int buildId = -1;
};

class ISoldierRooms {
 public:
  virtual ~ISoldierRooms() = default;
  // DressingRoomManager.InDressingTreeCount += delta.
  virtual void AddInDressingTreeCount(int delta) = 0;
  // DressingRoomManager.InDressingTreeCount := 0: the loader recounts it from the soldiers it loads.
  virtual void ResetInDressingTreeCount() = 0;
  // The place's index and its room's group; none for a place outside a room.
  virtual std::optional<FacilityRef> FacilityRefOf(const RoomItemBase* facility) const = 0;
  // The check-in desk of the dormitory `dormBuildId` gives the bed `bedFacilityId`: marked used, shown occupied
  // and held by the soldier as its AppointBedFacility. False when there is no such desk or bed.
  virtual bool RestoreBed(PlayerBase& soldier, int dormBuildId, int bedFacilityId) = 0;
};

class IBattleSoldiers {
 public:
  virtual ~IBattleSoldiers() = default;
  // Out of the battle's soldier list and its enemies' target list.
  virtual void RemoveSoldier(PlayerBase* soldier) = 0;
  // Where the tutorial's fighters appear.
  virtual engine::Vec3 DispatchPoint() const = 0;
  virtual int SoldierInBattlefieldCount() const = 0;
  // The rally building takes an arriving soldier into its standby forces or sends it away with another tree.
  virtual void AddForces(SoldierControl& soldier) = 0;
  // The soldier waits in a standby list.
  virtual bool IsStandingBy(const PlayerBase* soldier) const = 0;
  // The rally building stands and the soldier's rank has room in its standby forces.
  virtual bool CanStandBy(const SoldierControl& /*soldier*/) const { return false; }

  // What the fight tasks ask of the battlefield; without a battlefield there is nothing to find or hit.
  // A random wander point of the battlefield, or null.
  virtual engine::GameObject* WanderPoint() { return nullptr; }
  // Every building of the standing enemy base has fallen.
  virtual bool IsEnemyBaseDown() const { return false; }
  // One hit on an enemy building; false when the object is none.
  virtual bool HitBuilding(engine::GameObject& /*building*/, const std::string& /*animName*/, int /*attGroup*/,
                           int /*attLv*/) {
    return false;
  }
  // Whether an enemy building has fallen; none when the object is no enemy building.
  virtual std::optional<bool> IsBuildingDown(const engine::GameObject& /*building*/) const { return std::nullopt; }
  // The stone thrower on `thrower` aims at `target`; false when the object carries none.
  virtual bool AimThrower(engine::GameObject& /*thrower*/, engine::GameObject& /*target*/) { return false; }
  // Appends the fight's active objects that carry `tag` (fighters, monsters, enemy actors and buildings): the
  // sight tasks look only at these, not at the whole scene.
  virtual void Tagged(std::string_view /*tag*/, std::vector<engine::GameObject*>& /*out*/) const {}
};

namespace SoldierServices {
void InstallRooms(ISoldierRooms* s);  // null uninstalls
void InstallBattle(IBattleSoldiers* s);
ISoldierRooms* Rooms();
IBattleSoldiers* Battle();
}  // namespace SoldierServices
