// The academy's room kinds in the game scene: each kind's component and its wiring to the content the scene builds
// (stations, seats, beds, desks, booths, bars, entry points), the check-in desk registry over every dormitory, and
// the rooms' side of the soldiers (ISoldierRooms).
#pragma once

namespace AcademyKinds {
// Registers every kind with AcademyScene; again replaces the earlier registration.
void Register();
}  // namespace AcademyKinds
