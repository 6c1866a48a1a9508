/*
 * Holds one pointer per service without owning it; a getter returns null until something is
 * installed.
 */
#include "academy/soldiers/SoldierServices.h"

namespace {
ISoldierRooms* rooms = nullptr;
IBattleSoldiers* battle = nullptr;
}  // namespace

namespace SoldierServices {
void InstallRooms(ISoldierRooms* s) { rooms = s; }
void InstallBattle(IBattleSoldiers* s) { battle = s; }
ISoldierRooms* Rooms() { return rooms; }
IBattleSoldiers* Battle() { return battle; }
}  // namespace SoldierServices
