/*
 * Spawns copies of a template from the shared pool, despawns them and spawns again, with the
 * probe's hook counters telling a reused copy from a new one. Frames are stepped in between,
 * because starts and destruction are checked only after a step.
 */
#include "engine/presentation/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/kernel/Runtime.h"
#include "tests/support/ProbeComponent.h"

namespace {

using namespace engine;

TEST(ObjectPool, ReusesDespawnedCopiesWithoutCreatingOrStartingThemAgain) {
  Runtime rt;
  GameObject* tpl = GameObject::create("soldier");
  tpl->setActive(false);  // an inactive template runs no hooks of its own
  tpl->addComponent<ProbeComponent>();
  GameObject* parent = GameObject::create("Soldiers");
  auto& pool = ObjectPool::shared();
  GameObject* a = pool.spawn(tpl, parent);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->parent(), parent);
  rt.step(1.0 / 60);
  auto* c = a->getComponent<ProbeComponent>();
  EXPECT_EQ(c->created, 1);
  EXPECT_EQ(c->started, 1);
  pool.despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.idleCount(tpl), 1);
  GameObject* b = pool.spawn(tpl, parent);
  EXPECT_EQ(b, a);
  rt.step(1.0 / 60);
  EXPECT_EQ(c->created, 1);
  EXPECT_EQ(c->started, 1);
  // One enable for each spawn, while the created and started counts stay at 1.
  EXPECT_EQ(c->enabled, 2);
}

TEST(ObjectPool, ADestroyedCopyLeavesThePoolIntact) {
  Runtime rt;
  GameObject* tpl = GameObject::create("soldier");
  auto& pool = ObjectPool::shared();
  GameObject* a = pool.spawn(tpl);
  pool.despawn(a);
  // The copy is destroyed while it lies idle in the pool. The pool must stop counting it and make
  // a new copy on the next spawn instead of handing out a dead object.
  destroy(a);
  rt.step(1.0 / 60);
  EXPECT_EQ(pool.idleCount(tpl), 0);
  GameObject* b = pool.spawn(tpl);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  // Something the pool did not spawn is destroyed on despawn.
  Handle<GameObject> stray(GameObject::create("stray"));
  pool.despawn(stray.get());
  rt.step(1.0 / 60);
  EXPECT_FALSE(stray.alive());
  EXPECT_EQ(pool.spawn(nullptr), nullptr);
}

}  // namespace
