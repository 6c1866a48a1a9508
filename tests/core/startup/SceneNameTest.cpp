/*
 * Checks how a chapter number is turned into the scene it plays in, with a table written for the
 * test and with the shipped one. A chapter without a usable game scene falls back to "Game_0" and
 * logs a warning.
 */
#include "core/startup/SceneName.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/startup/GameScenes.h"
#include "engine/kernel/Log.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/CopyForTest.h"

namespace {

class SceneNameTest : public CoreFixture {};

// A chapter plays in the scene its row names, never in the scene at its number's position in the scene list.
TEST_F(SceneNameTest, AChapterPlaysInTheGameSceneItsRowNames) {
  auto root = CopyForTest(std::filesystem::path(ACADEMY_TEST_FIXTURES) / "data", "scenes");
  std::ofstream(root / "Datas/Scenes/Scenes.json") << R"([
    {"Group": 1, "SceneID": "Game_0"}, {"Group": 2, "SceneID": "Game_0"},
    {"Group": 3, "SceneID": "Loading"}, {"Group": 4, "SceneID": "Game_9"}])";
  engine::Resources::setRoot(root);
  GameScenes::Register({});
  struct Case {
    int chapter;
    bool warned;
  };
  // Chapters 1 and 2 name the game scene. Chapter 3 names a scene that is not a game scene, 4
  // names one that is not accepted either, and 5 has no row; these three get the fallback and the
  // warning.
  for (Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(c.chapter);
    engine::Log::Capture log;
    EXPECT_EQ(GameSceneOf(c.chapter), "Game_0");
    EXPECT_EQ(log.contains("No game scene for chapter " + std::to_string(c.chapter)), c.warned);
  }
}

TEST_F(SceneNameTest, TheSecondChapterOfTheShippedTablesHasAGameScene) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  GameScenes::Register({});
  engine::Log::Capture log;
  EXPECT_EQ(GameSceneOf(2), "Game_0");
  // "Game_0" is also the fallback, so only the absence of the warning shows that the row was
  // really used.
  EXPECT_FALSE(log.contains("No game scene"));
}

}  // namespace
