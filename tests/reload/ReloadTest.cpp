// Loading the game scene again, as a chapter change and a start-over do, and starting a second game in the same
// process: each load must leave the process as the first one did, with nothing of the earlier academy kept alive.
// Its own test program, because it counts every heap allocation the process makes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierScene.h"
#include "bridge/RecordingHost.h"
#include "core/startup/GameManager.h"
#include "core/startup/GameScenes.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Trace.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/values/DateTime.h"
#include "engine/values/Random.h"
#include "hud/HudScene.h"
#include "screens/ScreensScene.h"
#include "tests/support/AllRoomsSave.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr int Soldiers = 40;
constexpr double Frame = 1.0 / 60;

// What one loaded game holds and spends, a few seconds into it.
struct Footprint {
  engine::Runtime::Footprint kernel;
  std::size_t objects = 0;    // in the runtime
  int soldiers = 0;           // alive on the map
  long long allocations = 0;  // over the counted frames
  bool operator==(const Footprint&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Footprint& f) {
  return os << "{kernel objects " << f.kernel.objects << ", slabs " << f.kernel.slabs << ", runtime objects "
            << f.objects << ", soldiers " << f.soldiers << ", allocations " << f.allocations << "}";
}

class Reload : public ::testing::Test {
 protected:
  Reload() {
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    engine::Trace::setEnabled(false);
    AllRoomsSave::Options options;
    options.soldiers = Soldiers;
    AllRoomsSave::Write(engine::Prefs::useMemory(), options);
    saved = engine::Prefs::current().entries();
  }
  ~Reload() override {
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
    engine::Trace::setEnabled(true);
  }

  // Every game starts from the same saved store, seed and date, so that two loads that free what came before
  // them make and spend exactly the same.
  void SameStart() {
    engine::Prefs::install(std::make_unique<engine::MemoryPrefs>(saved));
    engine::Random::shared().setSeed(engine::Random::DefaultSeed);
    engine::Random::presentation().setSeed(engine::Random::DefaultSeed);
    engine::Clock::set(engine::DateTime::fromParts(2025, 3, 1, 9, 0, 0));
  }

  // A new runtime on which the game is registered and started as the runner does it.
  void StartGame() {
    runtime.emplace();
    SameStart();
    AcademyScene::Register();
    SoldierScene::Register();
    HudScene::Register();
    ScreensScene::Register();
    GameScenes::Register({.isSkipGuide = true});
    engine::Scenes::load("Star");
    ASSERT_TRUE(runtime->runUntil(20, Running, Frame));
  }

  // The game scene again, through the loading screen, in the running game.
  void LoadGameSceneAgain() {
    ASSERT_NE(GameManager::Instance, nullptr);
    SameStart();
    GameManager::Instance->LoadScene(SceneName::Game_0);
    runtime->step(Frame);  // the loading screen replaces the game scene
    ASSERT_FALSE(Running());
    ASSERT_TRUE(runtime->runUntil(20, Running, Frame));
  }

  static bool Running() { return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance; }

  Footprint Measure() {
    for (int f = 0; f < 300; ++f) runtime->step(Frame);
    Footprint out;
    const long long before = allocation_count::count;
    for (int f = 0; f < 120; ++f) runtime->step(Frame);
    out.allocations = allocation_count::count - before;
    out.kernel = engine::Runtime::footprint();
    out.objects = runtime->objectCount();
    for (const auto& s : SoldierManager::SoldierList) out.soldiers += s.alive() ? 1 : 0;
    return out;
  }

  engine::Prefs::Entries saved;
  std::optional<engine::Runtime> runtime;
  RecordingHost host;
};

TEST_F(Reload, TheGameSceneLoadedAgainHoldsAndSpendsWhatTheFirstLoadDid) {
  StartGame();
  const Footprint first = Measure();
  EXPECT_GE(first.soldiers, Soldiers);
  for (int load = 2; load <= 4; ++load) {
    LoadGameSceneAgain();
    EXPECT_EQ(Measure(), first) << "load " << load;
  }
}

TEST_F(Reload, ASecondGameInTheProcessHoldsAndSpendsWhatTheFirstDid) {
  std::vector<Footprint> games;
  for (int game = 1; game <= 4; ++game) {
    StartGame();
    games.push_back(Measure());
    ChangeNotify::Reset();
  }
  for (int game = 2; game <= 4; ++game) EXPECT_EQ(games[std::size_t(game - 1)], games[0]) << "game " << game;
}

}  // namespace
