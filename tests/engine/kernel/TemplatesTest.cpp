/*
 * Covers building object trees from registered templates and from live objects. The fixture
 * registers one template, a root with a Tip and a child named Label, and the tests instantiate it
 * by path or clone the result. Components write their hooks to a shared log, so its order shows
 * that created hooks wait for the whole tree and started hooks for a step. Cloning must also point
 * references inside the tree at the copies.
 */
#include "engine/kernel/Templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "tests/support/ProbeComponent.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Holds a pointer into its own tree, as a game widget holds its label.
class Tip : public ProbeComponent {
 public:
  Tip() : ProbeComponent(Created | Started) {}
  GameObject* label = nullptr;
  GameObject* outside = nullptr;
  int count = 0;
  bool sawLabelAtCreate = false;

 protected:
  // Looks for the child before the base class logs the hook. The template adds Tip before Label
  // exists, so a hook run straight from addComponent would find nothing.
  void onCreated() override {
    sawLabelAtCreate = gameObject()->find("Label") != nullptr;
    ProbeComponent::onCreated();
  }
  // A clone starts with the original's pointers. remap turns one into the copied tree into its
  // counterpart and leaves one to an object outside as it was, so both can go through it without a
  // check.
  void onCloned(const CloneMap& map) override {
    label = map.remap(label);
    outside = map.remap(outside);
  }
};

class LabelPart : public ProbeComponent {
 public:
  LabelPart() : ProbeComponent(Created) {}
};

class TemplatesTest : public ::testing::Test {
 protected:
  TemplatesTest() {
    Templates::add("Prefabs/Tips", [](GameObject* parent) {
      auto* root = GameObject::create("Tips", parent);
      auto* tip = root->addComponent<Tip>();  // added before its child exists
      auto* label = GameObject::create("Label", root);
      label->addComponent<LabelPart>();
      tip->label = label;
      return root;
    });
  }
  // Declared before rt and probes so that it exists when probes is given it and is destroyed after
  // both.
  std::vector<std::string> log;
  Runtime rt;
  ProbeLog probes{log};
};

TEST_F(TemplatesTest, InstantiateBuildsTheWholeTreeBeforeItsCreatedHooks) {
  auto* canvas = GameObject::create("Canvas");
  GameObject* tips = instantiate("Prefabs/Tips", canvas);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->parent(), canvas);
  EXPECT_TRUE(tips->getComponent<Tip>()->sawLabelAtCreate);
  EXPECT_EQ(log, (std::vector<std::string>{"Tips.created", "Label.created"}));
  rt.step(kFrame);
  EXPECT_EQ(log.back(), "Tips.started");
}

TEST_F(TemplatesTest, TemplatesAreFoundByPath) {
  EXPECT_TRUE(Templates::has("Prefabs/Tips"));
  auto t = Templates::find("Prefabs/Tips");
  ASSERT_TRUE(t);
  EXPECT_NE(instantiate(*t), nullptr);
  EXPECT_FALSE(Templates::find("Prefabs/None"));
  // Must be in place before the failing call, because the error is logged during it.
  Log::Capture cap;
  EXPECT_EQ(instantiate("Prefabs/None"), nullptr);
  EXPECT_TRUE(cap.contains(LogLevel::Error, "Prefabs/None"));
}

TEST_F(TemplatesTest, CloneCopiesCurrentStateAndRemapsReferencesIntoItsTree) {
  auto* other = GameObject::create("Other");
  GameObject* original = instantiate("Prefabs/Tips");
  auto* tip = original->getComponent<Tip>();
  tip->count = 7;
  tip->outside = other;
  original->transform().setLocalPosition({3, 4, 0});
  original->setTag("Player");
  original->setLayer(5);
  // Drops the hooks logged while the original was built, so the comparison below sees the clone's
  // alone.
  log.clear();

  GameObject* copy = instantiate(*original);
  EXPECT_EQ(copy->name(), "Tips(Clone)");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform().localPosition(), (Vec3{3, 4, 0}));
  auto* ctip = copy->getComponent<Tip>();
  ASSERT_NE(ctip, tip);
  EXPECT_EQ(ctip->count, 7);
  EXPECT_EQ(ctip->label, copy->find("Label"));
  // A plain member copy would pass the check on count but fail here, with both tips sharing the
  // original's label.
  EXPECT_NE(ctip->label, tip->label);
  EXPECT_EQ(ctip->outside, other);
  EXPECT_EQ(log, (std::vector<std::string>{"Tips(Clone).created", "Label.created"}));
  // No step has run since the clone was made, so it has been created but not started.
  EXPECT_FALSE(ctip->hasStarted());
}

TEST_F(TemplatesTest, ACloneOfAnInactiveObjectWaitsForItsActivation) {
  GameObject* original = instantiate("Prefabs/Tips");
  original->setActive(false);
  log.clear();
  GameObject* copy = instantiate(*original);
  EXPECT_FALSE(copy->activeSelf());
  // The copy takes over the inactive state, and with it the created hooks are held back;
  // setActive(true) then runs them for root and child in the usual order.
  EXPECT_TRUE(log.empty());
  copy->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Tips(Clone).created", "Label.created"}));
}

TEST_F(TemplatesTest, InstancesRunAfterTheObjectsMadeBeforeThem) {
  auto* first = GameObject::create("first");
  GameObject* tips = instantiate("Prefabs/Tips");
  auto objs = rt.objects();
  // Turns an object into its index in the runtime's list, so the order can be checked without
  // fixing exact positions.
  auto pos = [&](GameObject* o) { return std::find(objs.begin(), objs.end(), o) - objs.begin(); };
  EXPECT_LT(pos(first), pos(tips));
  EXPECT_LT(pos(tips), pos(tips->find("Label")));
}

}  // namespace
