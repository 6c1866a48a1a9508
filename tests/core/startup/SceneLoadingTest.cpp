/*
 * Follows the loading screen from the first scene to the game scene: the scenes passed, the bar's
 * values and timing, the quest checks, what the store keeps when the tutorial starts over, and
 * what halts a load. Most tests register the scenes, load "Star" and run until a condition holds,
 * watching SceneLoading::Instance, the store and the calls counted by host. The store, the asset
 * root and the asset checks are shared state that the load reads, so they are set up before "Star"
 * is loaded.
 */
#include "core/startup/SceneLoading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bridge/AdjustTokens.h"
#include "bridge/NativeBridge.h"
#include "core/startup/AssetChecks.h"
#include "core/startup/GameManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/CopyForTest.h"

namespace {

class SceneLoadingTest : public CoreFixture {};

TEST_F(SceneLoadingTest, StartGoesThroughLoadingToTheGameSceneWithTheChapterLoaded) {
  std::vector<std::string> scenes;
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  ASSERT_TRUE(runtime->runUntil(10, [&] {
    const auto& now = engine::Scenes::activeName();
    // A scene is noted only when its name differs from the last one noted, so the many frames
    // spent in one scene give one entry.
    if (!now.empty() && (scenes.empty() || scenes.back() != now)) scenes.push_back(now);
    return engine::Scenes::activeName() == "Game_0";
  }));
  EXPECT_EQ((std::vector<std::string>{"Star", "Loading", "Game_0"}), scenes);
  ASSERT_NE(DatasManager::Instance, nullptr);
  EXPECT_NE(DatasManager::Instance->BeanEntity(), nullptr);
  EXPECT_EQ(GameManager::CurrentScene, "Game_0");
  // The lasting root survives both loads.
  EXPECT_NE(engine::GameObject::findGlobal("GameManager"), nullptr);
  EXPECT_EQ(host.count("Event_Login"), 2u);
  EXPECT_EQ(host.count("RequestConfig"), 1u);
}

TEST_F(SceneLoadingTest, BarStepsByHundredthsThenFullAndCompletesHalfASecondLater) {
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  // Stops as soon as the loading screen exists, so that the listener below is added before the bar
  // moves. A listener added later would miss values and the count of 100 would fall short.
  ASSERT_TRUE(runtime->runUntil(1, [] { return SceneLoading::Instance != nullptr; }));
  std::vector<float> values;
  double fullAt = -1;
  SceneLoading::Instance->Progress->onValueChanged.addListener([&](float v) {
    values.push_back(v);
    if (v == 1 && fullAt < 0) fullAt = engine::Time::unscaledTime();
  });
  double completeAt = -1;
  ASSERT_TRUE(runtime->runUntil(10, [&] {
    // The second login event marks the end of the load, so the time is taken when the count first
    // reaches 2.
    if (completeAt < 0 && host.count("Event_Login") == 2) completeAt = engine::Time::unscaledTime();
    return engine::Scenes::activeName() == "Game_0";
  }));
  ASSERT_EQ(values.size(), 100u);  // 0.01 .. 0.99, then 1
  for (int i = 0; i < 99; ++i) EXPECT_FLOAT_EQ(values[i], float(i + 1) / 100) << i;
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_GE(completeAt - fullAt, 0.5 - 1e-9);
  // The wait is counted in whole frames, so completion may come up to one frame of 1/60 s after
  // the half second. The 1e-9 absorbs rounding.
  EXPECT_LT(completeAt - fullAt, 0.5 + 1.0 / 60 + 1e-9);
}

TEST_F(SceneLoadingTest, TwelveMainTaskChecksFallOnTicksFortyFiveToFiftySix) {
  std::vector<std::pair<MainTaskType, float>> checks;
  DatasManager::SetMainTaskChecker([&](MainTaskType t) {
    // The first tick's load checks the quest too; the loading bar's own checks come once it moves.
    if (SceneLoading::Instance && SceneLoading::Instance->Progress->value() > 0)
      checks.emplace_back(t, SceneLoading::Instance->Progress->value());
  });
  ASSERT_TRUE(StartGame());
  // The checker refers to the local vector, so it must be removed before the test ends.
  DatasManager::SetMainTaskChecker(nullptr);
  ASSERT_EQ(checks.size(), 12u);
  EXPECT_EQ(checks.front().first, MainTaskType::Min);
  EXPECT_EQ(checks.back().first, MainTaskType::AdvancedModelLvUp);
  // Check i falls at (45 + i) / 100: the first at 0.45, the last, with i = 11, at 0.56.
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(checks[i].second, float(45 + i) / 100) << i;
}

TEST_F(SceneLoadingTest, StoreIsEmptiedUntilTheFirstGuideStepIsDone) {
  struct Case {
    bool guideDone;
    bool junkKept;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.guideDone);
    prefs = &engine::Prefs::useMemory();
    prefs->setString("Junk", "x");
    prefs->setInt("PLAYERCURRENTSCENE", 1);
    // Without this entry the first guide step counts as not done, and "Junk" goes with the rest of
    // the store. With it set to 1 the store is kept.
    if (c.guideDone) prefs->setInt("Guide1", 1);
    NewProcess();
    GameScenes::Register({.isSkipGuide = false});
    engine::Scenes::load("Star");
    ASSERT_TRUE(runtime->runUntil(10, [] { return engine::Scenes::activeName() == "Game_0"; }));
    EXPECT_EQ(prefs->hasKey("Junk"), c.junkKept);
    // New default records are written either way.
    EXPECT_TRUE(prefs->hasKey("BeanPlayerInfo"));
  }
}

// The tutorial starts over from a clean game, but what was bought, earned through adverts, set, or reported once
// per device survives, in the store and on its disk.
TEST_F(SceneLoadingTest, StartingOverKeepsPurchasesLifetimeValuesSettingsAndAttributionFlags) {
  // The bridge reads the tokens from the assets when it is created.
  const std::string token = "tk0001";
  const auto assets = CopyForTest(std::filesystem::path(ACADEMY_TEST_FIXTURES) / "data", "startover");
  std::filesystem::create_directories(assets / "bridge");
  // The raw string is closed and reopened around the token to put its value into the JSON. The
  // temporary stream closes at the end of the statement, so the file is complete before the bridge
  // reads it.
  std::ofstream(assets / "bridge" / "AdjustTokens.json") << R"({"Adjust_2_watch_video_ad": ")" << token << R"("})";
  engine::Resources::setRoot(assets);
  prefs = &engine::Prefs::useMemory();
  prefs->setString("BeanShop", R"([{"ShopGroup":10,"IsBuy":true}])");
  prefs->setString("BeanSystemInfo", R"({"Language":22,"IsOpenMusic":false,"IsOpenSound":true,"IsRestore":true})");
  prefs->setString("LtvScore", "12.5");
  prefs->setString("LtvIap", "4.99");
  // The token itself is the store's key here, so the start-over has to learn from the loaded
  // tokens which entries of this kind to keep.
  prefs->setInt(token, 1);
  prefs->setString("BeanChapter1", R"({"1":{"ChapterPlayerGolds":987654.0}})");
  prefs->setString("SoldierState", "[]");
  // Zero means the first guide step is not done, which is what makes the game start over.
  prefs->setInt("Guide1", 0);
  // Commits the old game first, so that the checks on saved() at the end show what the start-over
  // left on disk.
  prefs->save();
  NewProcess();
  GameScenes::Register({.isSkipGuide = false});
  engine::Scenes::load("Star");
  ASSERT_TRUE(runtime->runUntil(10, [] { return engine::Scenes::activeName() == "Game_0"; }));
  // The tokens are held statically, so they are cleared before another test can see them.
  AdjustTokens::Clear();

  auto* shop = DatasManager::GetUserData<BeanShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->GetShopPackageIsBuy(10));
  auto* system = DatasManager::GetUserData<BeanSystemInfo>();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Language(), 22);
  EXPECT_TRUE(system->IsOpenSound());
  EXPECT_DOUBLE_EQ(NativeBridge::LtvScore(), 12.5);
  EXPECT_EQ(prefs->getString("LtvIap"), "4.99");
  // The key still has to hold 1, or an event reported once per device would count as not yet
  // reported.
  EXPECT_EQ(prefs->getInt(token, 0), 1);
  // The game itself starts over.
  EXPECT_NE(DatasManager::PlayerGold(), 987654.0);
  EXPECT_FALSE(prefs->hasKey("SoldierState"));
  // The load's commit keeps them on disk too.
  for (const char* key : {"BeanShop", "BeanSystemInfo", "LtvScore", "LtvIap"})
    EXPECT_TRUE(prefs->saved().count(key)) << key;
  EXPECT_TRUE(prefs->saved().count(token));
}

// A broken asset stops the start before the store is touched: no start-over, no new record.
TEST_F(SceneLoadingTest, ABrokenAssetStopsTheStartBeforeTheStoreIsTouched) {
  // Works on a copy, so that breaking the language file leaves the shared fixture whole for other
  // tests.
  const auto assets = CopyForTest(std::filesystem::path(ACADEMY_TEST_FIXTURES) / "data", "brokenlang");
  std::ofstream(assets / "lang" / "Language.json") << "[{\"Key\": ";
  engine::Resources::setRoot(assets);
  prefs = &engine::Prefs::useMemory();
  prefs->setString("BeanChapter1", R"({"1":{"ChapterPlayerGolds":987654.0}})");
  prefs->setInt("PLAYERFIRSTENTER", 1);
  prefs->save();
  // A snapshot of the committed store; after the failed start it must be equal, with nothing
  // removed and no default record added.
  const auto saved = prefs->saved();
  NewProcess();
  engine::Log::Capture log;
  GameScenes::Register({.isSkipGuide = false});
  engine::Scenes::load("Star");
  // Runs the full three seconds, time enough for a start that wrongly went on to reach the game
  // scene.
  runtime->runUntil(3, [] { return false; });
  ASSERT_NE(SceneLoading::Instance, nullptr);
  EXPECT_NE(SceneLoading::Instance->Failure().find("lang/Language"), std::string::npos)
      << SceneLoading::Instance->Failure();
  EXPECT_EQ(engine::Scenes::activeName(), "Loading");
  EXPECT_EQ(prefs->saved(), saved);
  // Also compares the value in memory, since a change that was not yet committed would not show in
  // saved().
  EXPECT_EQ(prefs->getString("BeanChapter1"), R"({"1":{"ChapterPlayerGolds":987654.0}})");
}

// A layer that adds its check again (a second registration) replaces it: the loading screen runs it once, in the
// place it was first given.
TEST_F(SceneLoadingTest, ACheckAddedAgainUnderItsNameRunsOnceInItsFirstPlace) {
  std::vector<std::string> ran;
  AssetChecks::Add("trees", [&] { ran.push_back("trees, first"); });
  AssetChecks::Add("layout", [&] { ran.push_back("layout"); });
  AssetChecks::Add("trees", [&] { ran.push_back("trees, again"); });
  ASSERT_TRUE(StartGame());
  // The second "trees" takes over the slot of the first, so it still runs before "layout" and the
  // replaced function does not run at all.
  EXPECT_EQ(ran, (std::vector<std::string>{"trees, again", "layout"}));
}

TEST_F(SceneLoadingTest, MissingTableStopsTheBarAtZeroAndNeverActivatesTheGame) {
  engine::Resources::setRoot(std::filesystem::path(::testing::TempDir()) / "no-such-assets");
  engine::Log::Capture log;
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  runtime->runUntil(5, [] { return false; });
  EXPECT_EQ(engine::Scenes::activeName(), "Loading");
  ASSERT_NE(SceneLoading::Instance, nullptr);
  EXPECT_NE(SceneLoading::Instance->Failure().find("not found"), std::string::npos);
  // The tables are loaded before the bar's first step, so a missing one leaves it at zero.
  EXPECT_EQ(SceneLoading::Instance->Progress->value(), 0.0f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Loading failed: " + SceneLoading::Instance->Failure()));
  // No login event is sent for a load that fails.
  EXPECT_EQ(host.count("Event_Login"), 0u);
}

TEST_F(SceneLoadingTest, TipsRotateEveryOnePointEightSecondsWhileLoading) {
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  // Waits for the tips coroutine too, so that the times below are counted from about its start.
  ASSERT_TRUE(runtime->runUntil(1, [] { return SceneLoading::Instance && SceneLoading::Instance->ShowTipsCoroutine; }));
  auto* tips = SceneLoading::Instance->Tips.get();
  EXPECT_TRUE(tips->gameObject()->activeSelf());
  // No text service installed: a key shows as itself.
  EXPECT_EQ(tips->text, "Tips：key_150");
  runtime->runUntil(1.7, [] { return false; });
  EXPECT_EQ(tips->text, "Tips：key_150");
  // 1.7 + 0.15 = 1.85 s is past the first change at 1.8 s and well short of the second at 3.6 s.
  runtime->runUntil(0.15, [] { return false; });
  EXPECT_EQ(tips->text, "Tips：key_151");
}

}  // namespace
