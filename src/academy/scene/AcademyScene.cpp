/*
 * Builds the academy's objects from two sources: the building table says which rooms exist and of
 * what kind, the layout says where they and their content stand. Room kinds and hooks are kept in
 * process-wide maps and have to be registered before Build runs. For each table row Build asks
 * RoleOf for a role and lets BuildRoom place the content, add the kind's component and run its
 * wiring. The hooks, the touch mask, the build manager and the campus follow in that order. The
 * layout report is closed last, so that the lookups before it count.
 */
#include "academy/scene/AcademyScene.h"

#include <map>
#include <stdexcept>

#include "academy/build/BuildLockCtr.h"
#include "academy/build/BuildMgr.h"
#include "academy/galleries/NewSoldierAnnouncer.h"
#include "academy/offers/OffersMgr.h"
#include "academy/rooms/QueueForDoPath.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/scene/AcademyKinds.h"
#include "academy/scene/CampusScene.h"
#include "academy/scene/GameSkeletons.h"
#include "academy/scene/SceneWindows.h"
#include "core/effects/ZoomInOut.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameScenes.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/AnimationData.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Skeleton.h"
#include "engine/store/Resources.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"

namespace {

struct Kind {
  AcademyScene::RoomFactory factory;
  AcademyScene::RoomWiring wire;
};

// Created on the first call, so registering a kind does not depend on the order in which static
// objects are set up.
std::map<RoomKind, Kind>& Kinds() {
  static std::map<RoomKind, Kind> kinds;
  return kinds;
}

// Sorted by name, and the hooks run in that order, not in the order they were registered.
std::map<std::string, AcademyScene::RoomsBuilt>& RoomsBuiltHooks() {
  static std::map<std::string, AcademyScene::RoomsBuilt> hooks;
  return hooks;
}

AcademyLayout::Report& Report() {
  static AcademyLayout::Report report;
  return report;
}

constexpr const char* StationBarSprite = "progress_normal";
constexpr const char* StationBarSpeedUpSprite = "progress_rainbow";

// Creates the object only: marking the node read and building its children are left to the caller.
// The position is local to the parent.
engine::GameObject* Place(const LayoutNode& node, engine::GameObject* parent) {
  auto* obj = engine::GameObject::create(node.name, parent);
  obj->transform().setLocalPosition({node.pos.x, node.pos.y, 0});
  return obj;
}

// A node and everything below it as plain objects (content whose behaviour lives in a room kind).
engine::GameObject* PlaceTree(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* parent) {
  // Nodes reached through the children list were not looked up by name, so without this mark
  // Finish would warn about them.
  node.read = true;
  auto* obj = Place(node, parent);
  for (auto& c : node.children) PlaceTree(layout, c, obj);
  return obj;
}

// Required or not, a missing node gives null and places nothing; the flag only decides whether the
// miss goes into the report.
engine::GameObject* PlaceChild(AcademyLayout& layout, const LayoutNode& parent, std::string_view name,
                               engine::GameObject* obj, bool required) {
  auto* n = required ? layout.Require(parent, name) : layout.Optional(parent, name);
  return n ? PlaceTree(layout, *n, obj) : nullptr;
}

void AddCollider(const LayoutNode& node, engine::GameObject* obj) {
  if (!node.size) return;
  obj->addComponent<engine::TapCollider2D>()->size = *node.size;
}

}  // namespace

// Builds the flag's looks in code; the layout gives its position, tap size and extra children.
// Each button and value text hangs under the look it belongs to, viewLackHoner or viewCanBuild,
// while tBuildName sits directly on the flag and so under neither.
BuildLockCtr* AcademyScene::MakeBuildFlag(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* viewLock) {
  node.read = true;
  auto* obj = Place(node, viewLock);
  auto* flag = obj->addComponent<BuildLockCtr>();
  // The flag's tap area: its size in the layout, else about the flag's look.
  obj->addComponent<engine::TapCollider2D>()->size = node.size ? *node.size : FlagTapSize;
  auto ui = [obj](const char* name, engine::GameObject* parent = nullptr) {
    return engine::RectTransform::create(name, parent ? parent : obj)->gameObject();
  };
  flag->viewLackHoner = ui("viewLackHoner");
  flag->viewCanBuild = ui("viewCanBuild");
  flag->skeletonBuild = ui("skeletonBuild", flag->viewCanBuild.get());
  flag->btLackClick = ui("btLackClick", flag->viewLackHoner.get())->addComponent<engine::Button>();
  flag->btBuildClick = ui("btBuildClick", flag->viewCanBuild.get())->addComponent<engine::Button>();
  flag->tBuildName.emplace_back(ui("tBuildName")->addComponent<NewTextEx>());
  flag->tNeedHonerValue = ui("tNeedHonerValue", flag->viewLackHoner.get())->addComponent<engine::Text>();
  flag->tCostValue = ui("tCostValue", flag->viewCanBuild.get())->addComponent<engine::Text>();
  for (auto& c : node.children) PlaceTree(layout, c, obj);
  return flag;
}

namespace {

void BuildLine(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* roomObj) {
  auto* obj = Place(node, roomObj);
  auto* line = obj->addComponent<QueueForDoPath>();
  // Asking for a child named "points" is a way to get this node's path plus "/points" into the
  // report as missing. The line is built all the same.
  if (node.points.size() < 2) layout.Require(node, "points");  // a line needs a path of two points or more
  std::vector<engine::Vec2> world;
  // The points go in as the layout gives them, without adding the position of the node or of its
  // room.
  for (auto p : node.points) world.push_back(p);
  line->SetPath(engine::WaypointPath(world));
  line->queueGroup = node.id;
  if (auto* back = PlaceChild(layout, node, "transBackPoint", obj, false)) line->transBackPoint = back;
  if (auto* icon = PlaceChild(layout, node, "fullIcon", obj, false)) line->fullIcon = icon;
}

// The training device of a station, with its animation names per ten-level band.
void StationDevice(RoomItemControl& station) {
  auto* device = engine::GameObject::create("device", station.gameObject());
  station.skeletonFacilityAnimation = device->addComponent<engine::Skeleton>(std::string(GameSkeletons::Station));
  station.skeletonAnimIdle = GameSkeletons::StationAnims("idle");
  station.skeletonAnimWork = GameSkeletons::StationAnims("work");
  station.skeletonAnimAct = GameSkeletons::StationAnims("open");
  station.skeletonAnimClose = GameSkeletons::StationAnims("close");
}

// `station` picks the component: Station_ and Seat_ nodes get a RoomItemControl, Bed_ and Place_
// nodes a RoomBedControl. The later casts back to these types rely on BuildRoom passing the flag
// that fits the name.
void BuildPlace(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* roomObj, bool station) {
  auto* obj = Place(node, roomObj);
  RoomItemBase* place = station ? static_cast<RoomItemBase*>(obj->addComponent<RoomItemControl>())
                                : static_cast<RoomItemBase*>(obj->addComponent<RoomBedControl>());
  place->id = node.id;
  place->trainingData.flipX = node.flipX;
  place->trainingData.flipY = node.flipY;
  auto point = [&](const char* name, engine::Handle<engine::GameObject>& into) {
    // Stations and seats must have all three points, beds and places may lack them. A missing one
    // leaves the handle as it was.
    if (auto* p = PlaceChild(layout, node, name, obj, station)) into = p;
  };
  point("rowRallyPoint", place->trainingData.rowRallyPoint);
  point("enterOutPoint", place->trainingData.enterOutPoint);
  point("standPoint", place->trainingData.standPoint);
  if (auto* bar = layout.Optional(node, "bar")) {
    auto* barObj = Place(*bar, obj);
    auto* fill = engine::RectTransform::create("fill", barObj)->gameObject();
    place->trainingData.iProgress = fill->addComponent<engine::Image>();
    // Seats are RoomItemControls too, but a seat's bar stays plain: only names starting with
    // Station_ get the two looks here and the device below.
    if (node.name.rfind("Station_", 0) == 0) {
      // A lesson bar turns to the rainbow look while the training speed-up runs.
      auto* look = fill->addComponent<TrainingProgressCtr>();
      look->sprNormal = StationBarSprite;
      look->sprRainbow = StationBarSpeedUpSprite;
      fill->getComponent<engine::Image>()->sprite = StationBarSprite;
    }
  }
  if (node.name.rfind("Station_", 0) == 0) StationDevice(*static_cast<RoomItemControl*>(place));
  if (auto* eff = PlaceChild(layout, node, "effPoint", obj, false)) place->effPoint = eff;
  for (auto* a : layout.ChildrenWithPrefix(node, "Adorn_")) place->lvAdorns.emplace_back(PlaceTree(layout, *a, obj));
  if (!station)
    if (auto* q = PlaceChild(layout, node, "quilt", obj, false)) static_cast<RoomBedControl*>(place)->objQuilt = q;
}

// Decorations of a dining hall or dormitory: "Decor_<n>" with its level looks "Adorn_<k>"; `id` is the number in
// its facility group id.
void BuildDecorations(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* roomObj) {
  for (auto* d : layout.ChildrenWithPrefix(node, "Decor_")) {
    auto* obj = Place(*d, roomObj);
    auto* adorn = obj->addComponent<AdornControl>();
    adorn->index = d->id;
    for (auto* a : layout.ChildrenWithPrefix(*d, "Adorn_")) adorn->lvAdorns.emplace_back(PlaceTree(layout, *a, obj));
  }
}

// A classroom's boss figure roars and beats its chest on its animation events.
void BuildBoss(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* roomObj) {
  auto* n = layout.Optional(node, "Boss");
  if (!n) return;
  auto* obj = PlaceTree(layout, *n, roomObj);
  auto* boss = obj->addComponent<RoomBossCtr>();
  // The boss plays the target's set; its idle loop carries the roar and chest-beat events.
  auto* body = obj->addComponent<engine::Skeleton>(std::string(GameSkeletons::Target));
  body->setAnimation(0, "f_daiji", true);
  boss->skeletonBoss = body;
  boss->eventRoar = "roar";
  boss->eventChuixiong = "chuixiong";
  boss->aSource = obj->addComponent<engine::AudioSource>();
  boss->fxRoar = engine::makeClip("boss_roar", 1.5);
  boss->fxCx = engine::makeClip("boss_chuixiong", 1.0);
}

// Picks in three steps: the registered factory, then OfficeRoomMgr for the office, then the
// placeholder. A kind registered with an empty factory falls through to the later steps but keeps
// its wiring. BuildRoom uses the result without a check, so a factory has to return a component.
RoomBase* MakeRoomComponent(RoomKind kind, engine::GameObject& obj) {
  auto& kinds = Kinds();
  if (auto it = kinds.find(kind); it != kinds.end() && it->second.factory) return it->second.factory(obj);
  if (kind == RoomKind::Office) return obj.addComponent<OfficeRoomMgr>();
  return obj.addComponent<PlaceholderRoom>();
}

// Builds one room in a fixed order: lines, decorations and boss, then the room component, then the
// views, looks and places that go with it, and last the wiring.
void BuildRoom(AcademyLayout& layout, const LayoutNode& node, int group, AcademyScene::RoomRole role,
               engine::GameObject* rooms) {
  auto* obj = Place(node, rooms);
  AddCollider(node, obj);
  // A room is expected to have a tap area. Asking for a child called "size" reports the lack of it
  // as a missing path such as "Academy/Rooms/Room_1/size", and the room still gets built.
  if (!node.size) layout.Require(node, "size");
  // Lines and places first: the room collects its lines when it is created.
  for (auto* l : layout.ChildrenWithPrefix(node, "Queue_")) BuildLine(layout, *l, obj);
  BuildDecorations(layout, node, obj);
  BuildBoss(layout, node, obj);
  auto* room = MakeRoomComponent(role.kind, *obj);
  room->buildId = group;
  room->roomRegion = role.region;
  room->isDormOrDinning = role.kind == RoomKind::Dormitory || role.kind == RoomKind::Dining;
  // Has to exist before the build flag below, which hangs under it.
  room->viewLock = engine::GameObject::create("viewLock", obj);
  room->viewUnlock = engine::GameObject::create("viewUnlock", obj);
  if (auto* cam = PlaceChild(layout, node, "camLookPos", obj, true)) room->camLookPos = cam;
  if (auto* eff = PlaceChild(layout, node, "effBuild", obj, true)) room->effBuild = eff;
  if (auto* gem = PlaceChild(layout, node, "gemAdorn", obj, false)) room->gemAdorn = gem;
  if (auto* flag = layout.Optional(node, "BuildFlag"))
    room->buildLockCtr = AcademyScene::MakeBuildFlag(layout, *flag, room->viewLock.get());
  for (auto* a : layout.ChildrenWithPrefix(node, "Adorn_")) room->lvAdorns.emplace_back(PlaceTree(layout, *a, obj));
  for (auto* a : layout.ChildrenWithPrefix(node, "Override_"))
    room->overrideLvAdorns.emplace_back(PlaceTree(layout, *a, obj));
  for (auto* p : layout.ChildrenWithPrefix(node, "Station_")) BuildPlace(layout, *p, obj, true);
  for (auto* p : layout.ChildrenWithPrefix(node, "Seat_")) BuildPlace(layout, *p, obj, true);
  for (auto* p : layout.ChildrenWithPrefix(node, "Bed_")) BuildPlace(layout, *p, obj, false);
  for (auto* p : layout.ChildrenWithPrefix(node, "Place_")) BuildPlace(layout, *p, obj, false);
  // Desks, booths and their clerks belong to the kinds; they stand as plain objects until then.
  for (auto* d : layout.ChildrenWithPrefix(node, "Desk_")) PlaceTree(layout, *d, obj);
  for (auto* d : layout.ChildrenWithPrefix(node, "Booth_")) PlaceTree(layout, *d, obj);
  // The entry point is not stored on the room here; code that needs it has to find the object
  // below the room.
  PlaceChild(layout, node, "enterPoint", obj, false);
  if (obj->getComponent<engine::AudioSource>() == nullptr) obj->addComponent<engine::AudioSource>();
  // Comes last so that the wiring finds the places, desks and booths standing. Kinds without one
  // are skipped.
  if (auto it = Kinds().find(role.kind); it != Kinds().end() && it->second.wire) it->second.wire(*room, layout, node);
}

// A null parent gives the fallback quietly, since the parent's own miss is already on record; a
// parent lacking the point gives the fallback and reports the point.
engine::Vec2 Point(AcademyLayout& layout, const LayoutNode* parent, const char* name, engine::Vec2 fallback) {
  if (!parent) return fallback;
  auto* n = layout.Require(*parent, name);
  return n ? n->pos : fallback;
}

}  // namespace

namespace AcademyScene {

void RegisterKind(RoomKind kind, RoomFactory factory, RoomWiring wire) {
  // An empty wiring is stored too, and so removes one set before.
  Kinds()[kind] = {std::move(factory), std::move(wire)};
}
void OnRoomsBuilt(const std::string& name, RoomsBuilt hook) { RoomsBuiltHooks()[name] = std::move(hook); }
void ClearKinds() {
  Kinds().clear();
  RoomsBuiltHooks().clear();
}
const AcademyLayout::Report& LastReport() { return Report(); }

std::string RoomNodeName(int buildGroup) { return "Room_" + std::to_string(buildGroup); }

// Fixed groups are answered first and need no table, so they have a role even before the data is
// loaded. The rest are judged by the type in their table row; a group without a row, or of a type
// that is no room, gives none.
std::optional<RoomRole> RoleOf(int buildGroup) {
  switch (buildGroup) {
    case 1:
      return RoomRole{RoomKind::Lobby, SoldierTreeName::CheckIn};
    case 2:
      return RoomRole{RoomKind::DormCheck, SoldierTreeName::GoDorm};
    case 3:
      return RoomRole{RoomKind::DressingRoom, SoldierTreeName::DressingRoom};
    case 17:
      return RoomRole{RoomKind::Office, SoldierTreeName::OfficeRoom};
    case 9:
      return RoomRole{RoomKind::AdvancedHall, SoldierTreeName::S1Advanced};
    case 26:
      return RoomRole{RoomKind::AdvancedHall, SoldierTreeName::S1Advanced2};
    case 10:
      return RoomRole{RoomKind::Battlefield, SoldierTreeName::Battlefield};
    default:
      break;
  }
  auto* data = DatasManager::GetUserData<DataBuilder>();
  if (!data) return std::nullopt;
  const ::Builder* row = data->GetBuilder(buildGroup);
  if (!row) return std::nullopt;
  switch (BuildType(row->BuildType)) {
    case BuildType::ClassRoom: {
      // The classrooms serve S1Room1.. in the table's order.
      int n = 0;
      // Counts the classrooms listed before this one. If the table had classrooms 4, 5 and 6 in
      // that order, group 6 would pass two, n would be 2 and the region S1Room1 + 2.
      for (auto& b : data->GetAllBuilder()) {
        if (BuildType(b.BuildType) != BuildType::ClassRoom) continue;
        if (b.Group == buildGroup) break;
        ++n;
      }
      // The cast below adds n to S1Room1, so the enum must hold eight consecutive classroom
      // values; a ninth classroom has n = 8, gets no role and is not built.
      if (n >= 8) return std::nullopt;
      return RoomRole{RoomKind::Classroom, SoldierTreeName(int(SoldierTreeName::S1Room1) + n)};
    }
    case BuildType::Dormitory:
      return RoomRole{RoomKind::Dormitory, SoldierTreeName::GoDorm};
    case BuildType::DiningDall:
      return RoomRole{RoomKind::Dining, SoldierTreeName::DiningRoom};
    default:
      return std::nullopt;
  }
}

void Build(engine::GameObject& uiRoot) {
  // Cleared first, so that a Build that stops early does not leave the report of the one before.
  Report() = {};
  // The animation data, once per process: every skeleton of the scene plays from it.
  if (!engine::AnimationLibrary::find(GameSkeletons::Soldier)) engine::AnimationLibrary::loadDefault();
  auto* data = DatasManager::GetUserData<DataBuilder>();
  if (!data) {
    engine::Log::error("academy scene: no building table is loaded");
    return;
  }
  std::optional<AcademyLayout> loaded;
  try {
    loaded = AcademyLayout::Load();
  } catch (const LayoutError& e) {
    engine::Log::error(e.what());
    return;
  }
  AcademyLayout& layout = *loaded;
  const LayoutNode* academyNode = layout.Require("Academy");
  if (!academyNode) {
    // The report is closed on this early exit too, or the missing root would not be logged.
    Report() = layout.Finish();
    return;
  }
  // Below the game scene's report object, which counts every line of every room.
  auto* academy = Place(*academyNode, engine::GameObject::findGlobal("GameSceneMgr", true));

  // The campus camera, its controller and the scripted focus.
  const LayoutNode* camNode = layout.Require("Academy/Camera");
  auto* camObj = engine::GameObject::create("Main Camera", academy);
  camObj->setTag("MainCamera");
  camObj->addComponent<engine::Camera>();
  camObj->addComponent<engine::TouchInputController>();
  auto* touch = camObj->addComponent<engine::TouchCamera>();
  // The component's own bound is passed as the fallback, so a missing point keeps the default.
  touch->boundaryMin = Point(layout, camNode, "boundaryMin", touch->boundaryMin);
  touch->boundaryMax = Point(layout, camNode, "boundaryMax", touch->boundaryMax);
  if (camNode) camObj->transform().setLocalPosition({camNode->pos.x, camNode->pos.y, -10});
  auto* zoom = camObj->addComponent<ZoomInOut>();
  zoom->Camera = camObj->getComponent<engine::Camera>();
  zoom->TouchCamera = touch;

  // Named points the characters walk to; found by path under "Academy/Points".
  if (auto* points = layout.Require("Academy/Points")) {
    auto* pointsObj = Place(*points, academy);
    // The set of points is open: a new node in the layout becomes an object with no change here.
    for (auto& p : points->children) PlaceTree(layout, p, pointsObj);
  }

  // Made even when the layout has no rooms node, because the hooks and the build manager below are
  // given this object.
  auto* roomsObj = engine::GameObject::create("Rooms", academy);
  if (auto* roomsNode = layout.Require("Academy/Rooms")) {
    roomsObj->transform().setLocalPosition({roomsNode->pos.x, roomsNode->pos.y, 0});
    // The table leads: a row whose room has no node is reported as missing, while a room node that
    // no row leads to is left unread and brings a warning.
    for (const ::Builder& row : data->GetAllBuilder()) {
      auto role = RoleOf(row.Group);
      if (!role) continue;
      if (auto* node = layout.Require(*roomsNode, RoomNodeName(row.Group)))
        BuildRoom(layout, *node, row.Group, *role, roomsObj);
    }
  }
  for (auto& [name, hook] : RoomsBuiltHooks())
    if (hook) hook(*roomsObj);

  // The touch mask lies over the interface while the camera is locked.
  auto* canvas = uiRoot.find("Canvas");
  auto* mask = engine::RectTransform::create("touchMask", canvas ? canvas : &uiRoot)->gameObject();
  mask->addComponent<engine::Image>();

  // Made after the rooms so that its created hook registers them.
  const LayoutNode* mgrNode = layout.Require("Academy/BuildMgr");
  auto* mgrObj = engine::GameObject::create("BuildMgr", academy);
  auto* mgr = mgrObj->addComponent<BuildMgr>();
  mgr->gameScene = roomsObj;
  mgr->mtCamera = touch;
  mgr->touchMask = mask;
  if (mgrNode) {
    mgrObj->transform().setLocalPosition({mgrNode->pos.x, mgrNode->pos.y, 0});
    AddCollider(*mgrNode, mgrObj);
    // Here a missing point falls back to a default vector, unlike the camera's bounds, and without
    // the manager's node the bounds are not touched.
    mgr->boundaryMin = Point(layout, mgrNode, "boundaryMin", {});
    mgr->boundaryMax = Point(layout, mgrNode, "boundaryMax", {});
  }
  mgrObj->addComponent<BuildListMgr>();

  // Takes the same layout, so what the campus looks up still counts in the report.
  CampusScene::Build(layout, *academy);
  // Purchases and the double-income stock, whichever window is shown.
  engine::GameObject::create("OffersMgr", academy)->addComponent<OffersMgr>();
  // A soldier type produced for the first time is announced by its popup.
  engine::GameObject::create("NewSoldierAnnouncer", academy)->addComponent<NewSoldierAnnouncer>();

  // Must stay after the last lookup: a node read later would be reported as unread.
  Report() = layout.Finish();
}

// Only registers; the rooms are not built until the "academy" builder runs. The layout and
// animation checks tell of a fault by throwing.
void Register() {
  // This covers a missing or malformed file only; nodes the code asks for in vain come to light in
  // Finish, during a real Build.
  AssetChecks::Add("layout", [] { AcademyLayout::Load(); });
  AssetChecks::Add("staff trees", CampusScene::CheckStaffTrees);
  AssetChecks::Add("animation data", [] {
    const auto path = engine::AnimationLibrary::kResourcePath;
    auto text = engine::Resources::loadText(path);
    if (!text) throw std::runtime_error(std::string(path) + " not found");
    engine::AnimationLibrary::loadText(*text, path);
  });
  // Kinds go in before the scene builder, so that the first Build already finds them; otherwise
  // MakeRoomComponent would use its fallbacks.
  AcademyKinds::Register();
  GameScenes::AddToGameScene("academy", [](engine::GameObject& uiRoot) {
    // Before the rooms, so that a tap in the first frame already finds its window.
    engine::GameObject::create("SceneWindows")->addComponent<SceneWindows>();
    Build(uiRoot);
  });
}

}  // namespace AcademyScene
