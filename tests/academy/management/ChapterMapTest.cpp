/*
 * Checks unlocking and entering chapters, first as rules on the player's data and then in the
 * whole running game. UnlockChapter compares honor with the chapter's need and stores the new
 * highest chapter; EnterChapter works only for an unlocked chapter that is not the current one.
 * The second fixture starts the real game, changes to chapter 2, and checks that chapter 1's
 * objects and handlers are gone while its saved record remains.
 */
#include "academy/management/ChapterMap.h"

#include <set>

#include "academy/soldiers/SoldierManager.h"
#include "data/buildings/DataPublicity.h"
#include "data/records/BeanChapter.h"
#include "data/tables/DataScenes.h"
#include "engine/kernel/Scenes.h"
#include "tests/academy/ManagementFixture.h"
#include "tests/support/StartAcademyGame.h"

namespace chapter_map_test {

class ChapterMapTest : public ManagementFixture {};

TEST_F(ChapterMapTest, HonorEqualToTheNeedUnlocksTheNextChapterAndSpendsNothing) {
  const double need = DatasManager::GetUserData<DataScenes>()->SceneNeedHonro(2);
  ASSERT_GT(need, 0);
  DatasManager::SetPlayerHonor(need - 1);
  EXPECT_FALSE(ChapterMap::CardOf(2).UnlockOffered());
  EXPECT_EQ(UnlockChapter(2).Apply(), Refusal::Honor);
  EXPECT_EQ(DatasManager::PlayerUnlockScene(), 1);
  EXPECT_EQ(EnterChapter(2).Validate(), Refusal::NotOffered);

  DatasManager::SetPlayerHonor(need);
  EXPECT_TRUE(ChapterMap::CardOf(2).UnlockOffered());
  EXPECT_EQ(UnlockChapter(2).Apply(), Refusal::None);
  EXPECT_EQ(prefs->getInt("PLAYERUNLOCKSCENE", 0), 2);
  // Honor is a threshold and not a price: the full amount is still there after the unlock.
  EXPECT_EQ(DatasManager::PlayerHonor(), need);
  const ChapterCard card = ChapterMap::CardOf(2);
  EXPECT_TRUE(card.unlocked);
  EXPECT_TRUE(card.CanEnter());
  EXPECT_EQ(UnlockChapter(2).Validate(), Refusal::NotOffered);
}

TEST_F(ChapterMapTest, TheCurrentChapterIsMarkedAndNotEnteredAndUnknownChaptersAreNotOffered) {
  const auto cards = ChapterMap::Cards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_TRUE(cards[0].current);
  EXPECT_TRUE(cards[0].unlocked);
  // Being unlocked is not enough to enter, since the current chapter is unlocked too.
  EXPECT_FALSE(cards[0].CanEnter());
  EXPECT_FALSE(cards[1].unlocked);
  EXPECT_EQ(EnterChapter(1).Validate(), Refusal::NotOffered);
  // Honor is plentiful, so chapter 3 is refused because it is not among the two cards.
  DatasManager::SetPlayerHonor(1e9);
  EXPECT_EQ(UnlockChapter(3).Apply(), Refusal::NotOffered);
  EXPECT_EQ(EnterChapter(3).Apply(), Refusal::NotOffered);
  EXPECT_EQ(DatasManager::PlayerUnlockScene(), 1);
}

// The whole game, entering chapter 2 from a running chapter 1 and starting again.
class ChapterChange : public ::testing::Test {
 protected:
  // The in-memory preferences are installed before the runtime is created, and the plain pointer
  // kept here does not own them.
  ChapterChange() : prefs(&engine::Prefs::useMemory()) {
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  }
  ~ChapterChange() override {
    // Members are destroyed in reverse order, so host would go before the runtime. The explicit
    // reset ends the game while host still exists; the static extensions and handlers are cleared
    // after it so that they do not reach the next test.
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
  }
  static bool InGame(int chapter) {
    // The scene name does not carry the chapter number, so the number is checked on its own.
    return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance && DatasManager::CurrentScene == chapter;
  }
  // Live objects outside the lasting root.
  std::vector<engine::Handle<engine::GameObject>> SceneObjects() const {
    // Handles can still be asked whether their object is alive after it has been destroyed, which
    // a raw pointer could not answer.
    std::vector<engine::Handle<engine::GameObject>> out;
    for (auto* o : runtime->objects())
      if (o->root()->name() != GameScenes::LastingRootName) out.emplace_back(o);
    return out;
  }
  // Sizes of the static handler lists, which do not go away with a scene. The defaulted comparison
  // covers all five, so one subscription left behind or missing makes two counts differ.
  struct Handlers {
    std::size_t single, integer, list, language, beat;
    bool operator==(const Handlers&) const = default;
  };
  static Handlers Count() {
    return {ChangeNotify::DataModifyHandleSingle().size(), ChangeNotify::DataModifyHandleByInteger().size(),
            ChangeNotify::DataModifyHandleByIntArray().size(), ChangeNotify::LanguageModifyHandle().size(),
            BuildMgr::ActionTimerRefreshForSecond().size()};
  }

  engine::MemoryPrefs* prefs;
  std::optional<engine::Runtime> runtime;
  RecordingHost host;
};

TEST_F(ChapterChange, EnteringChapterTwoLoadsItsAcademyAndLeavesNothingOfChapterOne) {
  ASSERT_TRUE(StartAcademyGame(*runtime));
  // One frame passes before the count, as it does after chapter 2 has loaded, so both counts are
  // taken at the same point of a scene's life.
  runtime->step(1.0 / 60);
  const Handlers first = Count();
  // Soldiers on the map, so that there is something of chapter 1 to leave behind.
  ASSERT_TRUE(runtime->runUntil(
      120, [] { return SoldierManager::Instance && SoldierManager::Instance->SoldierList.size() >= 2; }));
  DatasManager::SetPlayerGold(4321);
  DatasManager::SetPlayerHonor(DatasManager::GetUserData<DataScenes>()->SceneNeedHonro(2));
  ASSERT_EQ(UnlockChapter(2).Apply(), Refusal::None);
  const auto chapterOne = SceneObjects();
  ASSERT_FALSE(chapterOne.empty());

  ASSERT_EQ(EnterChapter(2).Apply(), Refusal::None);
  // Apply only begins the change; the new scene is reached while the runtime goes on stepping.
  ASSERT_TRUE(runtime->runUntil(20, [] { return InGame(2); }));
  runtime->step(1.0 / 60);
  // Chapter 2's tables and record: its own prices and its starting gold.
  EXPECT_EQ(DatasManager::GetUserData<DataPublicity>()->LvUpCost(4, 1), 5000);
  EXPECT_EQ(DatasManager::PlayerGold(), DatasManager::GetUserData<DataScenes>()->SceneInitCoin(2));
  EXPECT_EQ(prefs->getInt("PLAYERCURRENTSCENE", 0), 2);
  std::size_t left = 0;
  for (const auto& h : chapterOne) left += h.alive() ? 1 : 0;
  EXPECT_EQ(left, 0u);
  // The list is static and outlives the scene, so a soldier of chapter 1 still in it would appear
  // here as a dead handle.
  for (const auto& soldier : SoldierManager::SoldierList) EXPECT_TRUE(soldier.alive());
  EXPECT_EQ(Count(), first);
  EXPECT_GT(BuildMgr::Instance->buildList.size(), 4u);
}

TEST_F(ChapterChange, ASecondStartContinuesInChapterTwoWithChapterOnesRecordKept) {
  ASSERT_TRUE(StartAcademyGame(*runtime));
  // An easily recognised amount, looked for in chapter 1's saved text at the end.
  DatasManager::SetPlayerGold(4321);
  DatasManager::SetPlayerHonor(1e6);
  ASSERT_EQ(UnlockChapter(2).Apply(), Refusal::None);
  ASSERT_EQ(EnterChapter(2).Apply(), Refusal::None);
  ASSERT_TRUE(runtime->runUntil(20, [] { return InGame(2); }));
  DatasManager::SetPlayerGold(777);
  runtime->focus(false);
  runtime->quit();

  // The second start gets a copy of what was saved, so a value that was never written out is lost,
  // as when a program is closed. The pointer is taken before the move, because store is empty
  // afterwards.
  auto store = std::make_unique<engine::MemoryPrefs>(prefs->saved());
  prefs = store.get();
  engine::Prefs::install(std::move(store));
  runtime.reset();
  runtime.emplace();
  ASSERT_TRUE(StartAcademyGame(*runtime));
  ASSERT_TRUE(runtime->runUntil(1, [] { return InGame(2); }));
  EXPECT_EQ(DatasManager::PlayerGold(), 777);
  EXPECT_EQ(DatasManager::PlayerUnlockScene(), 2);
  // Chapter 1's record stays as it was left.
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  ASSERT_NE(chapter, nullptr);
  const auto text = prefs->getString(BeanChapter::KeyOf(1));
  EXPECT_NE(text.find("4321"), std::string::npos);
}

}  // namespace chapter_map_test
