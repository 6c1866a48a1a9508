/*
 * Hangs two callbacks on the start-up: a strict check of the tree files, which throws at the first
 * fault, and a lenient build of the scene, which logs what is absent and goes on. Both paths
 * register the soldier tasks before they read a tree. The build depends on its order: trees are
 * loaded first, because the template gets a tree component only for names the engine already
 * knows, and the finished template is then handed to the manager. Layout points that are not found
 * leave null pointers behind.
 */
#include "academy/soldiers/SoldierScene.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "academy/scene/GameSkeletons.h"
#include "academy/soldiers/AirshipMgr.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierRooms.h"
#include "academy/soldiers/SoldierServices.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "academy/soldiers/SoldierTasks.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameScenes.h"
#include "core/texts/ResourcesManager.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Skeleton.h"
#include "engine/store/Resources.h"
#include "engine/ui/Ui.h"

namespace {

// A null parent and an unknown name end alike, in one log line and a null result, which the
// callers store as it is.
engine::GameObject* Point(engine::GameObject* points, const char* name) {
  auto* p = points ? points->find(name) : nullptr;
  if (!p) engine::Log::error(std::string("soldiers: the layout has no point Academy/Points/") + name);
  return p;
}

// Every tree name a file switches to ({"treeName": ...} anywhere in it).
void CollectTreeNames(const nlohmann::json& j, std::set<std::string>& out) {
  // Objects and arrays are searched to the bottom; other values end the descent. For {"a":
  // [{"treeName": "X"}]} the walk goes object, array, object and adds X. The set swallows repeats.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "treeName" && it->is_string()) out.insert(it->get<std::string>());
      CollectTreeNames(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectTreeNames(e, out);
  }
}

// The airship on its laid-out point, with its animator clips from the animation data and its horn.
void BuildAirship(engine::GameObject* points) {
  auto* ship = points ? points->find("airship") : nullptr;
  // Without its point the airship is not built at all, so no AirshipMgr component is added here.
  if (!ship) {
    engine::Log::error("soldiers: the layout has no point Academy/Points/airship");
    return;
  }
  auto* mgr = ship->addComponent<AirshipMgr>();
  auto* animator = ship->addComponent<engine::Animator>();
  // The trigger clips carry the names and lengths of the animation data, so the animator has an
  // entry for each clip listed there.
  for (auto& [clip, length] : GameSkeletons::AnimatorClips(GameSkeletons::Airship))
    animator->addTriggerClip(clip, {clip, length, false});
  mgr->animator = animator;
  const GameSkeletons::AirshipAnims anims;
  mgr->skeletonAirship = engine::GameObject::create("skeletonAirship", ship)
                             ->addComponent<engine::Skeleton>(std::string(GameSkeletons::Airship));
  mgr->animFly = anims.fly;
  mgr->animStay = anims.stay;
  mgr->animFsd = anims.arrive;
  mgr->animSsd = anims.depart;
  mgr->spawnPos = Point(ship, "spawnPos");
  mgr->aSource = ship->addComponent<engine::AudioSource>();
  // The horn stays unset when the resources manager does not exist yet; the rest of the airship is
  // complete without it.
  if (ResourcesManager::Instance) mgr->fxHorn = ResourcesManager::Instance->GetAudioClip(AirshipMgr::HornClip);
}

}  // namespace

namespace SoldierScene {

// Loads each file for real instead of only looking for its name, so a broken tree or a bad scene
// reference stops here too. Missing names are reported last, after all files have been read, since
// a later file may supply what an earlier one asks for.
void CheckTrees() {
  SoldierTasks::Register();
  const auto dir = engine::Resources::root() / "trees" / "soldier";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    throw std::runtime_error("trees/soldier: no tree folder " + dir.string());
  // Every soldier carries one tree per tree name; the trees may name others still.
  std::map<std::string, std::string> needed;
  // emplace keeps the first reason for a name: one that the template needs stays "the soldier
  // template" even when a tree file switches to it as well.
  for (int i = 0; i < SoldierTreeNameCount; ++i) needed.emplace(EnumName(SoldierTreeName(i)), "the soldier template");
  std::set<std::string> present;
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the same file fail first on every machine.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    auto tree = engine::Trees::load(f);  // a broken file throws, naming it
    SoldierTasks::CheckReferences(*tree);
    // The name the tree itself reports counts as present, not the file name.
    present.insert(tree->name());
    std::set<std::string> names;
    // The raw JSON is read a second time to find the switches at any depth. The false argument
    // turns parse exceptions off; a discarded result is neither object nor array and adds no
    // names.
    CollectTreeNames(nlohmann::json::parse(std::ifstream(f), nullptr, false), names);
    for (const auto& n : names) needed.emplace(n, "trees/soldier/" + f.filename().string());
  }
  // Stops at the alphabetically first missing name. If A.json switches to B and no tree is called
  // B, the message is "trees/soldier/B.json is missing (needed by trees/soldier/A.json)".
  for (const auto& [name, by] : needed)
    if (!present.count(name))
      throw std::runtime_error("trees/soldier/" + name + ".json is missing (needed by " + by + ")");
}

int LoadTrees(const std::filesystem::path& folder) {
  static bool resolverInstalled = false;
  SoldierTasks::Register();
  // The resolver wraps whichever one was set before it, so installing it on each call would stack
  // another layer every time the scene is built.
  if (!resolverInstalled) {
    SoldierTasks::InstallResolver();
    resolverInstalled = true;
  }
  const auto dir = folder.empty() ? engine::Resources::root() / "trees" / "soldier" : folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    engine::Log::error("soldiers: no tree folder " + dir.string());
    return 0;
  }
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (auto& f : files) {
    // The try block sits inside the loop, so a TreeError costs one tree and the files after it
    // still load. Other exception types are not caught here.
    try {
      engine::Trees::load(f);
      ++loaded;
    } catch (const engine::TreeError& e) {
      engine::Log::error(e.what());
    }
  }
  return loaded;
}

// Call it after LoadTrees: a tree that is not loaded by then gets no component, without a log
// line. The result belongs to the object tree under the parent, and the pointer is only a view of
// it.
SoldierControl* MakeTemplate(engine::GameObject* parent) {
  engine::BuildScope scope;
  auto* obj = engine::GameObject::create("preSoldier", parent);
  obj->addComponent<engine::NavAgent2D>();
  auto* body = engine::GameObject::create("body", obj);
  auto* skeleton = body->addComponent<engine::Skeleton>(std::string(GameSkeletons::Soldier));
  auto* hpBack = engine::GameObject::create("hpBack", obj);
  auto* fill = engine::GameObject::create("fill", hpBack)->addComponent<engine::Image>();
  auto* sleep = engine::GameObject::create("spxSleep", obj);
  auto* yan = engine::GameObject::create("effSkeletonYan", obj)
                  ->addComponent<engine::Skeleton>(std::string(GameSkeletons::Puff));
  // The two faces and the talk bubble over the head.
  auto face = [obj](const char* name) {
    auto* f = engine::RectTransform::create(name, obj)->gameObject();
    // The faces sit 1.1 above the soldier's origin and the bubble below sits at 1.4, so the bubble
    // appears 0.3 higher than a face.
    f->transform().setLocalPosition({0, 1.1f, 0});
    f->setActive(false);  // shown by SetPlayerMeme only
    return f->addComponent<engine::SkeletonGraphic>(std::string(GameSkeletons::Face));
  };
  auto* face1 = face("skeletonFace");
  auto* face2 = face("skeletonFace2");
  auto* bubble = engine::RectTransform::create("soldierTalkCtr", obj)->gameObject();
  bubble->transform().setLocalPosition({0, 1.4f, 0});
  bubble->setActive(false);
  auto* talk = bubble->addComponent<SoldierTalkCtr>();
  talk->tTalk = engine::RectTransform::create("tTalk", bubble)->gameObject()->addComponent<engine::Text>();
  auto* s = obj->addComponent<SoldierControl>();
  s->skeletonAnimation = skeleton;
  s->skeletonFace = face1;
  s->skeletonFace2 = face2;
  // Holds the bubble's game object, not its SoldierTalkCtr component.
  s->soldierTalkCtr = bubble;
  s->hpBack = hpBack;
  s->hpProgress = fill;
  s->spxSleep = sleep;
  s->effSkeletonYan = yan;
  s->_playerAnimForward = GameSkeletons::SoldierForward();
  s->_playerAnimBack = GameSkeletons::SoldierBack();
  // Starts on the forward set, so a set is selected before anything chooses between forward and
  // back.
  s->_playerAnim = s->_playerAnimForward;
  for (int i = 0; i < SoldierTreeNameCount; ++i) {
    std::string name(EnumName(SoldierTreeName(i)));
    if (engine::Trees::has(name)) obj->addComponent<engine::BehaviorTree>(name);
  }
  obj->setActive(false);
  return s;
}

void Build(engine::GameObject& /*uiRoot*/) {
  auto* academy = engine::GameObject::findGlobal("Academy", true);
  if (!academy) {
    engine::Log::error("soldiers: the game scene has no Academy object");
    return;
  }
  LoadTrees();
  SoldierServices::InstallRooms(&SoldierRooms::Shared());
  auto* pointsObj = academy->find("Points");
  // Without a Points object the manager component goes on the campus itself. The lookups below
  // still use the null pointsObj, so each logs its point and stores null instead of searching the
  // campus.
  auto* points = (pointsObj ? pointsObj : academy)->addComponent<PointsManager>();
  points->transSpawnP = Point(pointsObj, "transSpawnP");
  points->transGuideSpawnP = Point(pointsObj, "transGuideSpawnP");
  points->transLeaveP = Point(pointsObj, "transLeaveP");
  BuildAirship(pointsObj);
  auto* mgrObj = engine::GameObject::create("SoldierManager", academy);
  auto* tpl = MakeTemplate(mgrObj);
  auto* mgr = mgrObj->addComponent<SoldierManager>();
  mgr->preSoldier = tpl;
  mgr->sprSoldierBlue = "sprSoldierBlue";
  mgr->sprSoldierRed = "sprSoldierRed";
}

void Register() {
  AssetChecks::Add("soldier trees", CheckTrees);
  GameScenes::AddToGameScene("soldiers", [](engine::GameObject& uiRoot) { Build(uiRoot); });
}

}  // namespace SoldierScene
