// The real game for window and HUD tests. Each test is a fresh process: a runtime, an empty memory store, the
// shipped assets, a fixed clock and every registered window's static state reset. Boot() starts the game on the
// scene parts the test names; NewProcess() ends the process and makes the next one on what the store saved.
// Nodes are found by a window's path constants, tapped through the input, their texts read, and simulated time
// run. Header-only: it needs the libraries of the test that includes it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "academy/staff/TeacherMgr.h"
#include "bridge/RecordingHost.h"
#include "core/startup/GameScenes.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"
#include "kit/WindowKit.h"

class GameHarness : public ::testing::Test {
 protected:
  GameHarness() : prefs(&engine::Prefs::useMemory()) {
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    engine::Clock::set(engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9));
    ResetProcessStatics();
  }
  ~GameHarness() override { EndProcess(); }

  // Registers the scene parts, then loads the first scene and runs until "Game_0" is active and `ready` holds
  // (20 simulated seconds at most), and one frame more. True when it got there.
  bool Boot(const std::function<void()>& registerParts, const std::function<bool()>& ready, bool skipGuide = true) {
    registerParts();
    GameScenes::Register({.isSkipGuide = skipGuide});
    engine::Scenes::load("Star");
    const bool ok = runtime->runUntil(20, [&] { return engine::Scenes::activeName() == "Game_0" && ready(); });
    runtime->step(1.0 / 60);
    return ok;
  }

  // Ends this process and makes the next one on what the store saved; Boot() starts its game.
  void NewProcess() {
    auto saved = prefs->saved();
    EndProcess();
    runtime.emplace();
    auto store = std::make_unique<engine::MemoryPrefs>(std::move(saved));
    prefs = store.get();
    engine::Prefs::install(std::move(store));
  }

  // What a process ends with: the fixture's services (uninstalled first), the runtime, the lasting tables, then
  // the fixture's own tables. A fixture whose members hear the game calls it in its own destructor.
  void EndProcess() {
    for (auto& f : beforeTeardown_) f();
    runtime.reset();
    ResetProcessStatics();
    for (auto& f : afterTeardown_) f();
  }
  // Steps of every end of a process: before the runtime goes (uninstalling a fake service) or after it.
  void BeforeTeardown(std::function<void()> f) { beforeTeardown_.push_back(std::move(f)); }
  void AfterTeardown(std::function<void()> f) { afterTeardown_.push_back(std::move(f)); }

  // A node by its path under the canvas ("WindowLists/OfficeWindow/Panel/...", "MenuPanel/...").
  static engine::GameObject* UiNode(std::string_view path) {
    auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
    return ui ? ui->find("Canvas/" + std::string(path)) : nullptr;
  }
  // A node of a window by the window's name and a path constant of its table.
  static engine::GameObject* WindowNode(std::string_view window, std::string_view path) {
    return UiNode("WindowLists/" + std::string(window) + (path.empty() ? "" : "/" + std::string(path)));
  }
  // The text on a node, or a message naming what is missing.
  static std::string TextAt(engine::GameObject* node, std::string_view path) {
    auto* t = node ? node->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + std::string(path) + ">";
  }
  // A tap through the input on a shown node, then one frame.
  void TapNode(engine::GameObject* node, std::string_view path) {
    ASSERT_NE(node, nullptr) << path;
    ASSERT_TRUE(node->activeInHierarchy()) << path;
    engine::Input::tap(node);
    runtime->step(1.0 / 60);
  }
  // Runs the game for `seconds` of simulated time.
  void Run(double seconds) {
    runtime->runUntil(seconds, [] { return false; });
  }

  std::optional<engine::Runtime> runtime;
  engine::MemoryPrefs* prefs;
  RecordingHost host;

 private:
  static void ResetProcessStatics() {
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
    WindowKit::ResetStatics();
    TeacherMgr::TeacherGroups.clear();
  }

  std::vector<std::function<void()>> beforeTeardown_, afterTeardown_;
};
