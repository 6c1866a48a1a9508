/*
 * Drives the runes gallery of the running game by taps and checks what a purchase does to rune
 * levels, essence, gems and the saved store. The helpers put the window's name before a node path,
 * because the fixture looks under the training room for a path without a colon. After a save,
 * Restart boots a new process, so the level and balance read then come from the store.
 */
#include "screens/galleries/RunesGalleryWindow.h"

#include "data/records/BeanPlayerInfo.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

// The shipped chapter-1 runes cost 10, 25, 50, 100, 200 essence.
class RunesGalleryWindowTest : public GameWindowsFixture {
 protected:
  void OpenGallery() {
    ASSERT_NE(RunesGalleryWindow::Instance, nullptr);
    RunesGalleryWindow::Instance->ShowWindow(WindowArgs{});
    runtime->step(0.05);
  }
  static std::string Card(int rune, std::string_view path) {
    return "RunesGalleryWindow:" + Layout::Under(RunesGalleryWindow::CardPath(rune), path);
  }
  static std::string In(std::string_view path) { return "RunesGalleryWindow:" + std::string(path); }
};

TEST_F(RunesGalleryWindowTest, RunesAreLearnedInOrderForExactlyTheirPrice) {
  ASSERT_TRUE(started);
  DatasManager::SetPlayerRunes(10);
  OpenGallery();
  EXPECT_TRUE(Shown(Card(1, RunesItem::Path::LvUpBtn)));
  EXPECT_TRUE(Shown(Card(2, RunesItem::Path::DisableBtn)));
  EXPECT_FALSE(Shown(Card(2, RunesItem::Path::LvUpBtn)));
  Tap(Card(1, RunesItem::Path::LvUpBtn));
  EXPECT_EQ(Chapter().GetRunesLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerRunes(), 0);
  EXPECT_EQ(TextOf(Card(1, RunesItem::Path::LevelTxt)), "Lv.1");
  EXPECT_TRUE(Shown(Card(2, RunesItem::Path::LvUpBtn)));
  int lvUps = 0;
  // Connected after the purchase, so the one RunesLvUp it counts is sent on the close, whatever
  // the tap sent before.
  ChangeNotify::DataModifyHandleSingle().connect([&](ChangeNotifys k) { lvUps += k == ChangeNotifys::RunesLvUp; });
  Tap(In(RunesGalleryWindow::Path::Close));
  runtime->step(1.0);
  EXPECT_EQ(lvUps, 1);
  DatasManager::Instance->SaveBeanEntity();
  Restart();
  EXPECT_EQ(Chapter().GetRunesLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerRunes(), 0);
}

TEST_F(RunesGalleryWindowTest, AShortfallUnderFiveCostsOneGemThroughTheExchange) {
  ASSERT_TRUE(started);
  // Rune 1 costs 10, so 6 essence is 4 short, a gap the exchange fills for 1 gem.
  DatasManager::SetPlayerRunes(6);
  DatasManager::SetPlayerGems(1);
  OpenGallery();
  Tap(Card(1, RunesItem::Path::LvUpBtn));
  ASSERT_TRUE(Shown(In(RunesGalleryWindow::Path::Change)));
  EXPECT_EQ(Chapter().GetRunesLevel(1), 0);
  EXPECT_EQ(TextOf(In(RunesGalleryWindow::Path::tChangeCost)), "1");
  Tap(In(RunesGalleryWindow::Path::btChange));
  // One tap buys the 4 missing and learns the rune: 6 + 4 - 10 leaves no essence.
  EXPECT_EQ(Chapter().GetRunesLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_EQ(DatasManager::PlayerRunes(), 0);
  // This 4 is not the essence bought: the warrior gallery's exchange of 20 soul leaves the same
  // counter at 4 as well.
  EXPECT_EQ(DatasManager::GetUserData<BeanPlayerInfo>()->TodayExchangeRunesTime(), 4);
  EXPECT_FALSE(Shown(In(RunesGalleryWindow::Path::Change)));

  // No gems: the exchange takes nothing and the popup stays.
  DatasManager::SetPlayerRunes(0);
  Tap(Card(2, RunesItem::Path::LvUpBtn));
  ASSERT_TRUE(Shown(In(RunesGalleryWindow::Path::Change)));
  Tap(In(RunesGalleryWindow::Path::btChange));
  EXPECT_EQ(Chapter().GetRunesLevel(2), 0);
  EXPECT_EQ(DatasManager::GetUserData<BeanPlayerInfo>()->TodayExchangeRunesTime(), 4);
  EXPECT_TRUE(Shown(In(RunesGalleryWindow::Path::Change)));
}

}  // namespace
