/*
 * Assembles the battlefield in code. Register hooks the room kind, the menu, the windows and the
 * asset checks into the program; when the room is made, WireField loads the trees, reads the
 * layout and hangs the field's objects under the room. Positions come from layout nodes, while
 * figures, bars, clips and trees are put together here. Monster, boss and stone are built as
 * inactive templates and handed to the enemy manager and the throwers. A missing node costs only
 * its own part, except for the Battlefield node, without which the wiring ends early.
 */
#include "battle/BattleScene.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "academy/scene/GameSkeletons.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierTasks.h"
#include "battle/AdsDragonTimelineCtr.h"
#include "battle/BattleMenu.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyActors.h"
#include "battle/EnemyBuildMgr.h"
#include "battle/EventsScene.h"
#include "battle/RallyWindow.h"
#include "battle/WarRewardWindow.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameScenes.h"
#include "core/windows/WindowNames.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/presentation/Skeleton.h"
#include "engine/presentation/Timeline.h"
#include "engine/store/Resources.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"
#include "kit/WindowKit.h"

namespace {

// The assault flag and the reward box stand on the map: a tap on one presses its button, like a room's tap
// (ignored while the map cannot be clicked). The box is also tapped in the fight: a guided victory leaves the
// fight open with the box waiting.
constexpr engine::Vec2 MapButtonTapSize{2, 2};

class MapButtonTap : public engine::Component, public engine::TapHandler {
 public:
  bool inFight = false;

  void onTap() override {
    // Reads as (inFight && IsFighting) ? first : second. In a running fight an object marked
    // inFight is blocked only by UI under the pointer; in every other case the map's usual click
    // rule decides.
    const bool blocked = inFight && BuildMgr::IsFighting ? engine::Input::pointerOverUI() : BuildMgr::IsCantClick();
    if (blocked) return;
    // The button's own state still counts: one that is not interactable ignores the tap.
    if (auto* b = getComponent<engine::Button>(); b && b->isInteractable()) b->onClick.invoke();
  }
};

// The button is looked up at the moment of the tap, so it may be added to the object before or
// after this call.
void AddMapTap(engine::GameObject* obj, bool inFight) {
  obj->addComponent<engine::TapCollider2D>()->size = MapButtonTapSize;
  obj->addComponent<MapButtonTap>()->inFight = inFight;
}

engine::GameObject* Place(const LayoutNode& node, engine::GameObject* parent) {
  // Marks the node as read; code that takes a node's position without Place has to set the mark
  // itself, as the boundaries do.
  node.read = true;
  auto* obj = engine::GameObject::create(node.name, parent);
  obj->transform().setLocalPosition({node.pos.x, node.pos.y, 0});
  return obj;
}

engine::GameObject* Point(AcademyLayout& layout, const LayoutNode& parent, const char* name,
                          engine::GameObject* under) {
  auto* n = layout.Require(parent, name);
  // Null for a missing node, so a caller either tests the result or stores an empty handle.
  return n ? Place(*n, under) : nullptr;
}

// A child object with one UI component, for the labels, bars and buttons of the battlefield.
template <class C>
C* Ui(engine::GameObject* parent, const char* name) {
  return engine::RectTransform::create(name, parent)->gameObject()->addComponent<C>();
}

// The health bar over a fighter's head.
std::pair<engine::GameObject*, engine::Image*> HpBar(engine::GameObject* obj) {
  auto* back = engine::GameObject::create("hpBack", obj);
  back->transform().setLocalPosition({0, 1.2f, 0});
  // The fill is a child of the back, so switching off the back hides the whole bar.
  return {back, engine::GameObject::create("fill", back)->addComponent<engine::Image>()};
}

engine::Skeleton* Body(engine::GameObject* obj, std::string_view skeleton) {
  return engine::GameObject::create("body", obj)->addComponent<engine::Skeleton>(std::string(skeleton));
}

void AddTrees(engine::GameObject* obj, std::initializer_list<const char*> trees) {
  // An unknown tree is logged and skipped; the figure still gets the others on the list.
  for (const char* t : trees)
    if (engine::Trees::has(t))
      obj->addComponent<engine::BehaviorTree>(t);
    else
      engine::Log::error(std::string("battle: no tree ") + t);
}

// A wave monster: a soldier figure of the enemy, running its own tree until it falls.
engine::GameObject* MonsterTemplate(engine::GameObject* parent) {
  engine::BuildScope scope;
  auto* obj = engine::GameObject::create("preEnemy", parent);
  obj->setTag("Enemy");
  obj->addComponent<engine::NavAgent2D>()->maxSpeed = 2.5f;
  auto* body = Body(obj, GameSkeletons::Monster);
  auto [back, fill] = HpBar(obj);
  auto* m = obj->addComponent<SoldierControl>();
  m->playerType = PlayerType::Enemy;
  m->rank = SoldierRank::Rank0;  // its attacks are the set's first entry
  m->skeletonAnimation = body;
  m->hpBack = back;
  m->hpProgress = fill;
  m->_playerAnimForward = m->_playerAnimBack = m->_playerAnim = GameSkeletons::MonsterSet();
  AddTrees(obj, {EnemyBuildMgr::MonsterTree, "Dead"});
  // The template itself stays inactive, so it neither shows nor fights on the field.
  obj->setActive(false);
  return obj;
}

// The boss by the headquarters: an enemy actor with its fight and fall trees.
engine::GameObject* BossTemplate(engine::GameObject* parent) {
  engine::BuildScope scope;
  auto* obj = engine::GameObject::create("preBoss", parent);
  obj->setTag("Enemy");
  obj->addComponent<engine::NavAgent2D>()->maxSpeed = 2.0f;
  auto* body = Body(obj, GameSkeletons::Boss);
  auto [back, fill] = HpBar(obj);
  // EnemyControl takes the place of the monster's SoldierControl; the fields filled below are the
  // same ones.
  auto* e = obj->addComponent<EnemyControl>();
  e->playerType = PlayerType::Enemy;
  e->rank = SoldierRank::Rank0;
  e->skeletonAnimation = body;
  e->hpBack = back;
  e->hpProgress = fill;
  e->_playerAnimForward = e->_playerAnimBack = e->_playerAnim = GameSkeletons::BossSet();
  AddTrees(obj, {"EnemyFight", "EnemyDead"});
  obj->setActive(false);
  return obj;
}

engine::GameObject* StoneTemplate(engine::GameObject* parent) {
  engine::BuildScope scope;
  auto* obj = engine::GameObject::create("preStone", parent);
  obj->addComponent<EnemyStoneControl>()->fxHit = {engine::makeClip("stone_hit", 0.4)};
  obj->setActive(false);
  return obj;
}

// A stone thrower on a tower's standing look: it falls silent with the tower.
void AddThrower(EnemyBuildControl& tower, engine::GameObject* stone) {
  // Hung under buildIntact and not under the tower itself, so switching off that look takes the
  // thrower with it.
  auto* obj = engine::GameObject::create("thrower", tower.buildIntact.get());
  obj->transform().setLocalPosition({0, 0.8f, 0});
  auto* hand = engine::GameObject::create("followStone", obj);
  // The offsets add up: 0.8 for the thrower and 0.5 for the hand put the hand 1.3 above the origin
  // of the standing look.
  hand->transform().setLocalPosition({0, 0.5f, 0});
  auto* t = obj->addComponent<EnemyLongControl>();
  t->playerType = PlayerType::Tower;
  t->skeletonAnimation = Body(obj, GameSkeletons::Thrower);
  t->_playerAnimForward = t->_playerAnimBack = t->_playerAnim = GameSkeletons::ThrowerSet();
  t->followStone = hand;
  t->preStone = stone;
  t->fxFarAtt = {engine::makeClip("stone_throw", 0.4)};
  t->fxLaugh = engine::makeClip("thrower_laugh", 1.0);
  AddTrees(obj, {"Thrower"});
  // The thrower stands on the field itself and is no template, so its tree is enabled at once.
  // There is none to find if AddTrees has skipped it.
  if (auto* tree = engine::BehaviorTree::find(*obj, "Thrower")) tree->enable();
}

// One enemy building: its tag picks the fighters' target kind, its bar and looks stand under it.
EnemyBuildControl* MakeEnemyBuild(const LayoutNode& node, engine::GameObject* setRoot, TowerType type) {
  engine::BuildScope scope;
  auto* obj = Place(node, setRoot);
  obj->setTag(type == TowerType::Hq ? "EnemyBase" : "Tower");
  auto* build = obj->addComponent<EnemyBuildControl>();
  build->towerType = type;
  build->buildIntact = engine::GameObject::create("buildIntact", obj);
  build->buildDestroy = engine::GameObject::create("buildDestroy", obj);
  build->hpBack = engine::RectTransform::create("hpBack", obj)->gameObject();
  build->hpProgress = Ui<engine::Image>(build->hpBack.get(), "hpProgress");
  build->effHitPos = obj;
  auto* eff = engine::GameObject::create("effDestroy", obj);
  // Switched off from the start, so the effect is not seen on a building that still stands.
  eff->setActive(false);
  build->effDestroy = eff;
  // Only the headquarters has a level label; on a tower the handle stays empty.
  if (type == TowerType::Hq) build->tHqLv = Ui<engine::Text>(obj, "tHqLv");
  build->fxBeHit = {engine::makeClip("tower_behit", 0.3)};
  build->fxDestroy = engine::makeClip("tower_destroy", 1.0);
  return build;
}

void WireEnemy(EnemyBuildMgr& enemy, AcademyLayout& layout, const LayoutNode& field, engine::GameObject* fieldObj) {
  enemy.preEnemy = MonsterTemplate(enemy.gameObject());
  enemy.preBoss = BossTemplate(enemy.gameObject());
  // One stone template is shared by the throwers of all towers in all sets.
  auto* stone = StoneTemplate(enemy.gameObject());
  for (auto* p : layout.ChildrenWithPrefix(field, "Spawn_")) enemy.spawnPos.emplace_back(Place(*p, fieldObj));
  for (auto* p : layout.ChildrenWithPrefix(field, "Wander_")) enemy.wanderPos.emplace_back(Place(*p, fieldObj));
  for (auto* s : layout.ChildrenWithPrefix(field, "HqSet_")) {
    EnemyBuilds set;
    set.name = s->name;
    auto* root = Place(*s, fieldObj);
    set.enemyHqLv = root;
    // The headquarters goes in before the towers: with an Hq and two Tower_ nodes, entry 0 is the
    // headquarters and entries 1 and 2 are towers. Without an Hq node a tower takes entry 0, so
    // the place in the list alone does not tell the type.
    if (auto* hq = layout.Require(*s, "Hq")) set.builds.emplace_back(MakeEnemyBuild(*hq, root, TowerType::Hq));
    for (auto* t : layout.ChildrenWithPrefix(*s, "Tower_")) {
      auto* tower = MakeEnemyBuild(*t, root, TowerType::Tower);
      AddThrower(*tower, stone);
      set.builds.emplace_back(tower);
    }
    if (auto* boss = layout.Require(*s, "Boss")) set.bossPos = Place(*boss, root);
    enemy.enemyBuilds.push_back(std::move(set));
  }
  if (auto* bar = Point(layout, field, "fixHqProgress", fieldObj)) {
    enemy.fixHqProgress = bar;
    enemy.iFixProgree = Ui<engine::Image>(bar, "iFixProgree");
    enemy.tFixTimer = Ui<engine::Text>(bar, "tFixTimer");
  }
}

// The dragon's advert scene beside the battlefield: its clips, and the signals a finished clip sends (the attack
// clip hands out its reward first).
void BuildDragon(engine::GameObject* fieldObj) {
  auto* obj = engine::GameObject::create("AdsDragon", fieldObj);
  auto* player = obj->addComponent<engine::Timeline>();
  auto* dragon = obj->addComponent<AdsDragonTimelineCtr>();
  dragon->playableDirector = player;
  auto clip = [](const char* name, double length) {
    return std::make_shared<const engine::TimelineClip>(engine::TimelineClip{name, length});
  };
  dragon->tlClipStand = clip("dragon_stand", 2.0);
  dragon->tlClip0 = clip("dragon_fly_in", 2.5);
  dragon->tlClip1 = clip("dragon_hover", 3.0);
  dragon->tlClip2 = clip("dragon_attack", 3.5);
  dragon->tlClip3 = clip("dragon_fly_out", 2.5);
  player->stopped.connect(dragon, [h = engine::Handle<AdsDragonTimelineCtr>(dragon)](const engine::Timeline&) {
    auto* d = h.get();
    // The standing clip has state -1 and is left alone when it stops; without this test its end
    // would start it again each time.
    if (!d || d->AdsState() == -1) return;
    // A finished state 2 pays first, then OnComplete sets the state to -1 and plays the standing
    // clip; states 0 and 3 go straight to standing. The state has to be read before OnComplete,
    // which overwrites it.
    if (d->AdsState() == 2) d->GetReward();
    d->OnComplete(d->AdsState());
  });
}

AcademyLayout::Report& Report() {
  // Made at first use, so LastReport can be asked before a field has been wired and then gives an
  // empty report.
  static AcademyLayout::Report report;
  return report;
}

void WireField(RoomBase& room, AcademyLayout& /*campus*/, const LayoutNode& /*node*/) {
  // Has to come before the figures are built: AddTrees asks for each tree by name and would skip
  // those not loaded yet.
  BattleScene::LoadTrees();
  // The cast holds because Register pairs this function with a maker that adds a
  // BattlefieldManager; the two must change together.
  auto& field = static_cast<BattlefieldManager&>(room);
  auto* obj = room.gameObject();
  field.tSoilderNum = Ui<engine::Text>(obj, "tSoilderNum");
  field.tLimit = Ui<engine::Text>(obj, "tLimit");
  auto* hit = engine::GameObject::create("effHitTower", obj);
  hit->setActive(false);
  field.effHitTower = hit;
  // Cleared first, so a layout that fails to load leaves an empty report and not that of an
  // earlier field.
  Report() = {};
  // The optional lets the layout be created inside the try block and still live after it. On a
  // load error the room keeps the two labels and the hit effect made above, but gets no map
  // objects.
  std::optional<AcademyLayout> loaded;
  try {
    loaded = AcademyLayout::Load(BattleScene::LayoutPath);
  } catch (const LayoutError& e) {
    engine::Log::error(e.what());
    return;
  }
  AcademyLayout& layout = *loaded;
  if (auto* box = layout.Require("btRewardeBox")) {
    auto* boxObj = Place(*box, obj);
    // The box hangs under the room's own object, which also carries the field, so the listener can
    // hold the field by reference.
    boxObj->addComponent<engine::Button>()->onClick.addListener([&field] { field.ClickGetRewardeBox(); });
    AddMapTap(boxObj, true);
    field.btRewardeBox = boxObj;
  }
  const LayoutNode* fieldNode = layout.Require("Battlefield");
  if (!fieldNode) {
    // Without the Battlefield node only the reward box has been placed; the report is stored all
    // the same, for LastReport.
    Report() = layout.Finish();
    return;
  }
  auto* fieldObj = Place(*fieldNode, obj);
  field.soldierBattlePos = Point(layout, *fieldNode, "soldierBattlePos", fieldObj);
  field.cameraPos2 = Point(layout, *fieldNode, "cameraPos2", fieldObj);
  if (auto* n = layout.Require(*fieldNode, "boundaryMin")) {
    // A boundary is only a corner value: no object is made for it, so the mark is set by hand.
    n->read = true;
    field.boundaryMin = n->pos;
  }
  if (auto* n = layout.Require(*fieldNode, "boundaryMax")) {
    n->read = true;
    field.boundaryMax = n->pos;
  }
  if (auto* assault = Point(layout, *fieldNode, "btAssault", fieldObj)) {
    auto* button = assault->addComponent<engine::Button>();
    button->onClick.addListener([&field] { field.Fighting(); });
    // Not marked for the fight, so a tap during one still goes by the map's usual click rule.
    AddMapTap(assault, false);
    field.btAssault = button;
    field.cdFightProgress = Ui<engine::Image>(assault, "cdFightProgress");
    field.cdFightProgress->setFillAmount(0);
  }
  BuildDragon(fieldObj);
  {
    // The enemy base lives on the manager's own object, where the rally building finds it.
    engine::BuildScope scope;
    WireEnemy(*obj->addComponent<EnemyBuildMgr>(), layout, *fieldNode, fieldObj);
  }
  Report() = layout.Finish();
}

}  // namespace

namespace BattleScene {

int LoadTrees() {
  // Registered before the trees are read, as in CheckTrees. This runs at each wiring of a field,
  // so Register has to bear repeated calls.
  SoldierTasks::Register();
  int loaded = 0;
  std::error_code ec;
  const auto dir = engine::Resources::root() / "trees" / "battle";
  // With an error code passed in, a failed lookup counts as no folder instead of throwing.
  if (!std::filesystem::is_directory(dir, ec)) {
    engine::Log::error("battle: no tree folder " + dir.string());
    return 0;
  }
  try {
    // If loadFolder throws, the assignment does not happen and the result stays 0; the error is
    // logged and the wiring goes on.
    loaded = engine::Trees::loadFolder(dir);
  } catch (const engine::TreeError& e) {
    engine::Log::error(e.what());
  }
  return loaded;
}

// The strict counterpart of LoadTrees: it throws where that one logs, so a missing folder, a
// broken file or an absent tree fails the asset check with a message.
void CheckTrees() {
  SoldierTasks::Register();
  const auto dir = engine::Resources::root() / "trees" / "battle";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) throw std::runtime_error("trees/battle: no tree folder " + dir.string());
  engine::Trees::loadFolder(dir);  // a broken file throws, naming it
  for (const char* name : {EnemyBuildMgr::MonsterTree, "EnemyFight", "EnemyDead", "Thrower"})
    if (!engine::Trees::has(name)) throw std::runtime_error(std::string("trees/battle/") + name + ".json is missing");
}

void Register() {
  // The loaded layout is dropped at once; the call is made for the exception it throws on a bad
  // file.
  AssetChecks::Add("battlefield layout", [] { AcademyLayout::Load(LayoutPath); });
  AssetChecks::Add("battle trees", CheckTrees);
  AcademyScene::RegisterKind(
      RoomKind::Battlefield,
      [](engine::GameObject& obj) -> RoomBase* { return obj.addComponent<BattlefieldManager>(); }, WireField);
  GameScenes::AddToGameScene("battle menu", [](engine::GameObject& uiRoot) { BattleMenu::Build(uiRoot); });
  WindowKit::Add<RallyWindow>(WindowNames::RallyWindow);
  WindowKit::Add<WarRewardWindow>(WindowNames::WarRewardWindow);
  EventsScene::Register();
}

// Refers to the one static report, so a later wiring changes what a kept reference shows.
const AcademyLayout::Report& LastReport() { return Report(); }

}  // namespace BattleScene
