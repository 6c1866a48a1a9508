/*
 * Recycles copies of templates through two lists: entries_ holds the idle copies per template, and
 * spawned_ records which template a copy came from, so that despawn can file it under the right
 * one. Handles are stored instead of raw pointers, so that copies destroyed elsewhere can be
 * recognised and skipped.
 */
#include "engine/presentation/ObjectPool.h"

#include <algorithm>

#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"

namespace engine {

ObjectPool& ObjectPool::shared() { return Runtime::current().service<ObjectPool>(); }

ObjectPool::Entry* ObjectPool::entryFor(const GameObject* original) {
  for (auto& e : entries_)
    if (e.original.get() == original) return &e;
  return nullptr;
}

GameObject* ObjectPool::spawn(GameObject* original, GameObject* parent) {
  if (!original) return nullptr;
  Entry* e = entryFor(original);
  if (!e) {
    entries_.push_back(Entry{Handle<GameObject>(original), {}});
    // Taken after push_back, which may move the entries.
    e = &entries_.back();
  }
  while (!e->idle.empty()) {
    Handle<GameObject> h = e->idle.back();
    e->idle.pop_back();
    GameObject* obj = h.get();
    if (!obj || obj->isDestroying()) continue;
    obj->setParent(parent, false);
    obj->setActive(true);
    // A reused copy is still listed in spawned_, so it is not recorded again.
    return obj;
  }
  GameObject* copy = instantiate(*original, parent);
  if (!copy) return nullptr;
  copy->setActive(true);
  // Copies destroyed since are dropped once the list has doubled, not looked for at every spawn.
  if (spawned_.size() >= 2 * spawnedLive_) {
    std::erase_if(spawned_, [](const auto& p) { return !p.first.alive(); });
    // From the initial 16, the first sweep comes at 32 records; if 20 copies are still alive, the
    // next comes at 40.
    spawnedLive_ = std::max<std::size_t>(spawned_.size(), 16);
  }
  spawned_.emplace_back(Handle<GameObject>(copy), Handle<GameObject>(original));
  return copy;
}

void ObjectPool::despawn(GameObject* obj) {
  if (!obj) return;
  for (auto& [copy, original] : spawned_) {
    if (copy.get() != obj) continue;
    Entry* e = entryFor(original.get());
    if (!e) break;
    obj->setActive(false);
    // Despawning a copy twice must not list it twice, or two later spawns would hand out the same
    // object.
    if (std::find(e->idle.begin(), e->idle.end(), copy) == e->idle.end()) e->idle.push_back(copy);
    return;
  }
  destroy(obj);
}

int ObjectPool::idleCount(GameObject* original) const {
  for (const auto& e : entries_) {
    if (e.original.get() != original) continue;
    return int(std::count_if(e.idle.begin(), e.idle.end(),
                             [](const Handle<GameObject>& h) { return h.alive() && !h->isDestroying(); }));
  }
  return 0;
}

}  // namespace engine
