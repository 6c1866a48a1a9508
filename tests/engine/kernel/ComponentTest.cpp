#include "engine/kernel/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "tests/support/ProbeComponent.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

using Events = std::vector<std::string>;

// Only created, started, update, disabled and destroyed, to keep sequences short.
class Quiet : public ProbeComponent {
 public:
  Quiet() : ProbeComponent(Created | Started | Update | Disabled | Destroyed) {}
};

class ComponentTest : public ::testing::Test {
 protected:
  Events take() { return std::exchange(events, {}); }

  Events events;
  Runtime rt;
  ProbeLog probes{events};
};

TEST_F(ComponentTest, RunTimeObjectIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  auto* o = GameObject::create("a");
  o->addComponent<ProbeComponent>();
  EXPECT_EQ(take(), (Events{"a.created", "a.enabled"}));
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"a.started", "a.update", "a.late"}));
}

TEST_F(ComponentTest, LoadedSceneRunsEveryCreatedHookBeforeAnyStartedHook) {
  Scenes::add("S", [] {
    auto* a = GameObject::create("a");
    a->addComponent<Quiet>();
    GameObject::create("b", a)->addComponent<Quiet>();
    GameObject::create("c")->addComponent<Quiet>();
  });
  Scenes::load("S");
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"a.created", "b.created", "c.created"}));
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"a.started", "b.started", "c.started", "a.update", "b.update", "c.update"}));
}

TEST_F(ComponentTest, LoadedSceneRunsInPreOrderThenRunTimeObjectsInCreationOrder) {
  Scenes::add("S", [] {
    // Made in an order that is not the tree's pre-order.
    auto* root = GameObject::create("root");
    auto* second = GameObject::create("second");
    GameObject::create("child", root)->addComponent<Quiet>();
    root->addComponent<Quiet>();
    second->addComponent<Quiet>();
  });
  Scenes::load("S");
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"root.created", "child.created", "second.created"}));
  GameObject::create("late1")->addComponent<Quiet>();
  GameObject::create("late2")->addComponent<Quiet>();
  take();
  rt.step(kFrame);
  Events e = take();
  Events updates(e.begin() + 5, e.end());
  EXPECT_EQ(updates, (Events{"root.update", "child.update", "second.update", "late1.update", "late2.update"}));
}

TEST_F(ComponentTest, ComponentMadeDuringAFrameStartsInTheNextFramesStartPhase) {
  // Made during an update and during a started hook: neither starts nor updates in that frame.
  auto* spawner = GameObject::create("spawner")->addComponent<Quiet>();
  spawner->atUpdate = [](ProbeComponent& r) {
    if (r.updates == 1) GameObject::create("fromUpdate")->addComponent<Quiet>();
  };
  spawner->atStarted = [](ProbeComponent&) { GameObject::create("fromStart")->addComponent<Quiet>(); };
  take();
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"spawner.started", "fromStart.created", "spawner.update", "fromUpdate.created"}));
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"fromStart.started", "fromUpdate.started", "spawner.update", "fromStart.update",
                            "fromUpdate.update"}));
}

TEST_F(ComponentTest, ObjectInactiveAtLoadIsCreatedOnFirstActivationAndStartedBeforeItsNextUpdate) {
  Handle<GameObject> hidden;
  Scenes::add("S", [&] {
    auto* h = GameObject::create("hidden");
    h->addComponent<Quiet>();
    h->setActive(false);
    hidden = h;
  });
  Scenes::load("S");
  rt.step(kFrame);
  rt.step(kFrame);
  EXPECT_EQ(take(), Events{});
  hidden->setActive(true);
  EXPECT_EQ(take(), Events{"hidden.created"});
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"hidden.started", "hidden.update"}));
}

TEST_F(ComponentTest, EnabledAndDisabledFollowTheHierarchyAndTheFlag) {
  auto* parent = GameObject::create("p");
  auto* child = GameObject::create("c", parent);
  auto* r = child->addComponent<ProbeComponent>();
  rt.step(kFrame);
  take();

  parent->setActive(false);
  EXPECT_EQ(take(), Events{"c.disabled"});
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  child->setActive(false);  // no change of activeInHierarchy: no hook
  parent->setActive(true);
  EXPECT_EQ(take(), Events{});
  child->setActive(true);
  EXPECT_EQ(take(), Events{"c.enabled"});

  r->setEnabled(false);
  EXPECT_EQ(take(), Events{"c.disabled"});
  EXPECT_FALSE(r->isActiveAndEnabled());
  parent->setActive(false);
  parent->setActive(true);
  EXPECT_EQ(take(), Events{});
  r->setEnabled(true);
  EXPECT_EQ(take(), Events{"c.enabled"});
}

TEST_F(ComponentTest, InactiveObjectsAndDisabledComponentsGetNoUpdatesOfAnyKind) {
  auto* o = GameObject::create("o");
  auto* r = o->addComponent<ProbeComponent>();
  rt.step(kFrame);
  o->setActive(false);
  take();
  for (int i = 0; i < 5; ++i) rt.step(kFrame);
  EXPECT_EQ(take(), Events{});
  o->setActive(true);
  r->setEnabled(false);
  take();
  for (int i = 0; i < 5; ++i) rt.step(kFrame);
  EXPECT_EQ(take(), Events{});
  EXPECT_EQ(r->updates, 1);
}

TEST_F(ComponentTest, DisabledComponentStartsWhenFirstEnabled) {
  auto* o = GameObject::create("o");
  auto* r = o->addComponent<Quiet>();
  r->setEnabled(false);
  rt.step(kFrame);
  take();
  EXPECT_FALSE(r->hasStarted());
  r->setEnabled(true);
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"o.started", "o.update"}));
}

TEST_F(ComponentTest, DestroyIsDeferredToTheEndOfTheFrameDisabledThenDestroyedInPreOrder) {
  auto* root = GameObject::create("root");
  root->addComponent<Quiet>();
  auto* a = GameObject::create("a", root);
  a->addComponent<Quiet>();
  GameObject::create("a1", a)->addComponent<Quiet>();
  GameObject::create("b", root)->addComponent<Quiet>();
  auto* killer = GameObject::create("killer")->addComponent<Quiet>();
  killer->atUpdate = [root](ProbeComponent&) { destroy(root); };
  rt.step(kFrame);
  Events e = take();
  // Everything still updates in the frame of the request; teardown comes after.
  Events tail(e.end() - 8, e.end());
  EXPECT_EQ(tail, (Events{"root.disabled", "root.destroyed", "a.disabled", "a.destroyed", "a1.disabled", "a1.destroyed",
                          "b.disabled", "b.destroyed"}));
  EXPECT_EQ(std::count(e.begin(), e.end(), "a1.update"), 1);
  EXPECT_EQ(rt.objectCount(), 1u);
}

TEST_F(ComponentTest, DestroyWithDelayHappensOnTheFirstFrameAtOrAfterIt) {
  auto* o = GameObject::create("o");
  Handle<GameObject> h = o;
  destroy(o, 0.5);
  for (int f = 1; f < 30; ++f) {
    rt.step(kFrame);
    ASSERT_TRUE(h.alive()) << "frame " << f;
  }
  rt.step(kFrame);  // t = 0.5 exactly
  EXPECT_FALSE(h.alive());
}

TEST_F(ComponentTest, DestroyingOneComponentLeavesTheObject) {
  auto* o = GameObject::create("o");
  auto* first = o->addComponent<Quiet>();
  o->addComponent<ProbeComponent>();
  Handle<ProbeComponent> h = first;
  destroy(first);
  rt.step(kFrame);
  EXPECT_FALSE(h.alive());
  EXPECT_EQ(o->componentCount(), 1);
  EXPECT_NE(o->getComponent<ProbeComponent>(), nullptr);
}

TEST_F(ComponentTest, ObjectNeverCreatedGetsNoDestroyedHook) {
  auto* o = GameObject::create("o");
  o->setActive(false);
  o->addComponent<Quiet>();
  destroy(o);
  rt.step(kFrame);
  EXPECT_EQ(take(), Events{});
}

TEST_F(ComponentTest, HandlesOfDestroyedObjectsReadAsGoneAndHooksNeverSeeFreedMemory) {
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b");
  auto* ra = a->addComponent<Quiet>();
  ProbeComponent* rb = b->addComponent<Quiet>();
  // a's destroyed hook reads b, destroyed in the same pass: b must still be there.
  std::string seen;
  ra->atDestroyed = [&](ProbeComponent&) { seen = rb->gameObject()->name(); };
  Handle<ProbeComponent> ha = ra;
  Handle<GameObject> hb = b;
  destroy(a);
  destroy(b);
  EXPECT_TRUE(ha.alive());
  rt.step(kFrame);
  EXPECT_EQ(seen, "b");
  EXPECT_FALSE(ha.alive());
  EXPECT_FALSE(hb.alive());
  EXPECT_EQ(ha.get(), nullptr);
  EXPECT_THROW((void)ha->updates, std::logic_error);
}

TEST_F(ComponentTest, DestroyRequestedByADestroyedHookRunsInTheSamePass) {
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b");
  a->addComponent<Quiet>()->atDestroyed = [b](ProbeComponent&) { destroy(b); };
  b->addComponent<Quiet>();
  destroy(a);
  rt.step(kFrame);
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(ComponentTest, ComponentsAreFoundInAddingOrderAndInChildrenInPreOrder) {
  auto* root = GameObject::create("root");
  auto* r1 = root->addComponent<Quiet>();
  auto* r2 = root->addComponent<ProbeComponent>();
  auto* c = GameObject::create("c", root);
  auto* rc = c->addComponent<Quiet>();
  auto* hidden = GameObject::create("hidden", root);
  auto* rh = hidden->addComponent<Quiet>();
  hidden->setActive(false);
  EXPECT_EQ(root->getComponent<ProbeComponent>(), r1);
  EXPECT_EQ(root->getComponent<Quiet>(), r1);
  EXPECT_EQ(root->getComponents<ProbeComponent>(), (std::vector<ProbeComponent*>{r1, r2}));
  EXPECT_EQ(root->getComponentsInChildren<Quiet>(),
            (std::vector<Quiet*>{static_cast<Quiet*>(r1), static_cast<Quiet*>(rc)}));
  EXPECT_EQ(root->getComponentsInChildren<Quiet>(true).size(), 3u);
  EXPECT_EQ(root->getComponentsInChildren<Quiet>(true).back(), rh);
  EXPECT_EQ(rc->getComponentInParent<ProbeComponent>(), rc);
  EXPECT_EQ(c->getComponentInParent<ProbeComponent>(), rc);
  EXPECT_EQ(GameObject::create("empty", c)->getComponentInParent<ProbeComponent>(), rc);
}

TEST_F(ComponentTest, SelfDeactivationInsideAHookIsSafe) {
  auto* o = GameObject::create("o");
  auto* r = o->addComponent<Quiet>();
  r->atUpdate = [](ProbeComponent& self) { self.gameObject()->setActive(false); };
  auto* other = o->addComponent<Quiet>();
  rt.step(kFrame);
  EXPECT_EQ(other->updates, 0);  // deactivated before its turn
  EXPECT_FALSE(other->isActiveAndEnabled());
}

}  // namespace
