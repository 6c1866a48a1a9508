/*
 * Plays the warrior gallery and its details window together: a tap on an unlocked card opens the
 * details, and a star-up paid there is read back from the soldier record, the balances and the
 * card. Soldier state is written straight into the record before the gallery opens, so the cards
 * are drawn from those values. Paths start with a window's name, since the two windows are tapped
 * in turn.
 */
#include "screens/galleries/WarriorGalleryWindow.h"

#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanSolider.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

// Type 1 of the shipped table: stage caps 10, 20, 30; star-ups cost 100, 500, 2000 soul.
class WarriorGalleryWindowTest : public GameWindowsFixture {
 protected:
  // Fetched anew on each call, so no reference is held across Restart, which replaces the process
  // and its data.
  static BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
  void OpenGallery() {
    ASSERT_NE(WarriorGalleryWindow::Instance, nullptr);
    WarriorGalleryWindow::Instance->ShowWindow(WindowArgs{});
    runtime->step(0.05);
  }
  static std::string Card(int group, std::string_view path) {
    return "WarriorGalleryWindow:" + Layout::Under(WarriorGalleryWindow::CardPath(group), path);
  }
  static std::string Info(std::string_view path) { return "WarriorGalleryInfoWindow:" + std::string(path); }
};

TEST_F(WarriorGalleryWindowTest, AnUnlockedCardOpensItsDetailsAndTheStarUpPaysExactlyItsSoul) {
  ASSERT_TRUE(started);
  Soldiers().SetSoliderIsUnlock(1, true);
  // Level 10 is the first stage cap of type 1, which is what puts the star-up icon on the card and
  // Max in the progress text.
  Soldiers().SetSoliderLv(1, 10);
  Soldiers().SetSoliderIsUnlock(3, false);
  OpenGallery();
  EXPECT_TRUE(Shown(Card(1, WarriorItem::Path::LvUpIcon)));
  EXPECT_TRUE(Shown(Card(3, WarriorItem::Path::Mark)));
  Tap(Card(3, WarriorItem::Path::SeftBtn));
  EXPECT_FALSE(WarriorGalleryInfoWindow::Instance->IsWindowShowed);  // a locked card ignores taps

  Tap(Card(1, WarriorItem::Path::SeftBtn));
  runtime->step(0.05);
  ASSERT_TRUE(WarriorGalleryInfoWindow::Instance->IsWindowShowed);
  EXPECT_EQ(TextOf(Info(WarriorGalleryInfoWindow::Path::ProgressTxt)), "Max");
  // 99 is one below the first star-up price, and with no gems the exchange can't fill the gap, so
  // the tap may only raise the tip.
  DatasManager::SetPlayerSoliderSoul(99);
  DatasManager::SetPlayerGems(0);
  Tap(Info(WarriorGalleryInfoWindow::Path::LvUpBtn));
  EXPECT_EQ(tips.shown, std::vector<InfoIconEnum>{InfoIconEnum::SOLIDERSOUL});
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 0);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 99);
  DatasManager::SetPlayerSoliderSoul(100);
  Tap(Info(WarriorGalleryInfoWindow::Path::LvUpBtn));
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 1);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 0);
  EXPECT_FALSE(Shown(Card(1, WarriorItem::Path::LvUpIcon)));  // the gallery follows the star-up

  DatasManager::Instance->SaveBeanEntity();
  Restart();
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 1);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 0);
}

TEST_F(WarriorGalleryWindowTest, TheExchangeBuysTheMissingSoulForGemsAndStarsUp) {
  ASSERT_TRUE(started);
  Soldiers().SetSoliderIsUnlock(1, true);
  Soldiers().SetSoliderLv(1, 10);
  DatasManager::SetPlayerSoliderSoul(80);
  // 80 of the 100 soul are there; the missing 20 cost 20 gems, so both balances must end at 0.
  DatasManager::SetPlayerGems(20);
  ASSERT_NE(WarriorGalleryInfoWindow::Instance, nullptr);
  OpenGallery();
  Tap(Card(1, WarriorItem::Path::SeftBtn));
  runtime->step(0.05);
  ASSERT_TRUE(Shown(Info(WarriorGalleryInfoWindow::Path::btChange)));
  EXPECT_EQ(TextOf(Info(WarriorGalleryInfoWindow::Path::tChangeCost)), "20");
  Tap(Info(WarriorGalleryInfoWindow::Path::btChange));
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 1);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 0);
  EXPECT_EQ(DatasManager::GetUserData<BeanPlayerInfo>()->TodayExchangeRunesTime(), 4);
}

}  // namespace
