// The soldier's behaviour-tree tasks (lines and desks, seats and beds, service timers, payment, outcomes, the
// trees' questions, movement, presentation and the switch to the next tree) and the shared-variable types that
// carry a soldier, a room and a character kind between them. Tasks that change the world follow the resume rule
// (SoldierControl::ResumeOf) so that a reloaded soldier does each step exactly once.
#pragma once

#include <string>

#include "academy/soldiers/PlayerBase.h"
#include "engine/kernel/Handle.h"

class RoomBase;
class SoldierControl;
namespace engine {
class TreeAsset;
}

// The tree variable types "SharedSoldierControl", "SharedRoomBase" and "SharedPlayerType".
using SharedSoldierControl = engine::Handle<SoldierControl>;
using SharedRoomBase = engine::Handle<RoomBase>;
using SharedPlayerType = PlayerType;

namespace SoldierTasks {
// Registers the variable types, the enum literals (SoldierTreeName, SoldierRank, PlayerAnimEnum, PlayerMeme,
// PlayerType by name or number) and every task by its class name. Safe to call again.
void Register();
// The scene references soldier trees use, chained in front of any resolver installed before:
//   SharedRoomBase {"region": "S1Room1"} or {"buildId": 5}: the room of the build manager;
//   object {"point": "PLeave" | "PSpawn" | "PGuideSpawn"}: the gate points; {"point": "Tavern"}: the tavern;
//   object {"region": ..., "child": "enterPoint"}: a named object under that room.
void InstallResolver();
// Checks every scene reference of a loaded tree against the forms above before any scene exists: known keys and
// points, a region that names a tree, a building id of the current chapter's building table. Throws
// std::runtime_error naming the tree file and the variable.
void CheckReferences(const engine::TreeAsset& tree);
}  // namespace SoldierTasks
