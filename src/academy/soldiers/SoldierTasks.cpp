// The soldier tasks' variable types, enum literals and registration, the scene references their trees use, and the
// helpers the task files share.
#include "academy/soldiers/SoldierTasks.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierTasksInternal.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/Log.h"
#include "engine/values/Random.h"

namespace SoldierTasks::detail {

SoldierControl* OwnSoldier(const Task& t) { return t.owner() ? t.owner()->getComponent<SoldierControl>() : nullptr; }

// A soldier set in the task's variable wins; with an empty handle the task acts on the soldier
// that owns the tree. Null remains possible when that object has no SoldierControl.
SoldierControl* SoldierOf(const Shared<SharedSoldierControl>& player, const Task& t) {
  if (auto* s = player.get().get()) return s;
  return OwnSoldier(t);
}

namespace {
std::string Where(const Task& t) {
  return t.tree().treeName() + " node " + std::to_string(t.id()) + " (" + t.className() + ")";
}
}  // namespace

void TaskError(const Task& t, const std::string& what) { engine::Log::error(Where(t) + ": " + what); }

// Goes by the dynamic type, so a null room gives false.
bool IsStandIn(const RoomBase* room) { return dynamic_cast<const PlaceholderRoom*>(room) != nullptr; }

float Uniform01() {
  float v = engine::Random::shared().value();
  // Keeps the result below 1 for index arithmetic: with four choices a raw 1.0 would give index 4,
  // while the next smaller float times 4 is still below 4 and gives index 3.
  return v >= 1.0f ? std::nextafter(1.0f, 0.0f) : v;
}

}  // namespace SoldierTasks::detail

namespace {

// Enum literals by declared name or by number.
template <class E>
void EnumLiteral(std::map<std::string, E> names) {
  // The function is stored in a static and outlives this call, so it captures the name map by
  // value. A whole number is cast without a lookup; an unknown name throws a TreeError that
  // carries the place and the literal.
  engine::ValueTraits<E>::parse = [names](const nlohmann::json& j, const std::string& where) -> E {
    if (j.is_number_integer()) return E(j.get<int>());
    if (j.is_string())
      if (auto it = names.find(j.get<std::string>()); it != names.end()) return it->second;
    throw engine::TreeError(where + ": " + j.dump() + " is no value of this enumeration");
  };
  std::map<E, std::string> back;
  // emplace keeps the first name of a value. The map runs alphabetically, so if two names share a
  // value the earlier one is written out.
  for (auto& [n, v] : names) back.emplace(v, n);
  engine::ValueTraits<E>::text = [back](const E& v) {
    auto it = back.find(v);
    return it == back.end() ? std::to_string(int(v)) : it->second;
  };
}

template <class T>
void HandleText() {
  engine::ValueTraits<engine::Handle<T>>::text = [](const engine::Handle<T>& h) -> std::string {
    auto* v = h.get();
    return v && v->gameObject() ? v->gameObject()->name() : "null";
  };
}

}  // namespace

namespace SoldierTasks {

using detail::ObjectRef;

// Must run before a tree is loaded, since loading needs the variable types, literals and tasks set
// up here. The start-up check and the scene build both call it, so it has to bear being repeated.
void Register() {
  engine::VariableTypes::add<SharedSoldierControl>("SharedSoldierControl");
  engine::VariableTypes::add<SharedRoomBase>("SharedRoomBase");
  engine::VariableTypes::add<SharedPlayerType>("SharedPlayerType");
  HandleText<SoldierControl>();
  HandleText<RoomBase>();
  {
    std::map<std::string, SoldierTreeName> m;
    for (int i = 0; i < SoldierTreeNameCount; ++i) m.emplace(EnumName(SoldierTreeName(i)), SoldierTreeName(i));
    EnumLiteral(m);
  }
  {
    std::map<std::string, SoldierRank> m{{"Normal", SoldierRank::Normal}};
    // Adds Rank0 to Rank6 beside Normal: "Rank3" becomes SoldierRank(3), while "Rank7" is in no
    // map and is refused.
    for (int i = 0; i <= 6; ++i) m.emplace("Rank" + std::to_string(i), SoldierRank(i));
    EnumLiteral(m);
  }
  EnumLiteral<PlayerType>({{"Player", PlayerType::Player}, {"Enemy", PlayerType::Enemy}, {"Tower", PlayerType::Tower}});
  EnumLiteral<PlayerMeme>({{"None", PlayerMeme::None},
                           {"TrainingSuccess", PlayerMeme::TrainingSuccess},
                           {"TrainingFail", PlayerMeme::TrainingFail},
                           {"Training", PlayerMeme::Training},
                           {"QueueFail", PlayerMeme::QueueFail},
                           {"AdvanceSuccess", PlayerMeme::AdvanceSuccess},
                           {"AdvanceFail", PlayerMeme::AdvanceFail},
                           {"TrainingOnceFail", PlayerMeme::TrainingOnceFail}});
  {
    // The position in this list is the enum value: Walk is 0, Attack 2, Sleep 13 and FailTraining
    // 16. A name inserted or moved here without the same change in PlayerAnimEnum would shift the
    // animations of the names after it.
    const char* names[] = {"Walk",        "Idle",  "Attack",  "Beat",   "Run",  "Dead",  "Advanced", "Defense",
                           "Win",         "Shoot", "Provoke", "Dajian", "Sing", "Sleep", "Eat",      "SuccessTraining",
                           "FailTraining"};
    std::map<std::string, PlayerAnimEnum> m;
    for (int i = 0; i < int(std::size(names)); ++i) m.emplace(names[i], PlayerAnimEnum(i));
    EnumLiteral(m);
  }

  detail::RegisterQueueTasks();
  detail::RegisterQuestionTasks();
  detail::RegisterMoveTasks();
  detail::RegisterBattleTasks();
}

// Chains in front of the resolver already set and passes on what it cannot resolve. Each call adds
// a layer, so install it once.
void InstallResolver() {
  auto previous = engine::Trees::resolver();
  engine::Trees::setResolver([previous](engine::Variable& v, const nlohmann::json& ref, engine::GameObject* owner) {
    auto roomOf = [&]() -> RoomBase* {
      auto* mgr = BuildMgr::Instance;
      if (!mgr || !ref.is_object()) return nullptr;
      // A whole-number buildId wins over a region; the region is looked at only when there is no
      // such id.
      if (ref.contains("buildId") && ref["buildId"].is_number_integer())
        return mgr->GetBuild(ref["buildId"].get<int>());
      if (ref.contains("region") && ref["region"].is_string())
        if (auto r = SoldierTreeNameFromName(ref["region"].get<std::string>())) return mgr->GetBuild(*r);
      return nullptr;
    };
    if (v.type() == typeid(SharedRoomBase)) {
      auto* room = roomOf();
      // Written even when the lookup found nothing, so the variable holds null rather than an old
      // room when the earlier resolver gets its turn.
      static_cast<engine::TypedVariable<SharedRoomBase>&>(v).value = room;
      if (room) return true;
    } else if (v.type() == typeid(ObjectRef) && ref.is_object()) {
      engine::GameObject* found = nullptr;
      if (ref.contains("point") && ref["point"].is_string()) {
        const auto name = ref["point"].get<std::string>();
        // The points come from PointsManager, except Tavern, which is the object of the drink
        // manager. A name outside these four gives null.
        found = name == "PLeave"        ? PointsManager::PLeave()
                : name == "PSpawn"      ? PointsManager::PSpawn()
                : name == "PGuideSpawn" ? PointsManager::PGuideSpawn()
                : name == "Tavern"      ? (DrinkMgr::Instance ? DrinkMgr::Instance->gameObject() : nullptr)
                                        : nullptr;
      } else if (ref.contains("child") && ref["child"].is_string()) {
        // The child is searched under its room's object, so the reference must also carry a region
        // or buildId; without a room nothing is found.
        if (auto* room = roomOf()) found = room->gameObject()->find(ref["child"].get<std::string>());
      }
      static_cast<engine::TypedVariable<ObjectRef>&>(v).value = found;
      if (found) return true;
    }
    return previous && previous(v, ref, owner);
  });
}

// Checks the form of each reference and throws at the first bad one; it does not look for the
// objects in a scene. It accepts the same keys and point names as the resolver, so a new key or
// point has to be added in both places.
void CheckReferences(const engine::TreeAsset& tree) {
  std::optional<std::set<int>> buildings;  // read once a reference names one
  for (const auto& d : tree.variables()) {
    if (!d.isRef) continue;
    const auto& ref = d.ref;
    // Always throws, so the checks after a failed one can rely on it having passed.
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(tree.file() + ": variable \"" + d.name + "\": the scene reference " + ref.dump() + " " +
                               why);
    };
    // Has to come first: the key checks below treat the reference as an object.
    if (!ref.is_object()) fail("is no object");
    for (const auto& [key, value] : ref.items())
      if (key != "region" && key != "buildId" && key != "point" && key != "child") fail("has an unknown key " + key);
    if (ref.contains("region") &&
        !(ref["region"].is_string() && SoldierTreeNameFromName(ref["region"].get<std::string>())))
      fail("names no region (a soldier tree name)");
    if (ref.contains("buildId")) {
      if (!ref["buildId"].is_number_integer()) fail("has a building id that is no whole number");
      // The building table is read at the first buildId and kept for the rest of this tree: three
      // such references read it once, and a tree without any never touches it.
      if (!buildings) {
        buildings.emplace();
        for (const ::Builder& row : Utils::GetJsonTable<::Builder>(DatasManager::CurrentScene))
          buildings->insert(row.Group);
      }
      if (!buildings->count(ref["buildId"].get<int>())) fail("names no building of the building table");
    }
    // Region and buildId both count as naming a room. Types other than the two handled below get
    // only the general checks above.
    const bool room = ref.contains("region") || ref.contains("buildId");
    if (d.type == typeid(SharedRoomBase)) {
      if (!room || ref.contains("point") || ref.contains("child")) fail("must name a room by region or buildId alone");
    } else if (d.type == typeid(ObjectRef)) {
      // {"point": "PLeave"} passes, and so does a valid buildId together with {"child": "door"}. A
      // child alone fails because no room is named, and a point combined with a room or a child
      // fails because the two forms exclude each other.
      if (ref.contains("point")) {
        static const std::set<std::string> points{"PLeave", "PSpawn", "PGuideSpawn", "Tavern"};
        if (!ref["point"].is_string() || !points.count(ref["point"].get<std::string>()) || room ||
            ref.contains("child"))
          fail("names no point (PLeave, PSpawn, PGuideSpawn or Tavern)");
      } else if (!ref.contains("child") || !ref["child"].is_string() || !room) {
        fail("must name a point, or a room and a child of it");
      }
    }
  }
}

}  // namespace SoldierTasks
