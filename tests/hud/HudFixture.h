// The real game up to its running game scene, with the academy and the HUD, on the shipped content and a memory
// store; windows that other issues bring stand in as probes that record how they were opened.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "bridge/RecordingHost.h"
#include "core/startup/GameScenes.h"
#include "core/windows/BaseWindow.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/ui/Ui.h"
#include "hud/HudScene.h"
#include "hud/MenuPanel.h"

// A window of another issue: it records every opening with its arguments.
class ProbeWindow : public BaseWindow<ProbeWindow> {
 public:
  std::vector<WindowArgs> opened;

 protected:
  void OnShowSetData(const WindowArgs& args) override { opened.push_back(args); }
  void OnDataModifyNotify(ChangeNotifys) override {}
};

class HudFixture : public ::testing::Test {
 protected:
  HudFixture() : prefs(&engine::Prefs::useMemory()) {
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    engine::Clock::set(engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9));
    ChangeNotify::Reset();
    GameScenes::ClearExtensions();
  }
  ~HudFixture() override {
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
    MenuPanel::OpenWindow().clear();
    MenuPanel::SignInAutoOpen = nullptr;
  }

  // Probe windows under these names, placed before the game starts.
  void Probes(std::vector<std::string> names) { probes = std::move(names); }

  // From the first frame to the running game scene with its HUD started.
  bool StartGame(bool skipGuide = true) {
    for (const auto& name : probes)
      GameScenes::AddWindow([name](engine::GameObject& lists) {
        auto* obj = engine::RectTransform::create(name, &lists)->gameObject();
        engine::RectTransform::create("Panel", obj);
        obj->addComponent<ProbeWindow>();
      });
    AcademyScene::Register();
    HudScene::Register();
    GameScenes::Register({.isSkipGuide = skipGuide});
    engine::Scenes::load("Star");
    bool ok = runtime->runUntil(20, [] { return engine::Scenes::activeName() == "Game_0" && MenuPanel::Instance; });
    runtime->step(1.0 / 60);
    return ok;
  }

  // A new process on what the store saved.
  void Restart() {
    auto saved = prefs->saved();
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
    MenuPanel::OpenWindow().clear();
    runtime.emplace();
    auto store = std::make_unique<engine::MemoryPrefs>(std::move(saved));
    prefs = store.get();
    engine::Prefs::install(std::move(store));
  }

  ProbeWindow* Probe(const std::string& name) const {
    auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
    auto* obj = ui ? ui->find("Canvas/WindowLists/" + name) : nullptr;
    return obj ? obj->getComponent<ProbeWindow>() : nullptr;
  }
  static engine::GameObject* Hud(const std::string& path) {
    auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
    return ui ? ui->find("Canvas/MenuPanel/" + path) : nullptr;
  }
  void Run(double seconds) {
    runtime->runUntil(seconds, [] { return false; });
  }

  std::optional<engine::Runtime> runtime;
  engine::MemoryPrefs* prefs;
  RecordingHost host;
  std::vector<std::string> probes;
};
