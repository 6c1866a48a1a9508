/*
 * Pins down the order in which a component's hooks run for objects made at run time and for
 * objects made by a scene. Recorder appends each hook to the list that g_events points at, and the
 * fixture lends its own list for the length of one test. The tests then step the runtime frame by
 * frame and compare the whole list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject.h"
#include "Runtime.h"
#include "Scenes.h"
#include "Templates.h"
#include "Time.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

// Writes "<object>.<hook>" for every hook.
class Recorder : public Component {
 protected:
  void note(const char* hook) {
    if (g_events) g_events->push_back(gameObject()->name() + "." + hook);
  }
  void onCreated() override { note("created"); }
  void onEnabled() override { note("enabled"); }
  void onStarted() override { note("started"); }
  void onUpdate() override { note("update"); }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }
};

class ComponentTest : public ::testing::Test {
 protected:
  ComponentTest() { g_events = &events; }
  // This body runs before the members are destroyed, so a hook called while rt goes down finds
  // null and writes nothing.
  ~ComponentTest() override { g_events = nullptr; }
  std::vector<std::string> events;
  Runtime rt;
};

TEST_F(ComponentTest, RunTimeObjectIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
  auto* o = GameObject::create("a");
  o->addComponent<Recorder>();
  // Both hooks have run inside addComponent, before any step.
  EXPECT_EQ(events, (std::vector<std::string>{"a.created", "a.enabled"}));
  rt.step(1.0 / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"a.created", "a.enabled", "a.started", "a.update"}));
}

TEST_F(ComponentTest, LoadedSceneRunsEveryCreatedHookBeforeAnyStartedHook) {
  Scenes::add("S", [] {
    auto* a = GameObject::create("a");
    a->addComponent<Recorder>();
    GameObject::create("b", a)->addComponent<Recorder>();
  });
  Scenes::load("S");
  rt.step(1.0 / 60);
  // The first step after the load leaves both objects created and enabled; their started hooks
  // wait for the second.
  EXPECT_EQ(events, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled"}));
  events.clear();
  rt.step(1.0 / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"a.started", "b.started", "a.update", "b.update"}));
}

TEST_F(ComponentTest, DestroyedHandleReadsAsGone) {
  auto* o = GameObject::create("a");
  Handle<Recorder> h = o->addComponent<Recorder>();
  Handle<GameObject> ho = o;
  destroy(o);
  // destroy() takes effect in the next step, so until then the handle still reads as alive.
  EXPECT_TRUE(h.alive());
  rt.step(1.0 / 60);
  EXPECT_FALSE(h.alive());
  EXPECT_FALSE(ho.alive());
  EXPECT_EQ(h.get(), nullptr);
}

}  // namespace
