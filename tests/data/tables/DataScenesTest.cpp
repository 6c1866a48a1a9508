/*
 * Checks the scenes table: offline time raised by rune 6, chapter lookup by key, and values that
 * follow the current chapter. Rune levels and the current chapter come from fakes that the table
 * consults at each call, so changing a fake changes the next answer without a reload.
 */
#include "data/tables/DataScenes.h"

#include <gtest/gtest.h>

#include "data/buildings/DataRunes.h"
#include "engine/kernel/Log.h"
#include "tests/data/ServiceTablesFixture.h"

namespace {

TEST(DataScenes, OffLineTimeTakesRune6) {
  ServiceResources res;
  DataRunes runes(1);  // rune 6: AttrAdd "50;80"
  DataScenes t;
  FakeRuneLevels levels;
  EXPECT_DOUBLE_EQ(t.SceneOffLineTime(1), 120);
  // Level 1 takes 50 percent: 120 + 60 = 180.
  levels.levels[6] = 1;
  EXPECT_DOUBLE_EQ(t.SceneOffLineTime(1), 180);
  levels.levels[6] = 2;
  EXPECT_DOUBLE_EQ(t.SceneOffLineTime(2), 240 + 0.8 * 240);
}

TEST(DataScenes, ChapterKeyAsIntRealOrText) {
  ServiceResources res;
  DataScenes t;
  EXPECT_EQ(FindDataTable<DataScenes>(), &t);
  EXPECT_EQ(t.ScenesCount(), 2);
  for (GroupKey k : {GroupKey(1), GroupKey(1.0), GroupKey("1")}) EXPECT_EQ(t.SceneName(k), "key_scene1");
}

TEST(DataScenes, GemCostAndAdRewardFollowTheCurrentChapter) {
  ServiceResources res;
  DataScenes t;
  FakeCurrentScene current(1);
  // No key is passed; the row comes from the installed current chapter.
  EXPECT_EQ(t.SceneOfflineGemCost(), 20);
  EXPECT_EQ(t.SceneGetWatchAdReward(), 5);
  current.chapter = 2;
  EXPECT_EQ(t.SceneOfflineGemCost(), 40);
  EXPECT_EQ(t.SceneGetWatchAdReward(), 8);
}

TEST(DataScenes, AbsentChapterIsSilentForTheLookupAndAnErrorForAccessors) {
  DataScenes t(std::vector<Scenes>{});
  engine::Log::Capture log;
  EXPECT_EQ(t.GetScenes(3), nullptr);
  // Unlike the advert and shop lookups, this one returns null without logging.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_THROW(t.SceneInitCoin(3), DataError);
  EXPECT_THROW(t.SceneOfflineGemCost(), std::logic_error);  // no current chapter installed
}

}  // namespace
