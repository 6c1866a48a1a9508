/*
 * Checks that world values read from a transform stay right however the chain of parents above it
 * changes. The expected numbers come from the engine itself: an object's chain is rebuilt from its
 * local values as new objects, and both must give exactly equal results. Order matters in these
 * tests: world values are read first, then something changes, then the comparison runs, since
 * without the first read there would be no cached state to go stale. Clones, a destroyed parent
 * and moves on the plane are put through the same comparison.
 */
#include "engine/kernel/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"

using namespace engine;

namespace {

// The chain from the root down to o, rebuilt from its local values as new objects that were never read: what
// any cached world state of the original must agree with, bit for bit.
GameObject* freshCopyOfChain(GameObject* o) {
  // Walking up from o, each ancestor goes in at the front, so the list runs root first and a
  // parent's copy exists before its child's is created. For the leaf of makeTree it is {root, mid,
  // leaf}, and the leaf's copy is returned. o must not be null: an empty chain gives back null,
  // which the caller would dereference.
  std::vector<GameObject*> chain;
  for (GameObject* p = o; p; p = p->parent()) chain.insert(chain.begin(), p);
  GameObject* parent = nullptr;
  for (GameObject* p : chain) {
    GameObject* n = GameObject::create("fresh", parent);
    n->transform().setLocalPosition(p->transform().localPosition());
    n->transform().setLocalRotation(p->transform().localRotation());
    n->transform().setLocalScale(p->transform().localScale());
    parent = n;
  }
  return parent;
}

// No tolerance on purpose: equal local values taken through equal steps must give equal floats, so
// a difference in the last bit already fails.
void expectSame(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
  EXPECT_EQ(a.z, b.z) << what;
}

// Everything the world matrix feeds, against the fresh chain.
void expectAgreesWithFreshChain(GameObject* o, const std::string& what) {
  GameObject* f = freshCopyOfChain(o);
  expectSame(o->transform().position(), f->transform().position(), what + ": position");
  // An object's own rotation and scale do not show in its position, but they do in a transformed
  // point. Three different components make a swapped axis or a lost sign visible.
  expectSame(o->transform().transformPoint({0.5f, -2, 1}), f->transform().transformPoint({0.5f, -2, 1}),
             what + ": transformPoint");
  // The inverse exists only while no scale in the chain is zero; the scales set in these tests are
  // nonzero, some of them negative.
  expectSame(o->transform().inverseTransformPoint({3, 4, 5}), f->transform().inverseTransformPoint({3, 4, 5}),
             what + ": inverseTransformPoint");
}

struct Tree {
  GameObject* root;
  GameObject* mid;
  GameObject* leaf;
  GameObject* other;  // a second root, turned and scaled, to move things under
};

// The root is scaled unevenly and mid is turned by -45 beneath it, so combining scale and rotation
// in the wrong order gives other numbers. The leaf is mirrored by its x scale of -1. A new case
// should keep this mix, as plain offsets would hide such mistakes.
Tree makeTree() {
  Tree t{};
  t.root = GameObject::create("root");
  t.root->transform().setLocalPosition({10, -3, 1});
  t.root->transform().setLocalRotation(30);
  t.root->transform().setLocalScale({2, 1.5f, 1});
  t.mid = GameObject::create("mid", t.root);
  t.mid->transform().setLocalPosition({1, 2, 0});
  t.mid->transform().setLocalRotation(-45);
  t.leaf = GameObject::create("leaf", t.mid);
  t.leaf->transform().setLocalPosition({0.25f, 0.75f, -1});
  t.leaf->transform().setLocalScale({-1, 1, 1});
  t.other = GameObject::create("other");
  t.other->transform().setLocalPosition({-7, 5, 0});
  t.other->transform().setLocalRotation(110);
  t.other->transform().setLocalScale({0.5f, 3, 2});
  return t;
}

TEST(Transform, WorldStateFollowsEveryChangeAboveOrAtTheObject) {
  // Declared ahead of the objects, so it exists when they are created and is still there for the
  // last comparison.
  Runtime rt;
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
  };
  const std::vector<Case> cases = {
      {"root moved",
       [](Tree& t) {
         t.root->transform().setLocalPosition({-4, 8, 2});
       }},
      {"root turned", [](Tree& t) { t.root->transform().setLocalRotation(75); }},
      {"root scaled",
       [](Tree& t) {
         t.root->transform().setLocalScale({0.5f, 4, 1});
       }},
      {"root flipped", [](Tree& t) { t.root->transform().setLocalScaleX(-2); }},
      {"root placed in world",
       [](Tree& t) {
         t.root->transform().setPosition({1, 1, 1});
       }},
      {"root turned in world", [](Tree& t) { t.root->transform().setRotation(-20); }},
      {"root pointed",
       [](Tree& t) {
         t.root->transform().setRight({0, 1, 0});
       }},
      {"root translated",
       [](Tree& t) {
         t.root->transform().translate({0.5f, 0.5f, 0});
       }},
      {"mid moved",
       [](Tree& t) {
         t.mid->transform().setLocalPosition({3, 3, 3});
       }},
      {"mid placed in world",
       [](Tree& t) {
         t.mid->transform().setPosition({2, -6, 0});
       }},
      {"mid turned", [](Tree& t) { t.mid->transform().setLocalRotation(12); }},
      {"leaf moved",
       [](Tree& t) {
         t.leaf->transform().setLocalPosition({9, 9, 9});
       }},
      {"leaf placed in world",
       [](Tree& t) {
         t.leaf->transform().setPosition({0, 0, 0});
       }},
      {"mid reparented keeping world", [](Tree& t) { t.mid->setParent(t.other); }},
      {"mid reparented keeping local", [](Tree& t) { t.mid->setParent(t.other, false); }},
      {"mid made a root keeping local", [](Tree& t) { t.mid->setParent(nullptr, false); }},
      {"mid made a root keeping world", [](Tree& t) { t.mid->setParent(nullptr); }},
      {"root put under other keeping local", [](Tree& t) { t.root->setParent(t.other, false); }},
      {"other moved after taking mid",
       [](Tree& t) {
         // The leaf is read between the two changes, which caches its state under the new parent.
         // Moving other must then reach the leaf through mid, a child other did not have at the
         // first reads.
         t.mid->setParent(t.other, false);
         (void)t.leaf->transform().position();
         t.other->transform().setLocalPosition({100, 0, 0});
       }},
      {"root moved twice between reads",
       [](Tree& t) {
         // With no read in between, the second move hits state that is already out of date. It
         // must still count: the result has to match x = 2, not x = 1.
         t.root->transform().setLocalPosition({1, 0, 0});
         t.root->transform().setLocalPosition({2, 0, 0});
       }},
  };
  for (const auto& c : cases) {
    // Each case gets its own tree, so a change made by one case cannot carry over into the next.
    Tree t = makeTree();
    // Read everything first, so any cached state is in place before the change.
    for (GameObject* o : {t.root, t.mid, t.leaf, t.other})
      expectAgreesWithFreshChain(o, std::string(c.name) + " (before)");
    c.change(t);
    for (GameObject* o : {t.root, t.mid, t.leaf, t.other}) expectAgreesWithFreshChain(o, c.name);
  }
}

TEST(Transform, ACloneHasItsOwnWorldState) {
  Runtime rt;
  Tree t = makeTree();
  (void)t.leaf->transform().position();
  // The original leaf was read just before, so the source may hold cached world state when it is
  // copied. A clone that took it over would answer as if it still hung under root instead of
  // other.
  GameObject* copy = instantiate(*t.mid, t.other);
  GameObject* copyLeaf = copy->child(0);
  expectAgreesWithFreshChain(copyLeaf, "clone under other");
  // Kept to show that moving the clone leaves the original alone; turning the original's mid below
  // tests the opposite direction.
  const Vec3 before = t.leaf->transform().position();
  copy->transform().setLocalPosition({-5, -5, 0});
  expectAgreesWithFreshChain(copyLeaf, "clone moved");
  expectSame(t.leaf->transform().position(), before, "original after the clone moved");
  t.mid->transform().setLocalRotation(90);
  expectAgreesWithFreshChain(t.leaf, "original turned");
  expectAgreesWithFreshChain(copyLeaf, "clone after the original turned");
}

TEST(Transform, ADestroyedParentLeavesNoStaleStateInItsSurvivors) {
  Runtime rt;
  Tree t = makeTree();
  (void)t.leaf->transform().position();
  // Moved out before root is destroyed, so the leaf is no longer below it and survives.
  t.leaf->setParent(t.other, false);
  destroy(t.root);
  // Runs a whole frame after destroy, so the checks see the leaf once the destruction has had a
  // frame to take effect.
  rt.step(1.0 / 60);
  expectAgreesWithFreshChain(t.leaf, "leaf under other");
  // The survivor must also follow its new parent's later changes, not just be right once.
  t.other->transform().setLocalScale({1, 1, 1});
  expectAgreesWithFreshChain(t.leaf, "other rescaled");
}

// Moving on the plane is setting the world position with the world z kept, bit for bit, under any parent (a turned,
// scaled, z-offset chain, a mirrored one, none), and the children follow.
TEST(Transform, MovingOnThePlaneKeepsTheWorldZExactly) {
  Runtime rt;
  Tree t = makeTree();
  struct Case {
    const char* name;
    GameObject* parent;
  };
  for (const Case& c : {Case{"under the turned chain", t.leaf}, Case{"under the scaled root", t.other},
                        Case{"at the top", static_cast<GameObject*>(nullptr)}}) {
    GameObject* walker = GameObject::create("walker", c.parent);
    // Starts from the same local position under the same parent as walker, but moves through
    // setPosition, and so supplies the expected result for setPositionXY.
    GameObject* twin = GameObject::create("twin", c.parent);
    GameObject* child = GameObject::create("child", walker);
    child->transform().setLocalPosition({1, 0, 0});
    for (auto* o : {walker, twin}) o->transform().setLocalPosition({0.3f, -1.7f, 2.9f});
    (void)child->transform().position();  // its world state cached, so the move must invalidate it
    // The second target starts from a transform that has already been moved and read again, so
    // invalidation has to work more than once.
    for (Vec2 to : {Vec2{4.1f, -2.2f}, Vec2{-0.37f, 9.5f}}) {
      walker->transform().setPositionXY(to);
      // The world z is read before the move and handed back unchanged. At the top, where local and
      // world agree, the first target takes {0.3, -1.7, 2.9} to {4.1, -2.2, 2.9}.
      twin->transform().setPosition({to.x, to.y, twin->transform().position().z});
      expectSame(walker->transform().localPosition(), twin->transform().localPosition(), c.name);
      expectAgreesWithFreshChain(child, std::string(c.name) + ": child");
    }
  }
}

}  // namespace
