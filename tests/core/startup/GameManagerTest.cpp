/*
 * Checks what the lasting game manager does during play: timed saves, saves on focus loss, retries
 * while the store is locked, and the frame rate and error lines passed to the debug window. Most
 * tests call StartGame to reach the game scene, then move the runtime on and compare the store or
 * the captured log. The store behind prefs is shared with the game, so several tests clear its
 * record of writes after start-up to see only later ones. Fake windows are installed in
 * HudServices by plain pointer and live on the test's stack.
 */
#include "core/startup/GameManager.h"

#include <gtest/gtest.h>

#include "core/windows/UIManager.h"
#include "data/records/BeanPlayerInfo.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "tests/core/CoreFixture.h"

namespace {

class GameManagerTest : public CoreFixture {};

TEST_F(GameManagerTest, AutoSaveComesEveryThreeHundredSecondsAfterTheGameSceneStarts) {
  ASSERT_TRUE(StartGame());
  const double started = engine::Time::unscaledTime();
  engine::Log::Capture log;
  prefs->clearWrites();
  // A condition that is never true makes runUntil pass the whole time. With the 301 s below this
  // comes to 600.9 s, just enough for a second save at 600.
  runtime->runUntil(299.9, [] { return false; });
  EXPECT_FALSE(log.contains("<color=green>AutoSavePlayerPrefs</color>"));
  std::vector<double> saves;
  runtime->runUntil(301, [&] {
    // Any new info line is taken for a save: the line count is compared with the saves noted so
    // far. Another info message in this span would be noted too and shift the times checked below.
    if (log.count(engine::LogLevel::Info) > saves.size()) saves.push_back(engine::Time::unscaledTime() - started);
    return false;
  });
  ASSERT_GE(saves.size(), 2u);
  EXPECT_NEAR(saves[0], 300, 1.0 / 30);
  EXPECT_NEAR(saves[1], 600, 1.0 / 30);
  auto keys = prefs->writtenKeys();
  EXPECT_NE(std::find(keys.begin(), keys.end(), "BeanPlayerInfo"), keys.end());
}

TEST_F(GameManagerTest, FocusLossSavesInTheGameSceneAndWritesOfflineTimeOnlyWithTheHud) {
  struct Case {
    bool inGame;
    bool hud;
    bool saved;
    bool offline;
  };
  // The cases cross scene and HUD. Saving the records follows the scene alone, and writing the
  // offline time follows the HUD alone.
  for (Case c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, false, true},
                 Case{false, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.inGame << c.hud);
    // Each case needs an empty store, or the "offlinetime" written by an earlier case would still
    // be found.
    prefs = &engine::Prefs::useMemory();
    NewProcess();
    FakeMenuPanel menu;
    menu.exists = c.hud;
    HudServices::InstallMenuPanel(&menu);
    GameScenes::Register({.isSkipGuide = true});
    engine::Scenes::load("Star");
    // Outside the game scene the run stops as soon as the records are loaded, so there is
    // something that could be saved while "Game_0" is not yet active.
    if (c.inGame)
      ASSERT_TRUE(runtime->runUntil(10, [] { return engine::Scenes::activeName() == "Game_0"; }));
    else
      ASSERT_TRUE(runtime->runUntil(1, [] { return DatasManager::Instance && DatasManager::Instance->BeanEntity(); }));
    prefs->clearWrites();
    engine::Log::Capture log;
    runtime->focus(false);
    auto keys = prefs->writtenKeys();
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "BeanPlayerInfo") != keys.end(), c.saved);
    EXPECT_EQ(prefs->hasKey("offlinetime"), c.offline);
    if (c.offline) {
      // The text is compared exactly, so no runtime step may come between the focus loss and this
      // reading of the clock.
      const std::string ticks = engine::Clock::now().toTickText();
      EXPECT_EQ(prefs->saved().at("offlinetime"), engine::Prefs::Value(ticks));
      EXPECT_TRUE(log.contains("Begin Offline Time:" + ticks));
    }
    // The fake panel dies at the end of this pass of the loop, so its pointer must be taken out
    // first.
    HudServices::InstallMenuPanel(nullptr);
  }
}

TEST_F(GameManagerTest, GainingFocusDoesNothingAndALaterLossWins) {
  FakeMenuPanel menu;
  HudServices::InstallMenuPanel(&menu);
  ASSERT_TRUE(StartGame());
  prefs->clearWrites();
  runtime->focus(true);
  EXPECT_TRUE(prefs->writes().empty());
  runtime->focus(false);
  const auto first = prefs->getString("offlinetime");
  // Lets two seconds pass so that the second loss gives a different tick text from the first.
  runtime->runUntil(2, [] { return false; });
  runtime->focus(false);
  EXPECT_NE(prefs->getString("offlinetime"), first);
  EXPECT_EQ(prefs->getString("offlinetime"), engine::Clock::now().toTickText());
}

TEST_F(GameManagerTest, SecondStartContinuesTheSavedGame) {
  ASSERT_TRUE(StartGame());
  DatasManager::SetPlayerGold(4321);
  runtime->focus(false);
  runtime->quit();
  // Only saved() goes into the new store, so the gold is found again only if the focus loss or the
  // quit committed it. The copy is made before the old store is replaced.
  auto saved = prefs->saved();
  auto store = std::make_unique<engine::MemoryPrefs>(std::move(saved));
  // The raw pointer must be taken before the std::move below, which leaves the unique_ptr empty.
  prefs = store.get();
  engine::Prefs::install(std::move(store));
  NewProcess();
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  ASSERT_TRUE(runtime->runUntil(10, [] { return engine::Scenes::activeName() == "Game_0"; }));
  EXPECT_EQ(DatasManager::PlayerGold(), 4321);
}

// Another process holding the save: play goes on, the save is tried again a few seconds later, and the state in
// memory is what lands once the lock is free.
TEST_F(GameManagerTest, ASaveFoundLockedIsTriedAgainLaterAndLandsOnceTheLockIsFree) {
  ASSERT_TRUE(StartGame());
  DatasManager::SetPlayerGold(4321);
  prefs->setHeldByOther(true);
  engine::Log::Capture log;
  runtime->focus(false);
  EXPECT_TRUE(prefs->saveDeferred());
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
  runtime->runUntil(3 * GameManager::RetrySaveSeconds, [] { return false; });
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u) << "the retries warn no more";
  // Searches the committed text, not the value in memory, so it turns true only once the new gold
  // has landed.
  const auto savedGold = [&] {
    return std::get<std::string>(prefs->saved().at("BeanChapter1")).find("\"ChapterPlayerGolds\":4321.0") !=
           std::string::npos;
  };
  EXPECT_FALSE(savedGold());  // nothing landed while locked
  prefs->setHeldByOther(false);
  const int before = prefs->saveCount();
  // One second more than the retry interval is enough for the next attempt. The save count must
  // then have risen by exactly one.
  ASSERT_TRUE(runtime->runUntil(GameManager::RetrySaveSeconds + 1, [&] { return !prefs->saveDeferred(); }));
  EXPECT_EQ(prefs->saveCount(), before + 1);
  EXPECT_TRUE(savedGold());
}

TEST_F(GameManagerTest, QuitWithTheSaveStillLockedSaysTheLastChangesAreLost) {
  ASSERT_TRUE(StartGame());
  prefs->setHeldByOther(true);
  engine::Log::Capture log;
  runtime->focus(false);
  runtime->quit();
  EXPECT_TRUE(prefs->saveDeferred());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "still in use by another game"));
}

TEST_F(GameManagerTest, FrameRateLineIsSmoothedAndTheDebugLabelRefreshesOnTheSeventhShownFrame) {
  struct FakeDebug : IDebugWindow {
    bool shown = true;
    std::vector<int> setOnFrames;
    bool IsWindowShowed() const override { return shown; }
    void SetFps(const std::string&) override { setOnFrames.push_back(engine::Time::frameCount()); }
    void OnLogMessage(const std::string&) override {}
  } debug;
  HudServices::InstallDebugWindow(&debug);
  ASSERT_TRUE(StartGame());
  // Ten seconds of even frames let the smoothed frame time settle at 1/60 s, which is 16.7 ms.
  for (int i = 0; i < 600; ++i) runtime->step(1.0 / 60);
  EXPECT_EQ(GameManager::FPS, "60 fps (16.7 ms)");
  debug.setOnFrames.clear();
  // Starting the count from zero makes the refresh frames predictable: the seventh step sets the
  // label, then every sixth one after it. Twenty steps cover first to first + 19 and so hold three
  // refreshes.
  GameManager::Instance->Count = 0;
  const int first = engine::Time::frameCount() + 1;
  for (int i = 0; i < 20; ++i) runtime->step(1.0 / 60);
  HudServices::InstallDebugWindow(nullptr);
  EXPECT_EQ((std::vector<int>{first + 6, first + 12, first + 18}), debug.setOnFrames);
}

TEST_F(GameManagerTest, FrameRateLineIsMadeOnlyForAShownDebugWindow) {
  struct FakeDebug : IDebugWindow {
    bool shown = false;
    std::string label;
    bool IsWindowShowed() const override { return shown; }
    void SetFps(const std::string& text) override { label = text; }
    void OnLogMessage(const std::string&) override {}
  } debug;
  HudServices::InstallDebugWindow(&debug);
  ASSERT_TRUE(StartGame());
  // FPS is static and may still hold text from an earlier run, so it is emptied before checking
  // that a hidden window leaves it alone.
  GameManager::FPS.clear();
  for (int i = 0; i < 120; ++i) runtime->step(1.0 / 30);
  EXPECT_EQ(GameManager::FPS, "");
  // The frame time is smoothed even while the window is hidden, so the first line shown is already
  // right.
  EXPECT_NEAR(GameManager::Instance->DeltaTime, 1.0 / 30, 1e-3);
  debug.shown = true;
  GameManager::Instance->Count = 0;
  // Seven steps from a count of zero are just enough to reach the first refresh.
  for (int i = 0; i < 7; ++i) runtime->step(1.0 / 30);
  HudServices::InstallDebugWindow(nullptr);
  EXPECT_EQ(GameManager::FPS, "30 fps (33.3 ms)");
  EXPECT_EQ(debug.label, GameManager::FPS);
}

TEST_F(GameManagerTest, ErrorsLoggedAnywhereReachTheDebugWindowWhileItExists) {
  struct FakeDebug : IDebugWindow {
    std::vector<std::string> lines;
    bool IsWindowShowed() const override { return false; }
    void SetFps(const std::string&) override {}
    void OnLogMessage(const std::string& message) override { lines.push_back(message); }
  } debug;
  ASSERT_TRUE(StartGame());
  engine::Log::error("before the window");
  HudServices::InstallDebugWindow(&debug);
  engine::Log::info("a plain line");
  engine::Log::warning("a warning");
  engine::Log::error("the store is gone");
  HudServices::InstallDebugWindow(nullptr);
  engine::Log::error("after the window");
  // Only the error logged while the window was installed arrives, with "Error: " in front. Earlier
  // errors are not kept and delivered later.
  EXPECT_EQ(debug.lines, std::vector<std::string>{"Error: the store is gone"});
}

}  // namespace
