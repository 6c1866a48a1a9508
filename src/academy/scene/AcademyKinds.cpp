/*
 * Registers, for each room kind listed here, a factory that adds the room component and a wiring
 * step that fills its lists from the layout and the room object's children. The helpers walk the
 * layout nodes in order and look up the object of the same name, so list positions follow the
 * layout. A further step links the check-in desks with the dormitories and installs the soldiers'
 * room service. Register itself only hands these functions over.
 */
#include "academy/scene/AcademyKinds.h"

#include <string>

#include "academy/rooms/AdvancedS1Manager.h"
#include "academy/rooms/DiningMgr.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/LobbyManager.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/rooms/RoomManager.h"
#include "academy/scene/AcademyScene.h"
#include "academy/scene/GameSkeletons.h"
#include "academy/soldiers/SoldierRooms.h"
#include "engine/kernel/GameObject.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"

namespace {

// The service bar of a desk or hall: an image under the laid-out "bar" object, which shows while it serves.
engine::Handle<engine::Image> BarOf(AcademyLayout& layout, const LayoutNode& parentNode, engine::GameObject& parent) {
  // A missing layout entry and a missing object both give an empty handle, so users of the bar
  // must test it. Otherwise the result is the "fill" image, whose parent "bar" is the object that
  // RoomDesks::Holder returns.
  if (!layout.Require(parentNode, "bar")) return {};
  auto* holder = parent.find("bar");
  if (!holder) return {};
  return engine::RectTransform::create("fill", holder)->gameObject()->addComponent<engine::Image>();
}

// The desks (or booths) of a room in layout order with their bars, the bar list aligned with the desk list.
void Desks(AcademyLayout& layout, const LayoutNode& node, engine::GameObject& roomObj, std::string_view prefix,
           std::vector<engine::Handle<engine::GameObject>>& desks, RoomDesks::Bars& bars) {
  for (auto* d : layout.ChildrenWithPrefix(node, prefix)) {
    auto* desk = roomObj.find(d->name);
    // A desk without an object is left out of both lists, while a desk without a bar still adds an
    // empty handle, so bars[i] belongs to desks[i]. If the second of three desks has no object,
    // the first and third take positions 0 and 1.
    if (!desk) continue;
    desks.emplace_back(desk);
    bars.push_back(BarOf(layout, *d, *desk));
  }
}

// The animated figure of a desk or booth (clerk, door), standing on the desk in its resting animation.
engine::Handle<engine::Skeleton> Figure(engine::GameObject& desk, const char* name, std::string_view skeleton,
                                        std::string_view rest) {
  auto* figure = engine::GameObject::create(name, &desk)->addComponent<engine::Skeleton>(std::string(skeleton));
  figure->setAnimation(0, rest, true);
  return figure;
}

void Figures(const std::vector<engine::Handle<engine::GameObject>>& desks, const char* name, std::string_view skeleton,
             std::string_view rest, std::vector<engine::Handle<engine::Skeleton>>& into) {
  // Entry i stands on desk i as long as no desk handle is empty, since an empty one adds no
  // figure.
  for (auto& d : desks)
    if (auto* desk = d.get()) into.push_back(Figure(*desk, name, skeleton, rest));
}

// The place components built for the children named `prefix`..., in layout order.
template <class Place>
std::vector<engine::Handle<Place>> Places(AcademyLayout& layout, const LayoutNode& node, engine::GameObject& roomObj,
                                          std::string_view prefix) {
  // A child without an object or without the component is skipped and later ones move up. The
  // position in this list, not the number in the name, is what RoomManager gives its stations as
  // their index.
  std::vector<engine::Handle<Place>> out;
  for (auto* p : layout.ChildrenWithPrefix(node, prefix))
    if (auto* obj = roomObj.find(p->name))
      if (auto* place = obj->getComponent<Place>()) out.emplace_back(place);
  return out;
}

template <class Room>
AcademyScene::RoomFactory Make() {
  return [](engine::GameObject& obj) -> RoomBase* { return obj.addComponent<Room>(); };
}

template <class Room, class F>
AcademyScene::RoomWiring Wire(F f) {
  // static_cast checks nothing at run time, so Make and Wire in one registration must name the
  // same class. The callback is captured by value because the returned wiring outlives this call.
  return [f](RoomBase& room, AcademyLayout& layout, const LayoutNode& node) {
    f(static_cast<Room&>(room), layout, node, *room.gameObject());
  };
}

// Every check-in desk serves every dormitory, in the building table's order (the order of bed allocation), and the
// registry lists the desks.
void MakeDormRegistry(engine::GameObject& rooms) {
  auto desks = rooms.getComponentsInChildren<DormCheckControl>(true);
  auto dorms = rooms.getComponentsInChildren<DormMgr>(true);
  for (auto* desk : desks)
    for (auto* dorm : dorms) desk->dormList.emplace_back(dorm);
  // The registry stands beside the rooms object, under the same parent, and is created even when
  // there are no desks.
  auto* obj = engine::GameObject::create("DormCheckMgr", rooms.parent());
  auto* registry = obj->addComponent<DormCheckMgr>();
  for (auto* desk : desks) registry->controls.emplace_back(desk);
  // Comes last, so the desks have their dormitories and the registry has its desks by the time the
  // shared SoldierRooms is handed over.
  SoldierServices::InstallRooms(&SoldierRooms::Shared());
}

}  // namespace

namespace AcademyKinds {

void Register() {
  using AcademyScene::RegisterKind;
  RegisterKind(RoomKind::Lobby, Make<LobbyManager>(),
               Wire<LobbyManager>([](LobbyManager& r, AcademyLayout& l, const LayoutNode& n, engine::GameObject& o) {
                 Desks(l, n, o, "Desk_", r.itemLv, r.i_progress);
                 // Reads the desk list that Desks has just filled; in the other order no clerk
                 // would be made.
                 Figures(r.itemLv, "skeletonQt", GameSkeletons::LobbyClerk, "daiji", r.skeletonQt);
                 r.enterPoints = o.find("enterPoint");
               }));
  RegisterKind(RoomKind::DressingRoom, Make<DressingRoomManager>(),
               Wire<DressingRoomManager>(
                   [](DressingRoomManager& r, AcademyLayout& l, const LayoutNode& n, engine::GameObject& o) {
                     Desks(l, n, o, "Booth_", r.itemLv, r.i_progress);
                     Figures(r.itemLv, "skeletonHuanZhuangShi", GameSkeletons::DressDoor, "kaizhe",
                             r.skeletonHuanZhuangShi);
                     r.enterPoint = o.find("enterPoint");
                   }));
  RegisterKind(RoomKind::Classroom, Make<RoomManager>(),
               Wire<RoomManager>([](RoomManager& r, AcademyLayout& l, const LayoutNode& n, engine::GameObject& o) {
                 // Must be filled before RoomManager::onStarted, which walks this list to bind the
                 // stations to the room.
                 r.roomItemControls = Places<RoomItemControl>(l, n, o, "Station_");
               }));
  RegisterKind(
      RoomKind::AdvancedHall, Make<AdvancedS1Manager>(),
      Wire<AdvancedS1Manager>([](AdvancedS1Manager& r, AcademyLayout& l, const LayoutNode& n, engine::GameObject& o) {
        r.roomItemControls = Places<RoomItemControl>(l, n, o, "Seat_");
        // The hall's one bar stands on the room itself.
        if (auto* bar = l.Require(n, "bar")) {
          // Unlike BarOf, this branch looks up no existing "bar" object: it creates one at the
          // node's position and marks the node as read itself.
          bar->read = true;
          auto* holder = engine::GameObject::create("bar", &o);
          holder->transform().setLocalPosition({bar->pos.x, bar->pos.y, 0});
          r.i_progress.emplace_back(
              engine::RectTransform::create("fill", holder)->gameObject()->addComponent<engine::Image>());
        }
      }));
  RegisterKind(RoomKind::Dormitory, Make<DormMgr>(),
               Wire<DormMgr>([](DormMgr& r, AcademyLayout& l, const LayoutNode& n, engine::GameObject& o) {
                 r.roomItemControls = Places<RoomBedControl>(l, n, o, "Bed_");
                 // The number is turned into text here, so buildId must be set before the wiring
                 // runs; 12 gives "12".
                 r.groupIdHead = std::to_string(r.buildId);
               }));
  RegisterKind(RoomKind::Dining, Make<DiningMgr>(),
               Wire<DiningMgr>([](DiningMgr& r, AcademyLayout& l, const LayoutNode& n, engine::GameObject& o) {
                 r.roomItemControls = Places<RoomBedControl>(l, n, o, "Place_");
                 r.groupIdHead = std::to_string(r.buildId);
               }));
  RegisterKind(
      RoomKind::DormCheck, Make<DormCheckControl>(),
      Wire<DormCheckControl>([](DormCheckControl& r, AcademyLayout& l, const LayoutNode& n, engine::GameObject& o) {
        // One bar serves the desk: the first desk's; the other desks' bars never show.
        std::vector<engine::Handle<engine::GameObject>> desks;
        RoomDesks::Bars bars;
        Desks(l, n, o, "Desk_", desks, bars);
        // Its clerk sits at the first desk.
        if (!desks.empty() && desks[0])
          r.skeletonAnim = Figure(*desks[0].get(), "skeletonAnim", GameSkeletons::DormClerk, "read");
        // Entry 0 becomes the room's bar even if its handle is empty; a later one does not move
        // up. For the others Holder gives the "bar" object, and hiding that hides the fill below
        // it.
        for (std::size_t i = 0; i < bars.size(); ++i) {
          if (i == 0)
            r.iProgress = bars[0];
          else if (auto* bar = bars[i].get())
            RoomDesks::Holder(*bar)->setActive(false);
        }
      }));
  // Desks and dormitories belong to separate room kinds, so neither kind's wiring can link them;
  // that has to wait until both exist.
  AcademyScene::OnRoomsBuilt("DormCheckMgr", MakeDormRegistry);
}

}  // namespace AcademyKinds
