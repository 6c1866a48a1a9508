/*
 * Drives a Runtime frame by frame and compares the logged component hooks with the exact sequence
 * expected. The fixture owns the log and the runtime; GameObject::create, destroy and Scenes act
 * on that runtime without being handed it. Probe components append lines such as "a.update", and
 * take() empties the log so that the next check sees only what followed. Within a frame, started
 * hooks come before updates, updates before late updates, and requested destruction is carried out
 * at the end. The later tests change components while a pass is walking over them, where the
 * outcome depends on whether the walk has already gone by.
 */
#include "engine/kernel/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "tests/support/ProbeComponent.h"

using namespace engine;

namespace {

// Thirty of these frames make 0.5 s, which the delayed destroy test relies on.
constexpr double kFrame = 1.0 / 60;

using Events = std::vector<std::string>;

// Only created, started, update, disabled and destroyed, to keep sequences short.
class Quiet : public ProbeComponent {
 public:
  // The mask leaves out enabled, late and fixed, so an empty log from a Quiet says nothing about
  // those hooks.
  Quiet() : ProbeComponent(Created | Started | Update | Disabled | Destroyed) {}
};

class ComponentTest : public ::testing::Test {
 protected:
  // Returns the log and leaves it empty in one step. Called without using the result, it discards
  // setup noise.
  Events take() { return std::exchange(events, {}); }

  // Declared before rt, so it is destroyed after it: components freed by the runtime's destructor
  // can still write to the log.
  Events events;
  Runtime rt;
  ProbeLog probes{events};
};

TEST_F(ComponentTest, RunTimeObjectIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  auto* o = GameObject::create("a");
  o->addComponent<ProbeComponent>();
  // Both hooks run inside addComponent, before any step; started waits for the next frame.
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
  // The load takes effect in the next step. That frame runs only the created hooks; started and
  // update follow one frame later.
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
  // Objects made at run time come after the whole loaded scene, in the order they were made. The
  // take() below drops their created lines.
  GameObject::create("late1")->addComponent<Quiet>();
  GameObject::create("late2")->addComponent<Quiet>();
  take();
  rt.step(kFrame);
  Events e = take();
  // The frame logs five started lines and then five updates, so skipping five leaves the updates.
  Events updates(e.begin() + 5, e.end());
  EXPECT_EQ(updates, (Events{"root.update", "child.update", "second.update", "late1.update", "late2.update"}));
}

TEST_F(ComponentTest, ComponentMadeDuringAFrameStartsInTheNextFramesStartPhase) {
  // Made during an update and during a started hook: neither starts nor updates in that frame.
  auto* spawner = GameObject::create("spawner")->addComponent<Quiet>();
  // The counter already includes the running update, so 1 means the first one. Without the test
  // the spawner would make another object each frame.
  spawner->atUpdate = [](ProbeComponent& r) {
    if (r.updates == 1) GameObject::create("fromUpdate")->addComponent<Quiet>();
  };
  spawner->atStarted = [](ProbeComponent&) { GameObject::create("fromStart")->addComponent<Quiet>(); };
  take();
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"spawner.started", "fromStart.created", "spawner.update", "fromUpdate.created"}));
  rt.step(kFrame);
  // fromStart comes first because the started pass, which made it, ran before the update pass that
  // made fromUpdate.
  EXPECT_EQ(take(), (Events{"fromStart.started", "fromUpdate.started", "spawner.update", "fromStart.update",
                            "fromUpdate.update"}));
}

TEST_F(ComponentTest, ObjectInactiveAtLoadIsCreatedOnFirstActivationAndStartedBeforeItsNextUpdate) {
  Handle<GameObject> hidden;
  Scenes::add("S", [&] {
    auto* h = GameObject::create("hidden");
    h->addComponent<Quiet>();
    // Deactivated while the scene is still being built, so no created hook has run yet. Two whole
    // frames pass without one, and the first activation then runs it at once, outside a frame.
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
  // activeSelf is the object's own flag and ignores the parent, while activeInHierarchy needs
  // both.
  EXPECT_TRUE(child->activeSelf());
  child->setActive(false);  // no change of activeInHierarchy: no hook
  parent->setActive(true);
  EXPECT_EQ(take(), Events{});
  child->setActive(true);
  EXPECT_EQ(take(), Events{"c.enabled"});

  r->setEnabled(false);
  EXPECT_EQ(take(), Events{"c.disabled"});
  EXPECT_FALSE(r->isActiveAndEnabled());
  // The component's own flag is off, so switching the parent off and on again changes nothing for
  // it and no hook runs.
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
  // Five frames cover about 0.083 s, enough for a fixed update to come due, as a 0.02 s step
  // brings one in the tests further down. The empty log thus covers fixed updates too.
  for (int i = 0; i < 5; ++i) rt.step(kFrame);
  EXPECT_EQ(take(), Events{});
  o->setActive(true);
  r->setEnabled(false);
  take();
  for (int i = 0; i < 5; ++i) rt.step(kFrame);
  EXPECT_EQ(take(), Events{});
  // The one update is from the first step; neither the inactive object nor the disabled component
  // added to it.
  EXPECT_EQ(r->updates, 1);
}

TEST_F(ComponentTest, DisabledComponentStartsWhenFirstEnabled) {
  auto* o = GameObject::create("o");
  auto* r = o->addComponent<Quiet>();
  // Disabled before its first frame, so the start is put off, not lost: it comes in the first
  // frame after enabling, ahead of the update.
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
  // killer was made last and so updates last, after the whole tree it dooms.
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

// Writes its object's name to the log as it is freed.
class FreedLog : public Component {
 public:
  // Takes the log by reference, so the log must outlive the component. Writing from the destructor
  // shows when memory is released, not when a hook runs.
  FreedLog(Events& log, std::string name) : log_(log), name_(std::move(name)) {}
  ~FreedLog() override { log_.push_back(name_); }

 private:
  Events& log_;
  std::string name_;
};

TEST_F(ComponentTest, ObjectsDestroyedTogetherAreFreedInTheOrderRequestedAndTheirSiblingsKeepTheirOrder) {
  Events& freed = events;  // outlives the runtime, which frees what is left
  auto* p = GameObject::create("p");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 6; ++i) {
    kids.push_back(GameObject::create("c" + std::to_string(i), p));
    kids.back()->addComponent<FreedLog>(freed, kids.back()->name());
  }
  auto* other = GameObject::create("other");
  other->addComponent<FreedLog>(freed, "other");
  GameObject::create("otherChild", other)->addComponent<FreedLog>(freed, "otherChild");
  auto* keep = GameObject::create("keep");
  // Picked out of sibling order, with a root in between, so that neither the order of creation nor
  // that of siblings could pass for the order of the requests. Handles are kept because the raw
  // pointers dangle after the step.
  std::vector<Handle<GameObject>> gone{kids[4], kids[1], other, kids[5]};
  for (auto& h : gone) destroy(h.get());
  rt.step(kFrame);
  // other takes its child along before c5 gets its turn: a request is finished with its whole
  // subtree before the next one.
  EXPECT_EQ(freed, (Events{"c4", "c1", "other", "otherChild", "c5"}));
  for (auto& h : gone) EXPECT_FALSE(h.alive());
  ASSERT_EQ(p->childCount(), 3);
  EXPECT_EQ(p->child(0)->name(), "c0");
  EXPECT_EQ(p->child(1)->name(), "c2");
  EXPECT_EQ(p->child(2)->name(), "c3");
  EXPECT_EQ(rt.roots(), (std::vector<GameObject*>{p, keep}));
  // Eleven objects were made... p, c0, c2, c3 and keep are left.
  EXPECT_EQ(rt.objectCount(), 5u);
  for (auto* o : rt.objects()) EXPECT_EQ(o->parent(), o == p || o == keep ? nullptr : p) << o->name();
  // The next pass starts from empty lists.
  destroy(kids[2]);
  rt.step(kFrame);
  EXPECT_EQ(freed.back(), "c2");
  EXPECT_EQ(freed.size(), 6u);
  EXPECT_EQ(p->childCount(), 2);
}

TEST_F(ComponentTest, DestroyWithDelayHappensOnTheFirstFrameAtOrAfterIt) {
  auto* o = GameObject::create("o");
  Handle<GameObject> h = o;
  destroy(o, 0.5);
  // Frames 1 to 29 end before 0.5 s, so the object must survive each of them.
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
  // The lookup now finds the second component, since the destroyed Quiet was also a
  // ProbeComponent.
  EXPECT_NE(o->getComponent<ProbeComponent>(), nullptr);
}

TEST_F(ComponentTest, ObjectNeverCreatedGetsNoDestroyedHook) {
  auto* o = GameObject::create("o");
  // Deactivated before the component is added, so created never runs, and a component that was
  // never created gets no destroyed hook either.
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
  // Goes through raw pointers on purpose: b is doomed in the same pass, so this works only if
  // memory is released after the hooks have run.
  ra->atDestroyed = [&](ProbeComponent&) { seen = rb->gameObject()->name(); };
  Handle<ProbeComponent> ha = ra;
  Handle<GameObject> hb = b;
  destroy(a);
  destroy(b);
  // A request alone does not end a handle; it reads as alive until the pass at the end of the
  // frame.
  EXPECT_TRUE(ha.alive());
  rt.step(kFrame);
  EXPECT_EQ(seen, "b");
  EXPECT_FALSE(ha.alive());
  EXPECT_FALSE(hb.alive());
  EXPECT_EQ(ha.get(), nullptr);
  // get() reports a gone target as null, whereas the arrow operator throws instead of handing out
  // a null pointer.
  EXPECT_THROW((void)ha->updates, std::logic_error);
}

TEST_F(ComponentTest, DestroyRequestedByADestroyedHookRunsInTheSamePass) {
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b");
  // b is requested while the pass is already running, and the pass must go on until no requests
  // are left: one step empties the runtime.
  a->addComponent<Quiet>()->atDestroyed = [b](ProbeComponent&) { destroy(b); };
  b->addComponent<Quiet>();
  destroy(a);
  rt.step(kFrame);
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(ComponentTest, ObjectsMadeUnderADoomedOneDuringItsTeardownGoWithItAndTheOthersKeepTheirOrder) {
  auto* x = GameObject::create("x");
  auto* a = GameObject::create("a");
  auto* y = GameObject::create("y");
  auto* b = GameObject::create("b");
  auto* z = GameObject::create("z");
  for (auto* o : {x, a, y, b, z}) o->addComponent<Quiet>();
  Handle<GameObject> late;
  // Shows that the hook ran, so that the dead handle checked below is not merely one that was
  // never assigned.
  bool made = false;
  a->getComponent<Quiet>()->atDestroyed = [&](ProbeComponent&) {
    made = true;
    // The new parent is already being torn down. late, and later beneath it, must not outlive it
    // as orphans, so both go in the same pass.
    late = GameObject::create("late", a);
    GameObject::create("later", late.get());
  };
  rt.step(kFrame);
  take();
  destroy(a);
  destroy(b);
  rt.step(kFrame);
  ASSERT_TRUE(made);
  EXPECT_FALSE(late.alive()) << "freed in the same pass";
  EXPECT_EQ(rt.objectCount(), 3u);
  take();
  rt.step(kFrame);
  Events e = take();
  // Removing a and b from between the others must not reorder x, y and z.
  EXPECT_EQ(Events(e.end() - 3, e.end()), (Events{"x.update", "y.update", "z.update"}));
}

TEST_F(ComponentTest, ABuildBatchPlacesEachNewTreeInPreOrderWhereItsTopWasMade) {
  auto* old = GameObject::create("old");
  old->addComponent<Quiet>();
  {
    // While the scope is open, created hooks are held back; they run when it closes, in tree
    // order.
    BuildScope scope;
    auto* n1 = GameObject::create("n1");
    GameObject::create("c", old)->addComponent<Quiet>();
    GameObject::create("n2")->addComponent<Quiet>();
    GameObject::create("n1a", n1)->addComponent<Quiet>();
    n1->addComponent<Quiet>();
  }
  // Created hooks in the new order, then the updates.
  EXPECT_EQ(take(), (Events{"old.created", "n1.created", "n1a.created", "c.created", "n2.created"}));
  rt.step(kFrame);
  take();
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"old.update", "n1.update", "n1a.update", "c.update", "n2.update"}));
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
  // r2 is missing because it is a plain ProbeComponent, and rh because its object is inactive;
  // passing true brings rh back.
  EXPECT_EQ(root->getComponentsInChildren<Quiet>(),
            (std::vector<Quiet*>{static_cast<Quiet*>(r1), static_cast<Quiet*>(rc)}));
  EXPECT_EQ(root->getComponentsInChildren<Quiet>(true).size(), 3u);
  EXPECT_EQ(root->getComponentsInChildren<Quiet>(true).back(), rh);
  // The search upwards begins at the object itself, so a component can find itself; only the empty
  // child has to climb.
  EXPECT_EQ(rc->getComponentInParent<ProbeComponent>(), rc);
  EXPECT_EQ(c->getComponentInParent<ProbeComponent>(), rc);
  EXPECT_EQ(GameObject::create("empty", c)->getComponentInParent<ProbeComponent>(), rc);
}

// Interfaces beside Component, before it and below a derived class, so that the interface lies elsewhere in the
// object than the component; and more classes than a lookup remembers at once.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 0;
};
struct Beside : Component, Tagged {
  Beside() { tag = 1; }
};
struct Before : Tagged, Component {
  Before() { tag = 2; }
};
struct Below : Beside {
  Below() { tag = 3; }
};
// Each N is a class of its own, which gives a cheap supply of distinct component types. The tag
// tells them apart: Many<0> has 100, Many<149> has 249.
template <int N>
struct Many : Component, Tagged {
  Many() { tag = 100 + N; }
};

template <int... N>
std::vector<Component*> AddMany(GameObject* o, std::integer_sequence<int, N...>) {
  // A braced list is evaluated from left to right, so the components are added in the order of N.
  return {o->addComponent<Many<N>>()...};
}

TEST_F(ComponentTest, LookupsCastToEveryBaseAndOnlyThoseWhateverTheOrderOfLookups) {
  auto* o = GameObject::create("o");
  auto* quiet = o->addComponent<Quiet>();
  auto* beside = o->addComponent<Beside>();
  auto* before = o->addComponent<Before>();
  auto* below = o->addComponent<Below>();
  const auto many = AddMany(o, std::make_integer_sequence<int, 150>{});
  for (int round = 0; round < 3; ++round) {  // the first round finds the casts, the others remember them
    const auto tagged = o->getComponents<Tagged>();
    ASSERT_EQ(tagged.size(), 3 + many.size()) << round;
    // Comparing with static_cast catches a pointer cast with the wrong offset, which would be
    // non-null and still wrong.
    EXPECT_EQ(tagged[0], static_cast<Tagged*>(beside));
    EXPECT_EQ(tagged[1], static_cast<Tagged*>(before));
    EXPECT_EQ(tagged[2], static_cast<Tagged*>(below));
    // Index 0 to 2 are beside, before and below with tags 1 to 3. From index 3 on come the Many
    // classes: index 3 has tag 100, index 152 has 249.
    for (std::size_t i = 0; i < tagged.size(); ++i) EXPECT_EQ(tagged[i]->tag, i < 3 ? int(i) + 1 : 100 + int(i) - 3);
    EXPECT_EQ(o->getComponent<Tagged>(), static_cast<Tagged*>(beside));
    EXPECT_EQ(o->getComponents<Beside>(), (std::vector<Beside*>{beside, below}));
    EXPECT_EQ(o->getComponent<Below>(), below);
    EXPECT_EQ(o->getComponent<Before>(), before);
    EXPECT_EQ(o->getComponents<ProbeComponent>(), (std::vector<ProbeComponent*>{quiet}));
    // Here quiet counts too, as it is a Component but not Tagged: 154 in all.
    EXPECT_EQ(o->getComponents<const Component>().size(), 4 + many.size());
    EXPECT_EQ(GameObject::create("empty", o)->getComponentInParent<Before>(), before);
  }
}

TEST_F(ComponentTest, SelfDeactivationInsideAHookIsSafe) {
  auto* o = GameObject::create("o");
  auto* r = o->addComponent<Quiet>();
  // Takes the whole object down from within its own update, so the later component on the same
  // object must lose its turn in this very frame.
  r->atUpdate = [](ProbeComponent& self) { self.gameObject()->setActive(false); };
  auto* other = o->addComponent<Quiet>();
  rt.step(kFrame);
  EXPECT_EQ(other->updates, 0);  // deactivated before its turn
  EXPECT_FALSE(other->isActiveAndEnabled());
}

}  // namespace

// ---- changes made while a pass runs ----

// The update lines of a frame.
Events updatesOf(const Events& e) {
  // Keeps the order of the lines, so the result can be compared as the order of the update pass.
  Events out;
  for (const auto& line : e)
    if (line.ends_with(".update")) out.push_back(line);
  return out;
}

class PassChangeTest : public ComponentTest {
 protected:
  // Started components on objects a, b, c, d, made in that order.
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "d"}) q.push_back(GameObject::create(name)->addComponent<Quiet>());
    // This step gives each probe its first update, so in the tests below updates == 2 means the
    // first frame they step themselves.
    rt.step(kFrame);
    take();
  }
  std::vector<Quiet*> q;
};

TEST_F(PassChangeTest, ComponentEnabledDuringTheUpdatePassRunsIfTheWalkHasNotReachedItYet) {
  q[0]->setEnabled(false);
  q[3]->setEnabled(false);
  // b enables d (later: updated this frame) and a (earlier: updated from the next frame).
  q[1]->atUpdate = [this](ProbeComponent&) {
    q[3]->setEnabled(true);
    q[0]->setEnabled(true);
  };
  take();
  rt.step(kFrame);
  EXPECT_EQ(updatesOf(take()), (Events{"b.update", "c.update", "d.update"}));
  q[1]->atUpdate = {};
  rt.step(kFrame);
  EXPECT_EQ(updatesOf(take()), (Events{"a.update", "b.update", "c.update", "d.update"}));
}

TEST_F(PassChangeTest, ComponentDisabledOrDeactivatedByAnEarlierOneGetsNoUpdate) {
  // Both changes take hold at once: the disabled hooks of b and c run inside a's update and are
  // logged before d gets its turn.
  q[0]->atUpdate = [this](ProbeComponent&) {
    q[1]->setEnabled(false);
    q[2]->gameObject()->setActive(false);
  };
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"a.update", "b.disabled", "c.disabled", "d.update"}));
}

TEST_F(PassChangeTest, ComponentDestroyedByAnEarlierOneStillUpdatesInThatFrameOnly) {
  // Destroy is deferred: b and the earlier a (destroyed by d) both get this frame's update.
  q[0]->atUpdate = [this](ProbeComponent&) { destroy(q[1]->gameObject()); };
  q[3]->atUpdate = [this](ProbeComponent& self) {
    // d lives on after a is gone; without the test it would pass the freed q[0] to destroy again
    // in the next frame.
    if (self.updates == 2) destroy(q[0]);
  };
  rt.step(kFrame);
  // b goes first because a asked for it before d asked for a, although a is the older object.
  EXPECT_EQ(take(), (Events{"a.update", "b.update", "c.update", "d.update", "b.disabled", "b.destroyed", "a.disabled",
                            "a.destroyed"}));
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"c.update", "d.update"}));
}

TEST_F(PassChangeTest, ComponentAddedDuringThePassStartsNextFrameInItsObjectsPlace) {
  // Added to the older object b: it updates after b's first component and before c, as a walk over the objects
  // would order it.
  q[2]->atUpdate = [this](ProbeComponent& self) {
    // Only in one frame, or b would gain another component each time c updates.
    if (self.updates == 2) q[1]->gameObject()->addComponent<Quiet>();
  };
  rt.step(kFrame);
  EXPECT_EQ(updatesOf(take()), (Events{"a.update", "b.update", "c.update", "d.update"}));
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"b.started", "a.update", "b.update", "b.update", "c.update", "d.update"}));
}

TEST_F(PassChangeTest, ReenabledOrReactivatedComponentKeepsItsPlaceInTheOrder) {
  q[0]->setEnabled(false);
  q[1]->gameObject()->setActive(false);
  rt.step(kFrame);
  // Brought back in reverse, b before a. If returning components were simply appended to the
  // update order, they would run after c and d.
  q[1]->gameObject()->setActive(true);
  q[0]->setEnabled(true);
  take();
  rt.step(kFrame);
  EXPECT_EQ(updatesOf(take()), (Events{"a.update", "b.update", "c.update", "d.update"}));
}

// Needs components that have not started yet, so it makes its own instead of using the ones
// PassChangeTest has already started.
TEST_F(ComponentTest, ComponentEnabledDuringTheStartPassStartsThereIfTheWalkHasNotReachedIt) {
  std::vector<Quiet*> q;
  for (const char* name : {"a", "b", "c"}) q.push_back(GameObject::create(name)->addComponent<Quiet>());
  q[0]->setEnabled(false);
  q[2]->setEnabled(false);
  q[1]->atStarted = [&q](ProbeComponent&) {
    q[0]->setEnabled(true);
    q[2]->setEnabled(true);
  };
  take();
  rt.step(kFrame);
  // a is enabled after the walk passed it, so it also misses this frame's update: nothing updates
  // before it has started.
  EXPECT_EQ(take(), (Events{"b.started", "c.started", "b.update", "c.update"}));
  rt.step(kFrame);
  EXPECT_EQ(take(), (Events{"a.started", "a.update", "b.update", "c.update"}));
}

// Components of the same class as the game writes them: some hooks overridden, others left at the default.
class LateOnly : public Component {
 public:
  // Counts its own calls, since this class derives from Component directly and writes nothing to
  // the log.
  int late = 0;

 protected:
  void onLateUpdate() override { ++late; }
};
// Overrides nothing itself; the hooks it inherits must still be recognised as its own.
class UpdatesThroughItsBase : public ProbeComponent {};
// The using declaration makes setFrameHooksPaused public here, so a test can call it from outside.
class Pausable : public ProbeComponent {
 public:
  using Component::setFrameHooksPaused;
};

TEST_F(ComponentTest, EachPerFrameHookRunsForTheClassesThatHaveIt) {
  auto* o = GameObject::create("o");
  auto* late = o->addComponent<LateOnly>();
  auto* inherited = o->addComponent<UpdatesThroughItsBase>();
  // A step of 0.02 s brings exactly one fixed update, so all the counters agree after four frames.
  for (int f = 0; f < 4; ++f) rt.step(0.02);
  EXPECT_EQ(late->late, 4);
  EXPECT_EQ(inherited->updates, 4);
  EXPECT_EQ(inherited->lateUpdates, 4);
  EXPECT_EQ(inherited->fixedUpdates, 4);
  // Disabled and enabled again: the hooks the class has come back, the ones it lacks stay away.
  late->setEnabled(false);
  rt.step(0.02);
  late->setEnabled(true);
  rt.step(0.02);
  // Four from before and one after enabling; the frame spent disabled adds none.
  EXPECT_EQ(late->late, 5);
}

TEST_F(ComponentTest, PausedFrameHooksSkipEveryPerFrameHookAndResumeInPlace) {
  auto* a = GameObject::create("a")->addComponent<Pausable>();
  GameObject::create("b")->addComponent<Quiet>();
  rt.step(0.02);
  a->setFrameHooksPaused(true);
  take();
  rt.step(0.02);
  EXPECT_EQ(take(), (Events{"b.update"}));
  // Pausing only withholds the per-frame hooks; the component still counts as active and enabled.
  EXPECT_TRUE(a->isActiveAndEnabled());
  EXPECT_EQ(a->fixedUpdates, 1);
  a->setFrameHooksPaused(false);
  rt.step(0.02);
  // One fixed update only: the one skipped during the pause is not made up. a.late follows
  // b.update because each kind of hook is a pass of its own over the components.
  EXPECT_EQ(take(), (Events{"a.fixed", "a.update", "b.update", "a.late"}));
  // A paused component that is disabled and enabled again stays paused.
  a->setFrameHooksPaused(true);
  a->setEnabled(false);
  // Enabling puts a component back among those that get per-frame hooks, so this checks that the
  // pause is remembered apart from the enabled flag.
  a->setEnabled(true);
  take();
  rt.step(0.02);
  EXPECT_EQ(take(), (Events{"b.update"}));
}
