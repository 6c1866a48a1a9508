/*
 * Turns layout nodes into live objects for the campus outside the rooms. Build makes the
 * facilities, then the staff, then the locks; each step finds nodes by path, places an object,
 * adds its component and stores the child views in that component's fields. A missing node is
 * reported by the layout and its part is skipped, so an incomplete layout still gives a partial
 * scene. CheckStaffTrees is the strict counterpart for the behavior trees: it throws where Build
 * logs and goes on.
 */
#include "academy/scene/CampusScene.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/facilities/FacilityBuildLook.h"
#include "academy/facilities/HolyWaterMgr.h"
#include "academy/facilities/MagicTreeMgr.h"
#include "academy/facilities/RecruitMgr.h"
#include "academy/facilities/SceneShopMgr.h"
#include "academy/management/RecruitOffice.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyLayout.h"
#include "academy/scene/AcademyScene.h"
#include "academy/scene/GameSkeletons.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "academy/soldiers/SoldierTasks.h"
#include "academy/staff/AdminCtr.h"
#include "academy/staff/StaffTasks.h"
#include "academy/staff/TeacherControl.h"
#include "academy/staff/TeacherMgr.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/presentation/Skeleton.h"
#include "engine/store/Resources.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"

namespace {

// Staff walk a little slower than recruits.
constexpr float StaffSpeed = 1.1f;

// Marks the node as read and copies its position as a local one with z 0, so the result depends on
// the parent given. The collider is added only when the node has a size. BuildLocks sets the same
// flag by hand for its boundary points, which give a position but no object.
engine::GameObject* Place(const LayoutNode& node, engine::GameObject* parent) {
  node.read = true;
  auto* obj = engine::GameObject::create(node.name, parent);
  obj->transform().setLocalPosition({node.pos.x, node.pos.y, 0});
  if (node.size) obj->addComponent<engine::TapCollider2D>()->size = *node.size;
  return obj;
}

// The layout parent and the object parent are separate arguments because they can differ: a timer
// is looked up under its facility's node but hung under the built look. Null comes back for a
// missing node, so callers check it or pass it to something that does.
engine::GameObject* Child(AcademyLayout& layout, const LayoutNode& parent, const char* name, engine::GameObject* obj) {
  auto* n = layout.Require(parent, name);
  return n ? Place(*n, obj) : nullptr;
}

// A required node with its tap collider; a missing one is reported by the layout and gives null.
const LayoutNode* Facility(AcademyLayout& layout, const char* path) {
  auto* n = layout.Require(path);
  // A missing size is only reported. The node is still returned, and Place then builds the
  // facility without a tap collider.
  if (n && !n->size) layout.Require(*n, "size");
  return n;
}

// A button shown on the campus: a tap on its collider clicks it, unless taps on the campus are held.
class WorldButtonTap : public engine::Component, public engine::TapHandler {
 public:
  void onTap() override {
    if (BuildMgr::IsCantClick()) return;
    if (auto* b = getComponent<engine::Button>()) b->simulateClick();
  }
};
// The tree's collect button is created without a layout node of its own, so its tap area has to
// come from a constant.
constexpr engine::Vec2 CollectTapSize{1.2f, 1.2f};

// Makes `obj` a collect button tapped on the campus over the facility it shows on.
engine::Button* CampusButton(engine::GameObject* obj) {
  auto* button = obj->addComponent<engine::Button>();
  obj->addComponent<engine::TapCollider2D>()->size = CollectTapSize;
  obj->addComponent<WorldButtonTap>();
  return button;
}

// Lets null through, so the result of Child can be passed straight in and a missing node leaves
// the text field null.
engine::Text* TextOn(engine::GameObject* obj) { return obj ? obj->addComponent<engine::Text>() : nullptr; }

// The facility's views go under its built look; its unbuilt look holds the build flag.
engine::GameObject* BuiltLook(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* obj, int buildId) {
  // Callers add the manager component first, because the build id is read from it. Whatever they
  // parent to the returned object shows and hides with the built look, while the flag hangs under
  // the other one. If the BuildFlag node is missing, both looks still exist and only the flag
  // controller stays unset.
  auto* look = obj->addComponent<FacilityBuildLook>();
  look->buildId = buildId;
  auto* lock = engine::GameObject::create("viewLock", obj);
  auto* unlock = engine::GameObject::create("viewUnlock", obj);
  look->viewLock = lock;
  look->viewUnlock = unlock;
  if (auto* flag = layout.Require(node, "BuildFlag"))
    look->buildLockCtr = AcademyScene::MakeBuildFlag(layout, *flag, lock);
  return unlock;
}

void BuildFacilities(AcademyLayout& layout, engine::GameObject& academy) {
  if (auto* n = Facility(layout, "Academy/RecruitMgr")) {
    auto* obj = Place(*n, &academy);
    auto* office = obj->addComponent<RecruitMgr>();
    obj->addComponent<RecruitCampaign>();
    if (auto* mark = Child(layout, *n, "skeletonMark", obj)) {
      mark->addComponent<engine::Skeleton>("recruitMark");
      mark->setActive(false);
      office->skeletonMark = mark;
    }
  }
  auto* group = layout.Require("Academy/Facilities");
  // Without the group node the tree, tavern, fountain and shop are all left out. The recruitment
  // office hangs directly under the academy and is already built by now.
  if (!group) return;
  auto* root = Place(*group, &academy);

  if (auto* n = Facility(layout, "Academy/Facilities/MagicTree")) {
    auto* obj = Place(*n, root);
    auto* tree = obj->addComponent<MagicTreeMgr>();
    auto* views = BuiltLook(layout, *n, obj, tree->buildId);
    tree->viewTimer = Child(layout, *n, "viewTimer", views);
    tree->timer = TextOn(tree->viewTimer.get());
    tree->viewRewarde = Child(layout, *n, "viewRewarde", views);
    tree->tValue = TextOn(tree->viewRewarde.get());
    // The listener holds a handle rather than the raw pointer, so a click that arrives after the
    // component is gone finds null and does nothing.
    engine::Handle<MagicTreeMgr> h(tree);
    // Tapped on the campus over the tree, as the fountain's collect button is.
    if (auto* ready = tree->viewRewarde.get())
      CampusButton(engine::GameObject::create("collect", ready))->onClick.addListener([h] {
        if (auto* t = h.get()) t->GetRewarde();
      });
  }
  if (auto* n = Facility(layout, "Academy/Facilities/Tavern")) {
    auto* obj = Place(*n, root);
    auto* tavern = obj->addComponent<DrinkMgr>();
    auto* views = BuiltLook(layout, *n, obj, tavern->buildId);
    // The camera point hangs on the facility itself and not under the built look, so hiding that
    // look does not affect it.
    tavern->camLookPos = Child(layout, *n, "camLookPos", obj);
    tavern->iGetGold = Child(layout, *n, "iGetGold", views);
  }
  if (auto* n = Facility(layout, "Academy/Facilities/Fountain")) {
    auto* obj = Place(*n, root);
    auto* fountain = obj->addComponent<HolyWaterMgr>();
    auto* views = BuiltLook(layout, *n, obj, fountain->buildId);
    fountain->camLookPos = Child(layout, *n, "camLookPos", obj);
    auto* button = Child(layout, *n, "iGetRewarde", views);
    fountain->iGetRewarde = button;
    if (button) {
      engine::Handle<HolyWaterMgr> h(fountain);
      CampusButton(button)->onClick.addListener([h] {
        if (auto* f = h.get()) f->ClickGetRewarde();
      });
      // The button starts hidden with its listener already attached, so activating the object is
      // all that is needed to offer the reward.
      button->setActive(false);
    }
    if (auto* bar = Child(layout, *n, "bar", views)) {
      fountain->imgProgress = engine::RectTransform::create("fill", bar)->gameObject()->addComponent<engine::Image>();
      // A progress bar takes no taps: it would cover the map objects around the fountain.
      fountain->imgProgress->raycastTarget = false;
    }
    fountain->tValue = TextOn(Child(layout, *n, "tValue", views));
  }
  if (auto* n = Facility(layout, "Academy/Facilities/SceneShop")) {
    auto* obj = Place(*n, root);
    auto* shop = obj->addComponent<SceneShopMgr>();
    // The shop gets no built and unbuilt looks and no build flag; its views hang directly on its
    // own object.
    shop->viewTimer = Child(layout, *n, "viewTimer", obj);
    shop->timer = TextOn(shop->viewTimer.get());
    shop->viewRewarde = Child(layout, *n, "viewRewarde", obj);
  }
}

// A figure's object: agent, body skeleton, tree; its post is the node itself and its patrol the "Waypoint_" nodes.
template <class Figure>
Figure* MakeFigure(AcademyLayout& layout, const LayoutNode& node, engine::GameObject* parent, std::string_view skeleton,
                   const char* tree) {
  auto* obj = Place(node, parent);
  // The post is a sibling of the figure, not a child. As a child it would move along with the
  // figure and could not mark the place to return to.
  auto* post = engine::GameObject::create("standPoint", parent);
  post->transform().setLocalPosition({node.pos.x, node.pos.y, 0});
  auto* agent = obj->addComponent<engine::NavAgent2D>();
  agent->maxSpeed = StaffSpeed;
  auto* body = engine::GameObject::create("body", obj)->addComponent<engine::Skeleton>(std::string(skeleton));
  auto* figure = obj->addComponent<Figure>();
  figure->skeletonAnimation = body;
  // The forward set is also made the current one, so the figure starts out facing the viewer.
  figure->playerAnimForward = figure->_currPlayerAnim = GameSkeletons::StaffForward(skeleton);
  figure->playerAnimBack = GameSkeletons::StaffBack(skeleton);
  figure->speicalAnim = std::string(GameSkeletons::StaffSpecial);
  figure->standPoint = post;
  for (auto* w : layout.ChildrenWithPrefix(node, "Waypoint_")) {
    // Waypoints are laid out around the post; they stand beside the figure so they stay put while it walks.
    auto* p = engine::GameObject::create(node.name + "_" + w->name, parent);
    // The offset is added by hand because the parent is the group, not the figure. A post at (10,
    // 4) with a waypoint at (-2, 1) gives a patrol point at (8, 5).
    p->transform().setLocalPosition({node.pos.x + w->pos.x, node.pos.y + w->pos.y, 0});
    figure->patrolPoints.emplace_back(p);
  }
  // Asking for the first waypoint by name makes the layout report the gap. The figure is still
  // built, with an empty patrol.
  if (figure->patrolPoints.empty()) layout.Require(node, "Waypoint_1");
  // The tree is given by name only; BuildStaff loads the tree folders before it makes any figure.
  obj->addComponent<engine::BehaviorTree>(tree);
  return figure;
}

// The classroom whose teacher a group is: the level-1 row's building.
int TeacherRoom(const DataTeacher& teachers, int group) {
  // The first matching level-1 row decides. A group without one gives 0, which BuildStaff passes
  // on to the role lookup like any other building id.
  for (const auto& row : teachers.GetAllTeachers())
    if (row.Group == group && row.Level == 1) return row.NeedBuilder;
  return 0;
}

void BuildStaff(AcademyLayout& layout, engine::GameObject& academy) {
  StaffTasks::Register();
  const auto trees = engine::Resources::root() / "trees";
  for (const char* folder : {"teacher", "admin"}) {
    // The try block sits inside the loop, so a broken teacher tree is logged and the admin folder
    // is still loaded. A folder that yields no tree at all is logged as well.
    try {
      if (engine::Trees::loadFolder(trees / folder) == 0)
        engine::Log::error(std::string("staff: no tree in ") + (trees / folder).string());
    } catch (const engine::TreeError& e) {
      engine::Log::error(e.what());
    }
  }

  auto* teachersNode = layout.Require("Academy/Teachers");
  auto* teacherData = DatasManager::GetUserData<DataTeacher>();
  // Teachers need both their node and the data table. The administrators further down need only
  // their node, so they are built even when the table is missing.
  if (teachersNode && teacherData) {
    auto* root = Place(*teachersNode, &academy);
    auto* mgr = root->addComponent<TeacherMgr>();
    for (auto* n : layout.ChildrenWithPrefix(*teachersNode, "Teacher_")) {
      // Skips the eight characters of "Teacher_", so "Teacher_3" gives group 3. Digits must follow
      // the prefix, since stoi throws when it finds no number.
      const int group = std::stoi(n->name.substr(8));
      auto* figure = MakeFigure<TeacherControl>(layout, *n, root, GameSkeletons::Teacher, "Teacher");
      figure->groupId = group;
      const int room = TeacherRoom(*teacherData, group);
      // A building without a role in the scene is logged, and the teacher is still created and
      // registered with forRoom left at its default.
      if (auto role = AcademyScene::RoleOf(room))
        figure->forRoom = role->region;
      else
        engine::Log::error("staff: teacher " + std::to_string(group) + " has no classroom in the scene");
      auto* bubble = engine::GameObject::create("talk", figure->gameObject());
      // The bubble is a child of the figure, two units above its origin, so it follows the teacher
      // around.
      bubble->transform().setLocalPosition({0, 2, 0});
      auto* talk = bubble->addComponent<SoldierTalkCtr>();
      talk->tTalk = engine::RectTransform::create("tTalk", bubble)->gameObject()->addComponent<engine::Text>();
      figure->talkCtr = talk;
      TeacherFile file;
      file.groupId = group;
      // Table and normalTeacher hang under the group root rather than the figure, so they stay in
      // place when the teacher walks away.
      file.table = Child(layout, *n, "table", root);
      file.normalTeacher = Child(layout, *n, "normalTeacher", root);
      file.teacherControl = figure;
      mgr->teacherFiles.push_back(file);
    }
  }
  if (auto* adminsNode = layout.Require("Academy/Admins")) {
    auto* root = Place(*adminsNode, &academy);
    for (auto* n : layout.ChildrenWithPrefix(*adminsNode, "Admin_")) {
      auto* figure = MakeFigure<AdminCtr>(layout, *n, root, GameSkeletons::Admin, "Admin");
      // Place adds a collider only for a node with a size. An administrator without one gets a 1
      // by 2 area, so it can be tapped either way, and the check keeps a size from the layout in
      // force.
      if (!figure->gameObject()->getComponent<engine::TapCollider2D>())
        figure->gameObject()->addComponent<engine::TapCollider2D>()->size = {1, 2};
    }
  }
}

void BuildLocks(AcademyLayout& layout, engine::GameObject& academy) {
  if (auto* locksNode = layout.Require("Academy/RegionLocks")) {
    auto* root = Place(*locksNode, &academy);
    auto locks = layout.ChildrenWithPrefix(*locksNode, "Lock_");
    const auto& specs = CampusScene::RegionLocks();
    // Nodes and specs are paired by index, not by name. On a mismatch the loop stops at the
    // shorter list: three nodes and two specs build two locks, and the third node gets no object.
    if (locks.size() != specs.size())
      engine::Log::error("region locks: the layout has " + std::to_string(locks.size()) + ", the code " +
                         std::to_string(specs.size()));
    for (std::size_t i = 0; i < locks.size() && i < specs.size(); ++i) {
      const LayoutNode& n = *locks[i];
      auto* obj = Place(n, root);
      auto* lock = obj->addComponent<RegionLockClr>();
      lock->lockBuilds = specs[i].lockBuilds;
      lock->isSetCamBound = specs[i].isSetCamBound;
      lock->buildLock = Child(layout, n, "buildLock", obj);
      // The boundary nodes are required only for a lock that moves the camera bound, so other
      // locks may omit them without a report. Their positions are copied as the layout gives them,
      // without adding the lock's own position.
      if (lock->isSetCamBound) {
        if (auto* p = layout.Require(n, "boundaryMin")) {
          p->read = true;
          lock->boundaryMin = p->pos;
        }
        if (auto* p = layout.Require(n, "boundaryMax")) {
          p->read = true;
          lock->boundaryMax = p->pos;
        }
      }
    }
  }
  if (auto* n = layout.Require("Academy/RoadBlock")) Place(*n, &academy)->addComponent<RoadBlockCtr>();
}

}  // namespace

namespace CampusScene {

void CheckStaffTrees() {
  StaffTasks::Register();
  const auto trees = engine::Resources::root() / "trees";
  for (auto [folder, name] : {std::pair{"teacher", "Teacher"}, std::pair{"admin", "Admin"}}) {
    const auto file = trees / folder / (std::string(name) + ".json");
    std::error_code ec;
    // The overload with an error code returns false instead of throwing, so a path that cannot be
    // examined ends in the same clear message as an absent file.
    if (!std::filesystem::is_regular_file(file, ec))
      throw std::runtime_error(std::string("trees/") + folder + "/" + name + ".json is missing");
    SoldierTasks::CheckReferences(*engine::Trees::load(file));  // a broken file throws, naming it
  }
}

// Entry 0 belongs to the first "Lock_" node, entry 1 to the second. Adding a lock means adding an
// entry and a node at the same place in both lists. The vector is static, so the returned
// reference stays valid.
const std::vector<RegionLockSpec>& RegionLocks() {
  // Lock 1: the wall before the third row stands once the second classroom is built, until a room of that row is.
  // Lock 2: the battlefield gate shows, and the campus widens to it, once the rally ground is built.
  static const std::vector<RegionLockSpec> specs = {
      {{{"6"}, {"10", "14", "15", "16", "18"}, true, false}, false},
      {{{}, {"10"}, false, true}, true},
  };
  return specs;
}

void Build(AcademyLayout& layout, engine::GameObject& academy) {
  BuildFacilities(layout, academy);
  BuildStaff(layout, academy);
  BuildLocks(layout, academy);
}

}  // namespace CampusScene
