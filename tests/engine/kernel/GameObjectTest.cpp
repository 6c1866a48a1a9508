/*
 * Checks the object tree of the engine: lookup by path, name and tag, sibling order, transforms
 * under a parent, activation, and removal. The tests build small trees with GameObject::create
 * inside the Runtime that the fixture owns, change them, and compare the results with values
 * worked out by hand. Destruction takes two phases, so tests that destroy an object call rt.step
 * before they expect it to be gone. The last test compares two views of the same tree, the list of
 * roots and the update order, after a chain of changes.
 */
#include "engine/kernel/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"
#include "tests/support/ProbeComponent.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Compares component by component with an absolute tolerance, because positions that pass through
// rotation and scale in float seldom come out exact.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class GameObjectTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with its own Runtime.
  // Expectations on root indexes and global lookups rely on no objects being left from another
  // test.
  Runtime rt;
};

TEST_F(GameObjectTest, NamesTagsAndDefaults) {
  auto* o = GameObject::create("FightSoldier1");
  EXPECT_EQ(o->name(), "FightSoldier1");
  EXPECT_EQ(o->tag(), "Untagged");
  o->setName("tSoldier_3");
  o->setTag("Player");
  EXPECT_EQ(o->name(), "tSoldier_3");
  EXPECT_TRUE(o->compareTag("Player"));
  EXPECT_EQ(GameObject::create()->name(), "GameObject");
}

TEST_F(GameObjectTest, FindFollowsRelativePathsIncludingInactiveChildren) {
  auto* canvas = GameObject::create("Canvas");
  auto* lists = GameObject::create("WindowLists", canvas);
  auto* window = GameObject::create("TrainingRoomWindow", lists);
  auto* btn = GameObject::create("LvUpBtn", GameObject::create("viewRoom", window));
  // Only the window's own flag changes; viewRoom and LvUpBtn become inactive through their
  // ancestor. Relative find must still pass through them.
  window->setActive(false);
  EXPECT_EQ(canvas->find("WindowLists/TrainingRoomWindow/viewRoom/LvUpBtn"), btn);
  EXPECT_EQ(lists->find("TrainingRoomWindow"), window);
  EXPECT_EQ(canvas->find("WindowLists/Nope"), nullptr);
  EXPECT_EQ(canvas->find(""), nullptr);

  // Global lookups skip inactive objects unless asked.
  EXPECT_EQ(GameObject::findGlobal("Canvas/WindowLists/TrainingRoomWindow/viewRoom/LvUpBtn"), nullptr);
  EXPECT_EQ(GameObject::findGlobal("Canvas/WindowLists/TrainingRoomWindow/viewRoom/LvUpBtn", true), btn);
  EXPECT_EQ(GameObject::findGlobal("/Canvas/WindowLists"), lists);
  EXPECT_EQ(GameObject::findGlobal("/WindowLists"), nullptr);  // not a root
  EXPECT_EQ(GameObject::findGlobal("WindowLists"), lists);     // any object by name
  // The button's own flag was never cleared, yet the lookup skips it because an ancestor is
  // inactive.
  EXPECT_EQ(GameObject::findGlobal("LvUpBtn"), nullptr);
}

TEST_F(GameObjectTest, FindWithTagSeesActiveObjectsOnly) {
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b");
  auto* c = GameObject::create("c");
  for (auto* o : {a, b, c}) o->setTag("Enemy");
  b->setActive(false);
  EXPECT_EQ(GameObject::findWithTag("Enemy"), a);
  // Matches come in creation order, with the inactive b left out.
  EXPECT_EQ(GameObject::findAllWithTag("Enemy"), (std::vector<GameObject*>{a, c}));
  EXPECT_EQ(GameObject::findWithTag("Tower"), nullptr);
}

TEST_F(GameObjectTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
  auto* p = GameObject::create("p");
  auto* a = GameObject::create("a", p);
  auto* b = GameObject::create("b", p);
  auto* c = GameObject::create("c", p);
  EXPECT_EQ(p->childCount(), 3);
  EXPECT_EQ(p->child(1), b);
  EXPECT_EQ(p->child(3), nullptr);
  EXPECT_EQ(p->child(-1), nullptr);
  // The order goes from a, b, c to b, c, a.
  a->setAsLastSibling();
  EXPECT_EQ(p->child(0), b);
  EXPECT_EQ(p->child(2), a);
  EXPECT_EQ(a->siblingIndex(), 2);
  c->setAsFirstSibling();
  EXPECT_EQ(p->child(0), c);
  // An index past the end is clamped to the last place: c, b, a becomes c, a, b.
  b->setSiblingIndex(99);
  EXPECT_EQ(p->child(2), b);
}

TEST_F(GameObjectTest, SetParentKeepsTheWorldPositionOrTheLocalOne) {
  auto* p = GameObject::create("p");
  p->transform().setPosition({10, 0, 0});
  p->transform().setLocalScale({2, 2, 1});
  auto* o = GameObject::create("o");
  o->transform().setPosition({12, 4, 0});
  // By default the world position stays and the local one is derived: ((12 - 10) / 2, (4 - 0) / 2)
  // = (1, 2). The world scale also stays 1, although the parent's is 2.
  o->setParent(p);
  expectNear(o->transform().position(), {12, 4, 0});
  expectNear(o->transform().localPosition(), {1, 2, 0});
  expectNear(o->transform().lossyScale(), {1, 1, 1});
  auto* q = GameObject::create("q");
  q->transform().setLocalPosition({1, 1, 0});
  // With false the local position stays, so the world one moves: 10 + 1 * 2 = 12 and 0 + 1 * 2 =
  // 2.
  q->setParent(p, false);
  expectNear(q->transform().position(), {12, 2, 0});
  q->setParent(nullptr);
  expectNear(q->transform().position(), {12, 2, 0});
  EXPECT_EQ(q->parent(), nullptr);
  EXPECT_EQ(q->siblingIndex(), 1);  // the last root (o went under p)
}

TEST_F(GameObjectTest, SetParentRefusesACycle) {
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b", a);
  Log::Capture cap;
  // The refused call logs one error and leaves the tree as it was. The capture has to exist before
  // this call to count it.
  a->setParent(b);
  EXPECT_EQ(cap.count(LogLevel::Error), 1u);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(b->isChildOf(a));
  // An object counts as a child of itself.
  EXPECT_TRUE(a->isChildOf(a));
}

TEST_F(GameObjectTest, WorldAndLocalPointsThroughRotationAndScale) {
  auto* p = GameObject::create("p");
  p->transform().setPosition({5, 5, 0});
  p->transform().setLocalRotation(90);
  p->transform().setLocalScale({2, 2, 1});
  auto* c = GameObject::create("c", p);
  c->transform().setLocalPosition({1, 0, 0});
  expectNear(c->transform().position(), {5, 7, 0});  // (1,0) scaled to (2,0), turned to (0,2)
  expectNear(p->transform().transformPoint({1, 0, 0}), {5, 7, 0});
  expectNear(p->transform().inverseTransformPoint({5, 7, 0}), {1, 0, 0});
  // The inverse path: (3,5) less the parent's (5,5) is (-2,0), turned back by 90 degrees is (0,2),
  // and divided by the scale 2 is (0,1).
  c->transform().setPosition({3, 5, 0});
  expectNear(c->transform().localPosition(), {0, 1, 0});
  EXPECT_NEAR(c->transform().rotation(), 90, 1e-4);
}

TEST_F(GameObjectTest, SetRightPointsTheObjectAlongADirection) {
  auto* p = GameObject::create("p");
  p->transform().setLocalRotation(30);
  auto* arrow = GameObject::create("arrow", p);
  // The direction is in world space and its length does not matter. The world angle becomes -90,
  // so the local one under a parent at 30 is -90 - 30 = -120.
  arrow->transform().setRight({0, -3, 0});
  EXPECT_NEAR(arrow->transform().rotation(), -90, 1e-4);
  EXPECT_NEAR(arrow->transform().localRotation(), -120, 1e-4);
  expectNear(arrow->transform().right(), {0, -1, 0});
  arrow->transform().setRight({0, 0, 0});  // no direction: unchanged
  EXPECT_NEAR(arrow->transform().rotation(), -90, 1e-4);
}

TEST_F(GameObjectTest, LocalScaleXAloneFlipsFacing) {
  auto* o = GameObject::create("o");
  o->transform().setLocalScale({1.5f, 1.5f, 1});
  o->transform().setLocalScaleX(-1.5f);
  EXPECT_EQ(o->transform().localScale(), (Vec3{-1.5f, 1.5f, 1}));
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDisablesAndStopsLikeDeactivation) {
  auto* hidden = GameObject::create("hidden");
  hidden->setActive(false);
  auto* o = GameObject::create("o");
  auto* c = o->addComponent<ProbeComponent>();
  o->setParent(hidden);
  EXPECT_EQ(c->disabled, 1);
  EXPECT_FALSE(o->activeInHierarchy());
  o->setParent(nullptr);
  // The first enable came when the component was added to an active object, the second on leaving
  // the inactive parent.
  EXPECT_EQ(c->enabled, 2);
}

TEST_F(GameObjectTest, DestroyingAChildDuringTheFrameRemovesItFromItsParent) {
  auto* p = GameObject::create("p");
  auto* a = GameObject::create("a", p);
  GameObject::create("b", p);
  // The object is marked at once but stays in its parent's list until the step ends the frame.
  destroy(a);
  EXPECT_TRUE(a->isDestroying());
  EXPECT_EQ(p->childCount(), 2);  // until the end of the frame
  rt.step(kFrame);
  EXPECT_EQ(p->childCount(), 1);
  EXPECT_EQ(p->child(0)->name(), "b");
}

// The roots as the update order lists them, however the tree changed.
TEST_F(GameObjectTest, RootsFollowTheUpdateOrderThroughMovesClonesBatchesAndDestroys) {
  auto* a = GameObject::create("a");
  auto* b = GameObject::create("b");
  auto* c = GameObject::create("c", a);
  auto* d = GameObject::create("d", b);
  auto names = [](const std::vector<GameObject*>& list) {
    std::string out;
    for (auto* o : list) out += o->name() + " ";
    return out;
  };
  // Derives the roots independently, by keeping the parentless objects in the order that objects()
  // lists them.
  auto fromOrder = [] {
    std::vector<GameObject*> out;
    for (auto* o : Runtime::current().objects())
      if (!o->parent()) out.push_back(o);
    return out;
  };
  // The steps share one tree and run in sequence, each starting from what the previous one left,
  // so reordering them changes what is tested.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"made", [] {}},
      {"a child made a root", [&] { c->setParent(nullptr); }},
      {"a root moved first", [&] { b->setAsFirstSibling(); }},
      {"a root moved under another", [&] { a->setParent(d); }},
      {"a clone", [&] { instantiate(*b); }},
      {"a batch",
       [&] {
         // The scope closes when this lambda returns, so the batch is complete before the roots
         // are compared.
         BuildScope scope;
         auto* e = GameObject::create("e");
         GameObject::create("f");
         GameObject::create("e1", e);
         d->setParent(nullptr);
       }},
      {"a root destroyed",
       [&] {
         // By now d has left b and taken a with it, so both outlive b.
         destroy(b);
         rt.step(kFrame);
       }},
  };
  for (const auto& [what, step] : steps) {
    step();
    const auto roots = Runtime::current().roots();
    EXPECT_EQ(names(roots), names(fromOrder())) << what;
    // Checks neighbouring pairs from index 1, so a list with fewer than two roots passes without a
    // comparison.
    for (std::size_t i = 1; i < roots.size(); ++i)
      EXPECT_TRUE(Runtime::updatesBefore(*roots[i - 1], *roots[i])) << what;
  }
}

}  // namespace
