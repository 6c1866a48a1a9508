/*
 * Checks the advanced hall window in the running game: opening by a tap on the hall or by
 * arguments, buying in a row, and the report sent on the close. Tests set up the chapter first,
 * since the hall takes taps only once it stands, then compare levels, seats and gold with what the
 * rows show. Halls 9 and 26 share one window object, so closing it and opening it for the other
 * hall also shows which state is reset and which is kept.
 */
#include "screens/halls/AdvancedWindow.h"

#include "academy/management/AdvancedUpgrade.h"
#include "core/windows/Openers.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

class AdvancedWindowTest : public GameWindowsFixture {
 protected:
  // Hall 9 opens once building 8 stands; the hall itself stands built for its room to take taps.
  void StandHall() {
    Chapter().SetBuilderHasBuilded(8, true);
    Chapter().SetBuilderHasBuilded(9, true);
  }
  // Rows count from 0 here: row 0 sells the experience level and row 2 the seats.
  static std::string In(int row, std::string_view path) {
    return "AdvancedWindow:" + Layout::Under(AdvancedWindow::ItemPath(row), path);
  }
  void OpenHall(const WindowArgs& args) {
    ASSERT_NE(AdvancedWindow::Instance, nullptr);
    AdvancedWindow::Instance->ShowWindow(args);
    runtime->step(0.05);
  }
  static AdvancedModel& Model(int id) {
    // Returns the loaded row itself, so a write to it changes the prices the game reads; an
    // unknown id throws rather than handing back a wrong row.
    for (auto& m : const_cast<DataBuilder&>(Builder()).AllAdvancedModels)
      if (m.Group == id) return m;
    throw std::logic_error("no model");
  }
};

TEST_F(AdvancedWindowTest, ATapOnTheHallOpensItsRowsAndTheCloseReportsThePlaces) {
  ASSERT_TRUE(started);
  StandHall();
  RoomBase* hall = BuildMgr::Instance->GetBuild(9);
  ASSERT_NE(hall, nullptr);
  engine::Input::tap(hall->gameObject());
  // Frames have to run between the tap and the checks, for the tap to be handled and the window to
  // show.
  runtime->step(1.0 / 60);
  runtime->step(0.05);
  ASSERT_TRUE(AdvancedWindow::Instance->IsWindowShowed);
  EXPECT_EQ(AdvancedWindow::Instance->BuildID, 9);
  EXPECT_TRUE(Node("AdvancedWindow:" + std::string(AdvancedWindow::Path::Low))->activeSelf());
  EXPECT_FALSE(Node("AdvancedWindow:" + std::string(AdvancedWindow::Path::Middle))->activeSelf());
  EXPECT_EQ(TextOf("AdvancedWindow:" + std::string(AdvancedWindow::Path::AdvancedNumber)), "0/1");
  EXPECT_EQ(TextOf(In(2, AdvancedItem::Path::FuncTxt)), "1");

  DatasManager::SetPlayerGold(1e9);
  // Two taps take the seats from 1 to 3, each with its own sound; the gold is ample so that only
  // the count matters.
  Tap(In(2, AdvancedItem::Path::LvUpBtn));
  Tap(In(2, AdvancedItem::Path::LvUpBtn));
  EXPECT_EQ(Chapter().GetAdvancedBuilderSeatNumber(9), 3);
  EXPECT_EQ(TextOf(In(2, AdvancedItem::Path::FuncTxt)), "3");
  EXPECT_EQ(sounds.count("ui_level_up"), 2);
  Tap("AdvancedWindow:" + std::string(AdvancedWindow::Path::Close));
  runtime->step(1.0);
  // Both purchases end in one notice with the building's id, sent by the close. The fixture has
  // been listening since the start, so an extra notice for each tap would make the size larger.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], (std::pair<ChangeNotifys, std::vector<int>>{ChangeNotifys::BuilderLvUp, {9}}));
}

TEST_F(AdvancedWindowTest, TheRowPaysExactlyItsPriceAndShowsTheFinishAtTheListsEnd) {
  ASSERT_TRUE(started);
  StandHall();
  // At level 3 the third entry, 300, is due; level 4 lies past the end of the list, and so the
  // finish mark replaces the button.
  Model(1).AdvancedCost = "100;200;300";
  Chapter().SetAdvancedBuilderExpLv(9, 3);
  DatasManager::SetPlayerGold(299);
  OpenHall({9});
  EXPECT_EQ(TextOf(In(0, AdvancedItem::Path::NeedCoin)), "300");
  Tap(In(0, AdvancedItem::Path::LvUpBtn));
  EXPECT_EQ(tips.shown, std::vector<InfoIconEnum>{InfoIconEnum::COINS});
  EXPECT_EQ(Chapter().GetAdvancedBuilderExpLv(9), 3);
  EXPECT_EQ(DatasManager::PlayerGold(), 299);

  DatasManager::SetPlayerGold(300);
  Tap(In(0, AdvancedItem::Path::LvUpBtn));
  EXPECT_EQ(Chapter().GetAdvancedBuilderExpLv(9), 4);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_TRUE(Node(In(0, AdvancedItem::Path::Finish))->activeSelf());
  EXPECT_FALSE(Node(In(0, AdvancedItem::Path::LvUpBtn))->activeSelf());

  // A restart keeps the level and charges nothing again.
  Tap("AdvancedWindow:" + std::string(AdvancedWindow::Path::Close));
  runtime->step(1.0);
  DatasManager::Instance->SaveBeanEntity();
  Restart();
  EXPECT_EQ(Chapter().GetAdvancedBuilderExpLv(9), 4);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
}

TEST_F(AdvancedWindowTest, ATasksFourthArgumentPointsAtItsRowAndTheSecondHallShowsItsCards) {
  ASSERT_TRUE(started);
  StandHall();
  // The task counts rows from 1 and the paths count from 0, so row 2 must put the finger on item
  // 1.
  OpenHall(AdvancedArgs({.build = 9, .taskType = 11, .taskTarget = 1, .row = 2}));
  EXPECT_FALSE(Node(In(0, AdvancedItem::Path::taskFinger))->activeSelf());
  EXPECT_TRUE(Node(In(1, AdvancedItem::Path::taskFinger))->activeSelf());
  Tap("AdvancedWindow:" + std::string(AdvancedWindow::Path::Close));
  runtime->step(1.0);

  OpenHall({26});
  EXPECT_FALSE(Node(In(1, AdvancedItem::Path::taskFinger))->activeSelf());  // the close reset the task row
  EXPECT_TRUE(Node("AdvancedWindow:" + std::string(AdvancedWindow::Path::Middle))->activeSelf());
  EXPECT_NE(Node("AdvancedWindow:" + AdvancedWindow::CardPath(3)), nullptr);
  // The about panel keeps the rows of both halls.
  Tap("AdvancedWindow:" + std::string(AdvancedWindow::Path::HighAboutBtn));
  EXPECT_NE(Node("AdvancedWindow:" + AdvancedWindow::AboutRowPath(3)), nullptr);
  Tap("AdvancedWindow:" + std::string(AdvancedWindow::Path::AboutClose));
  Tap("AdvancedWindow:" + std::string(AdvancedWindow::Path::Close));
  runtime->step(1.0);
  OpenHall({9});
  Tap("AdvancedWindow:" + std::string(AdvancedWindow::Path::LowAboutBtn));
  EXPECT_NE(Node("AdvancedWindow:" + AdvancedWindow::AboutRowPath(1)), nullptr);
  EXPECT_NE(Node("AdvancedWindow:" + AdvancedWindow::AboutRowPath(3)), nullptr);
}

}  // namespace
