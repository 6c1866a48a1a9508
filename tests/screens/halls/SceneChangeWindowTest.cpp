/*
 * Drives the chapter cards of SceneChangeWindow by taps in the running game. OpenMap shows the
 * window and steps one frame so its nodes can be read; Card turns a chapter number and a path
 * inside its card into a node address. The test opens the window twice, with honor one short of
 * chapter 2's need and then with exactly that need, and at last enters chapter 2.
 */
#include "screens/halls/SceneChangeWindow.h"

#include "data/tables/DataScenes.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

class SceneChangeWindowTest : public GameWindowsFixture {
 protected:
  void OpenMap() {
    ASSERT_NE(SceneChangeWindow::Instance, nullptr);
    SceneChangeWindow::Instance->ShowWindow(WindowArgs{});
    runtime->step(0.05);
  }
  static std::string Card(int chapter, std::string_view path) {
    return "SceneChangeWindow:" + Layout::Under(SceneChangeWindow::CardPath(chapter), path);
  }
};

TEST_F(SceneChangeWindowTest, EnoughHonorOffersTheUnlockAndATapOnTheCardEntersTheChapter) {
  ASSERT_TRUE(started);
  const double need = DatasManager::GetUserData<DataScenes>()->SceneNeedHonro(2);
  DatasManager::SetPlayerHonor(need - 1);
  OpenMap();
  EXPECT_EQ(TextOf(Card(2, SceneChangeItem::Path::NeedHonor)), engine::format("{0}/{1}", need - 1, need));
  EXPECT_FALSE(Shown(Card(2, SceneChangeItem::Path::UnlockBtn)));
  EXPECT_TRUE(Shown(Card(1, SceneChangeItem::Path::TagGo)));
  // A locked card only shows its description.
  Tap(Card(2, SceneChangeItem::Path::SelfBtn));
  EXPECT_TRUE(Shown(Card(2, SceneChangeItem::Path::DescBg)));
  EXPECT_FALSE(Shown(Card(1, SceneChangeItem::Path::DescBg)));
  EXPECT_EQ(DatasManager::CurrentScene, 1);
  Tap("SceneChangeWindow:" + std::string(SceneChangeWindow::Path::Close));
  runtime->step(1.0);

  DatasManager::SetPlayerHonor(need);
  OpenMap();
  Tap(Card(2, SceneChangeItem::Path::UnlockBtn));
  EXPECT_EQ(prefs->getInt("PLAYERUNLOCKSCENE", 0), 2);
  // Honor is a threshold and not a price: unlocking leaves the balance as it was.
  EXPECT_EQ(DatasManager::PlayerHonor(), need);
  EXPECT_FALSE(Shown(Card(2, SceneChangeItem::Path::UnlockBtn)));
  EXPECT_FALSE(Shown(Card(2, SceneChangeItem::Path::NeedHonorBg)));
  // The current chapter's card is not entered.
  Tap(Card(1, SceneChangeItem::Path::SelfBtn));
  EXPECT_EQ(engine::Scenes::activeName(), "Game_0");

  Tap(Card(2, SceneChangeItem::Path::SelfBtn));
  ASSERT_TRUE(runtime->runUntil(20, [] {
    // Chapter 1 runs under the name Game_0 too, so CurrentScene has to tell the two apart.
    return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance && DatasManager::CurrentScene == 2;
  }));
  EXPECT_EQ(DatasManager::PlayerGold(), DatasManager::GetUserData<DataScenes>()->SceneInitCoin(2));
}

}  // namespace
