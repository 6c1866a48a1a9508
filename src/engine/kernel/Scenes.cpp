/*
 * Registers scene builders and files load requests in the current Runtime's state; no builder runs
 * here, since the switch belongs to the frame's phases.
 */
#include "engine/kernel/Scenes.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/RuntimeInternal.h"

namespace engine {

void Scenes::add(std::string name, Builder builder) {
  RuntimeAccess::im().scenes[std::move(name)] = std::move(builder);
}

bool Scenes::has(std::string_view name) {
  auto& s = RuntimeAccess::im().scenes;
  return s.find(name) != s.end();
}

void Scenes::load(std::string name) {
  if (!has(name)) {
    Log::error("Scenes::load: scene '" + name + "' is not registered");
    return;
  }
  // One slot, so the last request before the switch wins: load("A") then load("B") leaves only B
  // pending.
  RuntimeAccess::im().pendingLoad = std::move(name);
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(std::string name) {
  auto op = std::make_shared<SceneLoad>(name);
  if (!has(name)) {
    Log::error("Scenes::loadAsync: scene '" + name + "' is not registered");
    // Not null but never queued, so its progress stays 0 and isDone() stays false.
    return op;
  }
  RuntimeAccess::im().asyncLoads.push_back(op);
  return op;
}

void Scenes::keepAcrossLoads(GameObject* root) {
  if (!root) return;
  if (root->parent()) {
    Log::error("Scenes::keepAcrossLoads: '" + root->name() + "' is not a root object");
    return;
  }
  RuntimeAccess::keep(root);
}

// The reference points into the runtime's state, so copy the name to keep it past a switch.
const std::string& Scenes::activeName() { return RuntimeAccess::im().activeScene; }

}  // namespace engine
