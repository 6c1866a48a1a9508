// Reuse of template copies: spawn takes a despawned copy of the template when there is one (enabled again, not
// created or started a second time), else instantiates a new one. An object destroyed instead of despawned simply
// leaves the pool.
#pragma once

#include <map>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"

namespace engine {

class ObjectPool {
 public:
  // The runtime's pool.
  static ObjectPool& shared();

  // A copy of `original` under `parent`, active. Null for a dead template.
  GameObject* spawn(GameObject* original, GameObject* parent = nullptr);
  // Deactivates a spawned object and keeps it for reuse; an object this pool did not spawn is destroyed.
  void despawn(GameObject* obj);
  // Despawned copies waiting for reuse (destroyed ones are not counted).
  int idleCount(GameObject* original) const;

 private:
  struct Entry {
    Handle<GameObject> original;
    std::vector<Handle<GameObject>> idle;
  };
  Entry* entryFor(const GameObject* original);
  std::vector<Entry> entries_;
  std::vector<std::pair<Handle<GameObject>, Handle<GameObject>>> spawned_;  // copy -> original
  std::size_t spawnedLive_ = 16;  // spawned_'s size after its last sweep of destroyed copies
};

}  // namespace engine
