// A fresh game process for the core tests: runtime, empty memory store, the small fixture tables, a recording host,
// a fixed clock and the three scenes registered, with recording fakes of the HUD and the guide.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/RecordingHost.h"
#include "core/services/GuideServices.h"
#include "core/services/HudServices.h"
#include "core/startup/GameScenes.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Trace.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"

struct FakeMenuPanel : IMenuPanel {
  bool exists = true;
  std::vector<std::string> open;
  bool Exists() const override { return exists; }
  void AddOpenWindow(std::string_view w) override {
    if (std::find(open.begin(), open.end(), w) == open.end()) open.emplace_back(w);
  }
  void RemoveCloseWindow(std::string_view w) override { std::erase(open, std::string(w)); }
  bool IsOpenWindowEmpty() const override { return open.empty(); }
};

struct FakeIconManager : IMenuIconManager {
  std::vector<std::string> calls;
  bool Exists() const override { return true; }
  void HideSettingButton() override { calls.push_back("hide"); }
  void ShowSettingButton() override { calls.push_back("show"); }
};

struct FakeGuide : IGuide {
  std::vector<GuideStep> asked;
  void DoStartGuide(GuideStep step) override { asked.push_back(step); }
};

struct RecordingEffects : ISoundService {
  std::vector<std::string> played;
  void PlayEffect(std::string_view clip, bool) override { played.emplace_back(clip); }
};

class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() : prefs(&engine::Prefs::useMemory()) {
    runtime.emplace();
    engine::Resources::setRoot(std::filesystem::path(ACADEMY_TEST_FIXTURES) / "data");
    engine::Clock::set(engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9));
    ChangeNotify::Reset();
    engine::Trace::clear();
    GameServices::InstallSound(&effects);
    GameScenes::ClearExtensions();
  }
  ~CoreFixture() override {
    HudServices::InstallMenuPanel(nullptr);
    HudServices::InstallMenuIconManager(nullptr);
    GuideServices::Install(nullptr);
    GameServices::InstallSound(nullptr);
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
  }

  // From the first frame to the running game scene; false when it did not get there in 10 s.
  bool StartGame(StartSettings settings = {.isSkipGuide = true}) {
    GameScenes::Register(settings);
    engine::Scenes::load("Star");
    bool started = runtime->runUntil(10, [] { return engine::Scenes::activeName() == "Game_0"; });
    // The lasting root's sound manager took the sound service when it was made; the tests listen in its place.
    GameServices::InstallSound(&effects);
    return started;
  }

  // A new process: the old runtime goes, a fresh one comes; the store is the caller's.
  void NewProcess() {
    runtime.reset();
    runtime.emplace();
  }

  std::optional<engine::Runtime> runtime;
  engine::MemoryPrefs* prefs;
  RecordingHost host;
  RecordingEffects effects;
};
