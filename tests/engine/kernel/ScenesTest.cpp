/*
 * Checks that scenes are registered as builder functions, that a load is only a request, and that
 * the switch happens inside a later step, with the old scene's objects destroyed before the new
 * ones are built. The probes log creation, start and destruction, so the tests can compare the
 * order across a switch. Other tests cover loads with held activation, roots kept across loads,
 * reloading the same scene and unknown names. The last one sends focus and quit to components and
 * to the runtime's signals.
 */
#include "engine/kernel/Scenes.h"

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

class Marker : public ProbeComponent {
 public:
  Marker() : ProbeComponent(Created | Started | Destroyed) {}
};

// A static registry the game refills when its scene loads: entries live as long as their component.
class Registered : public Component {
 public:
  static std::vector<Handle<Registered>>& all() {
    // A function-local static outlives each test's runtime, so the fixture has to empty it.
    static std::vector<Handle<Registered>> list;
    return list;
  }

 protected:
  void onCreated() override {
    // Drops dead entries before adding this one, so the list does not grow when a scene is loaded
    // again.
    std::erase_if(all(), [](auto& h) { return !h.alive(); });
    all().push_back(this);
  }
};

class ScenesTest : public ::testing::Test {
 protected:
  ScenesTest() {
    // Only stores the builder. It runs when the scene is activated, so no objects exist yet after
    // this.
    Scenes::add("Star", [] { GameObject::create("star")->addComponent<Marker>(); });
    Scenes::add("Loading", [] { GameObject::create("loading")->addComponent<Marker>(); });
    Scenes::add("Game_0", [] {
      auto* root = GameObject::create("game");
      root->addComponent<Marker>();
      for (int i = 0; i < 3; ++i) GameObject::create("room", root)->addComponent<Registered>();
    });
  }
  ~ScenesTest() override { Registered::all().clear(); }
  // Returns the entries so far and leaves the log empty, so each check sees just what happened
  // since the last one.
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  Runtime rt;
  ProbeLog probes{log};
};

TEST_F(ScenesTest, LoadSwitchesAtTheEndOfTheFrameAndStartsInTheNext) {
  Scenes::load("Star");
  // Still the old, empty name: load() has changed nothing until a step runs.
  EXPECT_EQ(Scenes::activeName(), "");
  rt.step(kFrame);
  EXPECT_EQ(Scenes::activeName(), "Star");
  EXPECT_EQ(take(), std::vector<std::string>{"star.created"});
  rt.step(kFrame);
  EXPECT_EQ(take(), std::vector<std::string>{"star.started"});

  Scenes::load("Loading");
  rt.step(kFrame);
  // The old scene is torn down before the new one is built, so their objects do not exist side by
  // side.
  EXPECT_EQ(take(), (std::vector<std::string>{"star.destroyed", "loading.created"}));
  EXPECT_EQ(GameObject::findGlobal("star"), nullptr);
  EXPECT_NE(GameObject::findGlobal("loading"), nullptr);
}

TEST_F(ScenesTest, ObjectsMadeAtRunTimeBelongToTheActiveSceneAndGoWithIt) {
  Scenes::load("Star");
  rt.step(kFrame);
  Handle<GameObject> made = GameObject::create("made");
  EXPECT_EQ(made->sceneName(), "Star");
  Scenes::load("Loading");
  rt.step(kFrame);
  EXPECT_FALSE(made.alive());
}

TEST_F(ScenesTest, AsyncLoadWithHeldActivationKeepsTheOldSceneRunning) {
  Scenes::load("Loading");
  rt.step(kFrame);
  auto* loading = GameObject::findGlobal("loading")->getComponent<Marker>();
  // Discards the "created" entry, so the next take() covers only the time the load is held.
  take();

  auto op = Scenes::loadAsync("Game_0");
  // Must come before the first step, or the scene could switch before the hold is in place.
  op->setAllowActivation(false);
  EXPECT_FALSE(op->isDone());
  for (int i = 0; i < 10; ++i) rt.step(kFrame);
  // While held, progress stops at 0.9 and isDone() stays false, so code that waits for 1 would
  // wait until activation is allowed.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Scenes::activeName(), "Loading");
  EXPECT_EQ(GameObject::findGlobal("game"), nullptr);  // not built while held
  EXPECT_EQ(loading->updates, 10);
  EXPECT_EQ(take(), std::vector<std::string>{"loading.started"});

  bool completed = false;
  op->completed.connect([&] { completed = true; });
  op->setAllowActivation(true);
  EXPECT_EQ(Scenes::activeName(), "Loading");  // switches in the next frame's activation phase
  // The switch destroys the old scene, so the loading pointer must not be used after this step.
  rt.step(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(Scenes::activeName(), "Game_0");
  // Built in phase 1, so the new scene starts in the same frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"loading.destroyed", "game.created", "game.started"}));
}

TEST_F(ScenesTest, KeptRootsLastAcrossLoads) {
  auto* manager = GameObject::create("GameManager");
  auto* m = manager->addComponent<Marker>();
  GameObject::create("child", manager);
  Scenes::keepAcrossLoads(manager);
  Scenes::load("Star");
  rt.step(kFrame);
  Scenes::load("Game_0");
  rt.step(kFrame);
  // The same scene a second time: a kept root must also last through a reload of the active scene.
  Scenes::load("Game_0");
  rt.step(kFrame);
  EXPECT_EQ(GameObject::findGlobal("GameManager"), manager);
  EXPECT_NE(manager->find("child"), nullptr);
  EXPECT_EQ(m->updates, 3);  // every frame: never torn down
  for (auto& e : take()) EXPECT_NE(e, "GameManager.destroyed");
}

TEST_F(ScenesTest, OnlyRootsCanBeKept) {
  auto* root = GameObject::create("root");
  auto* child = GameObject::create("child", root);
  Log::Capture cap;
  Scenes::keepAcrossLoads(child);
  EXPECT_TRUE(cap.contains(LogLevel::Error, "'child' is not a root object"));
  Handle<GameObject> h = child;
  // The refusal leaves the child an ordinary object of its scene, so the next load destroys it
  // along with its root.
  Scenes::load("Star");
  rt.step(kFrame);
  EXPECT_FALSE(h.alive());
}

TEST_F(ScenesTest, LoadingTheSameSceneTwiceRebuildsItWithoutDuplicates) {
  Scenes::load("Game_0");
  rt.step(kFrame);
  EXPECT_EQ(Registered::all().size(), 3u);
  Handle<GameObject> first = GameObject::findGlobal("game");
  Scenes::load("Game_0");
  // The three old rooms are dead before the builder runs, so the first new room prunes them and
  // the list ends at 3. Building before teardown would leave 6.
  rt.step(kFrame);
  EXPECT_FALSE(first.alive());
  EXPECT_EQ(Registered::all().size(), 3u);
  for (auto& h : Registered::all()) EXPECT_TRUE(h.alive());
  EXPECT_EQ(GameObject::findGlobal("game")->childCount(), 3);
  // One root and three rooms; a higher count would mean that objects of the first load were left
  // behind.
  EXPECT_EQ(rt.objectCount(), 4u);
}

TEST_F(ScenesTest, UnknownSceneIsALoggedErrorAndChangesNothing) {
  Scenes::load("Star");
  rt.step(kFrame);
  Log::Capture cap;
  Scenes::load("Nowhere");
  // Even for an unknown name the caller gets an operation that can be queried. It is not done, so
  // waiting on isDone() alone is no way to detect the error.
  auto op = Scenes::loadAsync("Nowhere");
  rt.step(kFrame);
  EXPECT_EQ(cap.count(LogLevel::Error), 2u);
  EXPECT_TRUE(cap.contains("Nowhere"));
  EXPECT_EQ(Scenes::activeName(), "Star");
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::findGlobal("star"), nullptr);
}

// Focus and quit reach every active, enabled component; the runner sends focus(false) then quit().
class Listener : public Component {
 public:
  std::vector<std::string> got;

 protected:
  void onFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
  void onQuit() override { got.push_back("quit"); }
};

TEST_F(ScenesTest, FocusAndQuitReachActiveEnabledListenersOnly) {
  auto* a = GameObject::create("a")->addComponent<Listener>();
  auto* hidden = GameObject::create("hidden");
  auto* b = hidden->addComponent<Listener>();
  // Two different ways to be left out: b sits on an inactive object, while c is itself disabled on
  // an active one.
  hidden->setActive(false);
  auto* c = GameObject::create("c")->addComponent<Listener>();
  c->setEnabled(false);
  std::vector<std::string> signal;
  // The runtime's own signals fire whatever state the components are in, so code without a
  // component can listen too.
  rt.focusChanged.connect([&](bool f) { signal.push_back(f ? "focus" : "blur"); });
  rt.quitting.connect([&] { signal.push_back("quit"); });
  rt.focus(false);
  rt.quit();
  EXPECT_EQ(a->got, (std::vector<std::string>{"blur", "quit"}));
  EXPECT_TRUE(b->got.empty());
  EXPECT_TRUE(c->got.empty());
  EXPECT_EQ(signal, (std::vector<std::string>{"blur", "quit"}));
  // quit() returns to its caller and leaves a request to be read here; the runtime object itself
  // goes on existing.
  EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
