// Builds the academy part of the game scene from the building table and the layout: the campus camera with its
// focus, the build manager, every room with its tap collider, looks, build flag, adornments, lines and places,
// and the named points the characters walk to. Room kinds register their component here; a kind not registered yet
// stands as a PlaceholderRoom.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyLayout.h"

class BuildLockCtr;
namespace engine {
class GameObject;
}

// The kinds of room the scene places.
enum class RoomKind { Lobby, DressingRoom, Classroom, AdvancedHall, DormCheck, Dormitory, Dining, Office, Battlefield };

// A room whose kind is not in the scene yet: it stands, is found, built and tapped, and has no place to offer.
class PlaceholderRoom : public RoomBase {
 public:
  bool HasEmptyPlace() override { return false; }
  void SetPlayer(PlayerBase*) override {}

 protected:
  // The base start, then the first refresh, as every kind does.
  void onStarted() override {
    RoomBase::onStarted();
    RefreshLvAdorn();
    IsInit = true;
  }
};

namespace AcademyScene {
// Adds the academy to the game scene's builders (GameScenes::AddToGameScene); calling it again replaces them.
void Register();
// Builds the academy under the game scene now; `uiRoot` is the UI manager's object (for the touch mask). Layout
// faults are logged; a layout that does not load leaves the academy empty with its error logged.
void Build(engine::GameObject& uiRoot);

using RoomFactory = std::function<RoomBase*(engine::GameObject& roomObject)>;
// Gives a kind's room its scene values from what the scene built under it (places, desks, bars, points). Runs once
// the room's content stands, before any created hook; `node` is the room's layout node, for content of the kind's
// own.
using RoomWiring = std::function<void(RoomBase& room, AcademyLayout& layout, const LayoutNode& node)>;
// The component a kind's rooms get; unset kinds get a PlaceholderRoom (the office an OfficeRoomMgr).
void RegisterKind(RoomKind kind, RoomFactory factory, RoomWiring wire = {});
// Runs once every room stands, before the build manager is made: what spans several rooms. A second hook of the
// same name replaces the first.
using RoomsBuilt = std::function<void(engine::GameObject& rooms)>;
void OnRoomsBuilt(const std::string& name, RoomsBuilt hook);
// Forgets the kinds and the hooks.
void ClearKinds();

// The kind and served tree of a building group; none for a building that is no room (the recruitment office, the
// tavern, the magic tree, the fountain).
struct RoomRole {
  RoomKind kind;
  SoldierTreeName region;
};
std::optional<RoomRole> RoleOf(int buildGroup);
// A build flag with its two looks, texts and buttons from `node`, under `viewLock`, tapped on the map.
inline constexpr engine::Vec2 FlagTapSize{3, 1.5f};
BuildLockCtr* MakeBuildFlag(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* viewLock);

// The layout node name of a building's room.
std::string RoomNodeName(int buildGroup);

// The report of the last Build.
const AcademyLayout::Report& LastReport();
}  // namespace AcademyScene
