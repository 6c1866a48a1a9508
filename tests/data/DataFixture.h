// A fresh game process for the data tests: runtime, empty memory store, the small fixture tables, a recording host,
// a fixed clock at 2024-03-07 18:05:09 and recording fakes of the later layers' services.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/AdjustTokens.h"
#include "bridge/RecordingHost.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/values/DateTime.h"
#include "tests/support/CopyForTest.h"

struct RecordingSound : ISoundService {
  std::vector<std::string> played;
  void PlayEffect(std::string_view clip, bool) override { played.emplace_back(clip); }
};

struct RecordingFlyIcons : IFlyIconService {
  std::vector<std::pair<IconType, std::int64_t>> flown;
  void FlyIcon(IconType type, std::int64_t amount) override { flown.emplace_back(type, amount); }
};

inline engine::DateTime FixtureNow() { return engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9); }

inline std::filesystem::path FixtureData() { return std::filesystem::path(ACADEMY_TEST_FIXTURES) / "data"; }

class DataFixture : public ::testing::Test {
 protected:
  DataFixture() : prefs(&engine::Prefs::useMemory()) {
    engine::Resources::setRoot(FixtureData());
    engine::Clock::set(FixtureNow());
    AdjustTokens::Clear();
    ChangeNotify::Reset();
    GameServices::InstallSound(&sound);
    GameServices::InstallFlyIcons(&flyIcons);
  }
  ~DataFixture() override {
    GameServices::InstallSound(nullptr);
    GameServices::InstallFlyIcons(nullptr);
    ChangeNotify::Reset();
  }

  // A copy of the fixture tables that a test may break; the resources read from it from now on.
  std::filesystem::path UseFixtureCopy() {
    auto dir = CopyForTest(FixtureData(), "data");
    engine::Resources::setRoot(dir);
    return dir;
  }

  // The process restarts: a new store holding what the old one saved.
  void Restart() { prefs = static_cast<engine::MemoryPrefs*>(&InstallSaved(prefs->saved())); }
  static engine::Prefs& InstallSaved(engine::Prefs::Entries saved) {
    auto store = std::make_unique<engine::MemoryPrefs>(std::move(saved));
    engine::Prefs& ref = *store;
    engine::Prefs::install(std::move(store));
    return ref;
  }

  std::string Text(const std::string& key) const { return prefs->getString(key); }

  engine::Runtime runtime;
  engine::MemoryPrefs* prefs;
  RecordingHost host;
  RecordingSound sound;
  RecordingFlyIcons flyIcons;
};
