#include "battle/BattleScene.h"

#include <optional>
#include <string>

#include "academy/scene/AcademyScene.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyBuildMgr.h"
#include "battle/EventsScene.h"
#include "core/startup/AssetChecks.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Ui.h"

namespace {

engine::GameObject* Place(const LayoutNode& node, engine::GameObject* parent) {
  node.read = true;
  auto* obj = engine::GameObject::create(node.name, parent);
  obj->transform().setLocalPosition({node.pos.x, node.pos.y, 0});
  return obj;
}

engine::GameObject* Point(AcademyLayout& layout, const LayoutNode& parent, const char* name,
                          engine::GameObject* under) {
  auto* n = layout.Require(parent, name);
  return n ? Place(*n, under) : nullptr;
}

// A child object with one UI component, for the labels, bars and buttons of the battlefield.
template <class C>
C* Ui(engine::GameObject* parent, const char* name) {
  return engine::RectTransform::create(name, parent)->gameObject()->addComponent<C>();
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
  eff->setActive(false);
  build->effDestroy = eff;
  if (type == TowerType::Hq) build->tHqLv = Ui<engine::Text>(obj, "tHqLv");
  build->fxBeHit = {engine::makeClip("tower_behit", 0.3)};
  build->fxDestroy = engine::makeClip("tower_destroy", 1.0);
  return build;
}

void WireEnemy(EnemyBuildMgr& enemy, AcademyLayout& layout, const LayoutNode& field, engine::GameObject* fieldObj) {
  for (auto* p : layout.ChildrenWithPrefix(field, "Spawn_")) enemy.spawnPos.emplace_back(Place(*p, fieldObj));
  for (auto* p : layout.ChildrenWithPrefix(field, "Wander_")) enemy.wanderPos.emplace_back(Place(*p, fieldObj));
  for (auto* s : layout.ChildrenWithPrefix(field, "HqSet_")) {
    EnemyBuilds set;
    set.name = s->name;
    auto* root = Place(*s, fieldObj);
    set.enemyHqLv = root;
    if (auto* hq = layout.Require(*s, "Hq")) set.builds.emplace_back(MakeEnemyBuild(*hq, root, TowerType::Hq));
    for (auto* t : layout.ChildrenWithPrefix(*s, "Tower_"))
      set.builds.emplace_back(MakeEnemyBuild(*t, root, TowerType::Tower));
    enemy.enemyBuilds.push_back(std::move(set));
  }
  if (auto* bar = Point(layout, field, "fixHqProgress", fieldObj)) {
    enemy.fixHqProgress = bar;
    enemy.iFixProgree = Ui<engine::Image>(bar, "iFixProgree");
    enemy.tFixTimer = Ui<engine::Text>(bar, "tFixTimer");
  }
}

AcademyLayout::Report& Report() {
  static AcademyLayout::Report report;
  return report;
}

void WireField(RoomBase& room, AcademyLayout& /*campus*/, const LayoutNode& /*node*/) {
  auto& field = static_cast<BattlefieldManager&>(room);
  auto* obj = room.gameObject();
  field.tSoilderNum = Ui<engine::Text>(obj, "tSoilderNum");
  field.tLimit = Ui<engine::Text>(obj, "tLimit");
  auto* hit = engine::GameObject::create("effHitTower", obj);
  hit->setActive(false);
  field.effHitTower = hit;
  Report() = {};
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
    boxObj->addComponent<engine::Button>()->onClick.addListener([&field] { field.ClickGetRewardeBox(); });
    field.btRewardeBox = boxObj;
  }
  const LayoutNode* fieldNode = layout.Require("Battlefield");
  if (!fieldNode) {
    Report() = layout.Finish();
    return;
  }
  auto* fieldObj = Place(*fieldNode, obj);
  field.soldierBattlePos = Point(layout, *fieldNode, "soldierBattlePos", fieldObj);
  field.cameraPos2 = Point(layout, *fieldNode, "cameraPos2", fieldObj);
  if (auto* n = layout.Require(*fieldNode, "boundaryMin")) {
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
    field.btAssault = button;
    field.cdFightProgress = Ui<engine::Image>(assault, "cdFightProgress");
    field.cdFightProgress->setFillAmount(0);
  }
  {
    // The enemy base lives on the manager's own object, where the rally building finds it.
    engine::BuildScope scope;
    WireEnemy(*obj->addComponent<EnemyBuildMgr>(), layout, *fieldNode, fieldObj);
  }
  Report() = layout.Finish();
}

}  // namespace

namespace BattleScene {

void Register() {
  AssetChecks::Add("battlefield layout", [] { AcademyLayout::Load(LayoutPath); });
  AcademyScene::RegisterKind(
      RoomKind::Battlefield,
      [](engine::GameObject& obj) -> RoomBase* { return obj.addComponent<BattlefieldManager>(); }, WireField);
  EventsScene::Register();
}

const AcademyLayout::Report& LastReport() { return Report(); }

}  // namespace BattleScene
