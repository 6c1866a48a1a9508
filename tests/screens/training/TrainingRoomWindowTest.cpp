// The training room window in the running game on the shipped chapter: taps on its nodes through the engine's
// input, and what the academy hears when it closes.
#include "screens/training/TrainingRoomWindow.h"

#include "core/services/GuideServices.h"
#include "engine/ui/Screen.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

// Window arguments used below: the building first, then a task number, then a target or a tab.
// With the building alone the window opens on its room tab.
class TrainingRoomWindowTest : public GameWindowsFixture {};

// A guide step that runs and records the events it hears.
struct RunningGuide : IGuide {
  // Holds its own strings, so the recorded names stay valid after the view passed to SendEvent is
  // gone.
  std::vector<std::string> events;
  // Answering true is what switches the level button to its guide behaviour, where an affordable
  // level takes no gold.
  bool IsRunGuide() const override { return true; }
  bool IsPauseProgress() const override { return false; }
  void SendEvent(std::string_view name) override { events.emplace_back(name); }
};

// A plain C string: to append a child path, one side of the plus has to be a std::string, as the
// label checks below do.
constexpr const char* kLevelBtn = "Panel/viewRoom/InformatItem/LvUpBtn";

TEST_F(TrainingRoomWindowTest, ATapOnTheFirstClassroomOpensTheWindowOnItsRoomTab) {
  ASSERT_TRUE(started);
  RoomBase* room = BuildMgr::Instance->GetBuild(5);
  ASSERT_NE(room, nullptr);
  engine::Input::tap(room->gameObject());
  runtime->step(1.0 / 60);
  runtime->step(0.05);
  ASSERT_TRUE(TrainingRoomWindow::Instance->IsWindowShowed);
  EXPECT_EQ(TrainingRoomWindow::Instance->BuildID, 5);
  // A tap on the room names no tab, and the window then starts on the room view.
  EXPECT_TRUE(Node("Panel/viewRoom")->activeSelf());
  EXPECT_FALSE(Node("Panel/viewTeacher")->activeSelf());
  EXPECT_EQ(TextOf("Panel/viewRoom/InformatItem/Texts/LvUpTxt"),
            engine::format("Lv.{0}", Chapter().GetBuilderLevel(5)));
}

// The window's backdrop covers the whole screen: around the panel a tap lands on it, not on the campus below.
TEST_F(TrainingRoomWindowTest, TheBackdropCoversTheScreenAroundThePanel) {
  ASSERT_TRUE(started);
  Open({5});
  auto* shield = Node("ShieldBg");
  ASSERT_NE(shield, nullptr);
  // The rectangles are compared exactly, so a backdrop that stops short of a screen edge fails.
  // The extra parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(shield->getComponent<engine::RectTransform>()->worldRect(),
            (engine::Rect{0, 0, float(engine::Screen::width()), float(engine::Screen::height())}));
  for (engine::Vec2 corner : {engine::Vec2{5, 5}, engine::Vec2{float(engine::Screen::width()) - 5, 300}}) {
    // The ray returns the node that would take the tap. Getting the shield means that neither the
    // panel nor the campus is hit at these points.
    EXPECT_EQ(engine::Input::raycastUI(corner), shield);
  }
  // On the panel, in its margin between the widgets, a tap lands on the panel: the window stays.
  auto* panel = Node("Panel");
  ASSERT_NE(panel, nullptr);
  Run(1);  // past the pop-in
  const engine::Rect edge = panel->getComponent<engine::RectTransform>()->worldRect();
  // Six units inside the panel's lower corner: still on the panel, but outside its widgets.
  const engine::Vec2 margin{edge.xMin() + 6, edge.yMin() + 6};
  EXPECT_EQ(engine::Input::raycastUI(margin), panel);
  engine::Input::tap(margin);
  Run(1);
  EXPECT_TRUE(Node("")->activeSelf()) << "a tap on the panel closed the window";
  // The same point that hit the shield above, so this tap goes to the backdrop.
  engine::Input::tap({5, 5});
  Run(1);
  EXPECT_FALSE(Node("")->activeSelf()) << "a tap beside the panel closes it";
}

TEST_F(TrainingRoomWindowTest, TheLevelButtonPaysExactlyItsPriceAndRefusesOneGoldLess) {
  ASSERT_TRUE(started);
  const int lv = Chapter().GetBuilderLevel(5);
  // The price is looked up under the current level: the row of level lv holds the cost of going to
  // lv + 1.
  const double cost = Builder().FuncBuilderLvUpCost(5, lv);
  DatasManager::SetPlayerHonor(1e6);

  // One gold short: the coin tip and nothing else.
  DatasManager::SetPlayerGold(cost - 1);
  Open({5});
  // Opening may already have reported events; clearing here makes the later counts those of the
  // taps alone.
  host.clear();
  Tap(kLevelBtn);
  EXPECT_EQ((std::vector<InfoIconEnum>{InfoIconEnum::COINS}), tips.shown);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), lv);
  EXPECT_EQ(DatasManager::PlayerGold(), cost - 1);
  EXPECT_EQ(host.count("Event_coin_use"), 0u);
  EXPECT_EQ(FloatLabels("InformatItem"), 0);

  // Exactly the price: one level, no gold left, the spend reported and the gain shown.
  DatasManager::SetPlayerGold(cost);
  const double seats = Chapter().GetHasSeatNumber(5);
  const double t = Builder().FuncBuilderUsingTime(5, Chapter().GetLearnTimeLv(5));
  // Income per minute is the fee times 60 / t trainings times the seats. A fee that rises by 2,
  // with a time of 30 and 4 seats, gives 2 * 60 / 30 * 4 = 16.
  const double gain =
      (DatasManager::FuncBuilderStudyCost(5, lv + 1) - DatasManager::FuncBuilderStudyCost(5, lv)) * 60 / t * seats;
  // Taken right before the tap with no step of its own in between, so the difference measured
  // afterwards is the work of this one level.
  const double perMinute = DatasManager::OnLineInComeByMinute(1);
  Tap(kLevelBtn);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), lv + 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  // The academy earns what the label promised.
  EXPECT_GT(gain, 0);
  // Compared with a small tolerance because the difference of two large doubles seldom equals the
  // directly computed gain to the last bit.
  EXPECT_NEAR(DatasManager::OnLineInComeByMinute(1) - perMinute, gain, 1e-6);
  auto used = host.calls("Event_coin_use");
  ASSERT_EQ(used.size(), 1u);
  // The recorded call is flattened to one line of text, in which the reason and the amount are
  // then searched for.
  const std::string line = RecordingHost::line(used[0]);
  EXPECT_NE(line.find("course_upgrade"), std::string::npos) << line;
  EXPECT_NE(line.find(engine::json::generalNumber(cost)), std::string::npos) << line;
  EXPECT_EQ(FloatLabels("InformatItem"), 1);
  // The label drops the fraction and does not round: a gain of 16.9 reads +16.
  EXPECT_EQ(FloatText("InformatItem"), "+" + Utils::BigNumberToString(engine::truncateToInt64(gain)));
  EXPECT_EQ(TextOf("Panel/viewRoom/InformatItem/Texts/LvUpTxt"), engine::format("Lv.{0}", lv + 1));
  // The label goes by itself about a second later.
  runtime->step(1.1);
  EXPECT_EQ(FloatLabels("InformatItem"), 0);
}

TEST_F(TrainingRoomWindowTest, TheTenthLevelLabelAFacilityAtTwentyAndOneNotificationOnClose) {
  ASSERT_TRUE(started);
  DatasManager::SetPlayerHonor(1e6);
  DatasManager::SetPlayerGold(1e12);
  Chapter().SetBuilderLevel(5, 9);
  Open({5});
  // At level 9 the next level is a tenth one and the button carries a label of its own; at 10 it
  // returns to the usual text.
  EXPECT_EQ(TextOf(kLevelBtn + std::string("/LvUpBtnTxt")), ResourcesManager::Text("key_12"));
  Tap(kLevelBtn);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), 10);
  EXPECT_EQ(TextOf(kLevelBtn + std::string("/LvUpBtnTxt")), ResourcesManager::Text("key_10"));

  // Skips to 19 by writing the level directly. The window is opened again so that it draws that
  // level before the tap.
  Chapter().SetBuilderLevel(5, 19);
  runtime->step(0.1);
  Open({5});
  // The honor is noted after the opening and before the tap, so the rise seen below belongs to the
  // facility that level 20 unlocks.
  const double honor = DatasManager::PlayerHonor();
  sounds.played.clear();
  Tap(kLevelBtn);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), 20);
  EXPECT_TRUE(Chapter().GetFacilityIsUnlock(502));
  EXPECT_GT(DatasManager::PlayerHonor(), honor) << "the facility's honor";
  EXPECT_EQ(sounds.count("ui_Newfacility"), 1);
  // The facility's sound takes the place of the ordinary upgrade sound; both together would fail
  // here.
  EXPECT_EQ(sounds.count("ui_upgrades"), 0);

  heard.clear();
  CloseWindow();
  // Closing sends a single entry, with the classroom listed once.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, ChangeNotifys::BuilderLvUp);
  EXPECT_EQ(heard[0].second, (std::vector<int>{5}));
}

TEST_F(TrainingRoomWindowTest, TheServiceTimeShowsTheTeacherSpeedUpAndItsUpgradePaysGold) {
  ASSERT_TRUE(started);
  const int tl = Chapter().GetLearnTimeLv(5);
  const double t = Builder().FuncBuilderUsingTime(5, tl);
  Open({5});
  EXPECT_EQ(TextOf("Panel/viewRoom/ServerTimeItem/TimeTxt"), engine::format("{0:F1}", t));
  // Teacher level 4 speeds training up by 20 percent.
  Chapter().SetTeacherLevel(1, 4);
  ASSERT_EQ(Chapter().GetTeacherSpeedUp(5), 20);
  Open({5});
  // The shown time is the table time less the teacher's share: at 20 percent a time of 10.0 reads
  // 8.0.
  EXPECT_EQ(TextOf("Panel/viewRoom/ServerTimeItem/TimeTxt"), engine::format("{0:F1}", t * 0.8));

  // The upgrade price depends on the service-time level, so the teacher's speed-up plays no part
  // in it.
  const double cost = Builder().FuncBuilderUsingTimeCost(5, tl);
  DatasManager::SetPlayerGold(cost);
  Tap("Panel/viewRoom/ServerTimeItem/LvUpBtn");
  EXPECT_EQ(Chapter().GetLearnTimeLv(5), tl + 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(FloatLabels("ServerTimeItem"), 1);
  // Not a change the academy is told about on close.
  heard.clear();
  CloseWindow();
  EXPECT_TRUE(heard.empty());
}

// The dial's label is the gain of every seat: a label of one seat's gain would be a third of this one.
TEST_F(TrainingRoomWindowTest, TheServiceTimeGainCountsEverySeat) {
  ASSERT_TRUE(started);
  // The table has to offer at least three seats, or the count set next would be one the classroom
  // cannot have.
  ASSERT_GE(Builder().FuncBuilderSeatNumber(5), 3);
  Chapter().SetHasSeatNumber(5, 3);
  const int tl = Chapter().GetLearnTimeLv(5);
  DatasManager::SetPlayerGold(Builder().FuncBuilderUsingTimeCost(5, tl));
  Open({5});
  // A shorter time fits more trainings into a minute. With a fee of 10 and a time going from 30 to
  // 20, one seat gains 10 * (3 - 2) = 10, and three seats gain 30.
  const double perSeat = DatasManager::FuncBuilderStudyCost(5, Chapter().GetBuilderLevel(5)) *
                         (60 / Builder().FuncBuilderUsingTime(5, tl + 1) - 60 / Builder().FuncBuilderUsingTime(5, tl));
  ASSERT_GE(perSeat, 1) << "a gain that truncates to 0 would hide a missing seat count";
  const double perMinute = DatasManager::OnLineInComeByMinute(1);
  Tap("Panel/viewRoom/ServerTimeItem/LvUpBtn");
  ASSERT_EQ(Chapter().GetLearnTimeLv(5), tl + 1);
  // The seats are multiplied in before the fraction is cut: 1.5 per seat gives 4.5 and reads +4,
  // where cutting first would give +3.
  EXPECT_EQ(FloatText("ServerTimeItem"), "+" + Utils::BigNumberToString(engine::truncateToInt64(perSeat * 3)));
  EXPECT_NEAR(DatasManager::OnLineInComeByMinute(1) - perMinute, perSeat * 3, 1e-6);
}

TEST_F(TrainingRoomWindowTest, ASeatBoughtWithTheExactPriceShowsTheGainOfOneSeatWithoutASound) {
  ASSERT_TRUE(started);
  const int n = Chapter().GetHasSeatNumber(5);
  ASSERT_LT(n, Builder().FuncBuilderSeatNumber(5));
  // Unlike the level price, the seat price is looked up under the number of the seat being bought,
  // n + 1.
  const double cost = Builder().FuncBuilderSeatCost(5, n + 1);
  DatasManager::SetPlayerGold(cost);
  Open({5});
  sounds.played.clear();
  const double perMinute = DatasManager::OnLineInComeByMinute(1);
  Tap("Panel/viewRoom/SeatItem/AddNewSeatBtn");
  EXPECT_EQ(Chapter().GetHasSeatNumber(5), n + 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(sounds.count("ui_upgrades"), 0);
  // A new seat adds its whole income, the fee times the trainings per minute, and not a difference
  // between two levels.
  const double gain = DatasManager::FuncBuilderStudyCost(5, Chapter().GetBuilderLevel(5)) * 60 /
                      Builder().FuncBuilderUsingTime(5, Chapter().GetLearnTimeLv(5));
  EXPECT_EQ(FloatText("SeatItem"), "+" + Utils::BigNumberToString(engine::truncateToInt64(gain)));
  EXPECT_NEAR(DatasManager::OnLineInComeByMinute(1) - perMinute, gain, 1e-6);
  // Seat nodes are numbered from 1, so with n seats owned the bought one is Seat_ followed by n +
  // 1.
  EXPECT_TRUE(Node("Panel/viewRoom/SeatItem/SeatItemsUnLocked/Seat_" + std::to_string(n + 1))->activeSelf());
}

// The third argument has two meanings: with a task in second place it is that task's target, and
// with 0 there it is the tab. Mixing them up would open a level task on the teacher view.
TEST_F(TrainingRoomWindowTest, AMainTaskTargetIsNotReadAsTheTab) {
  ASSERT_TRUE(started);
  // The go-to of a level task with target 1: the room tab with the level card's finger.
  Open({5, 1, 1});
  EXPECT_TRUE(Node("Panel/viewRoom")->activeSelf());
  EXPECT_FALSE(Node("Panel/viewTeacher")->activeSelf());
  EXPECT_TRUE(Node("Panel/viewRoom/InformatItem/taskFinger")->activeSelf());
  EXPECT_FALSE(Node("Panel/viewRoom/SeatItem/taskFinger")->activeSelf());
  CloseWindow();
  // The teacher list's opening: no task, tab 1.
  Open({5, 0, 1});
  EXPECT_FALSE(Node("Panel/viewRoom")->activeSelf());
  EXPECT_TRUE(Node("Panel/viewTeacher")->activeSelf());
  // The finger from the earlier task opening must be gone; it does not carry over to an opening
  // without a task.
  EXPECT_FALSE(Node("Panel/viewRoom/InformatItem/taskFinger")->activeSelf());
}

TEST_F(TrainingRoomWindowTest, AHireIsPaidInTheCurrencyOfTheTeacherRowAndReportedOnClose) {
  ASSERT_TRUE(started);
  ASSERT_EQ(Chapter().GetTeacherLevel(1), 0);
  // Teacher 1's row prices the hire at 300 gold.
  DatasManager::SetPlayerGold(299);
  // Enough gems for the hire if it were wrongly charged in them, so a mistake in the currency
  // would show as a hired teacher and a lower gem balance.
  DatasManager::SetPlayerGems(1000);
  Open({5, 0, 1});
  Tap("Panel/viewTeacher/btUpgrade");
  EXPECT_EQ((std::vector<InfoIconEnum>{InfoIconEnum::COINS}), tips.shown);
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 0);
  EXPECT_EQ(DatasManager::PlayerGems(), 1000) << "never charged in gems";

  DatasManager::SetPlayerGold(300);
  Tap("Panel/viewTeacher/btUpgrade");
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(DatasManager::PlayerGems(), 1000);
  EXPECT_EQ(host.count("Event_coin_use"), 1u);
  EXPECT_EQ(host.count("Event_gem_use"), 0u);
  EXPECT_EQ(TextOf("Panel/viewTeacher/tTeacherLv"), "Lv.1");

  // The next level is priced in gems (20).
  Tap("Panel/viewTeacher/btUpgrade");
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 2);
  // The promotion takes its 20 from the 1000 gems the hire left untouched.
  EXPECT_EQ(DatasManager::PlayerGems(), 980);
  EXPECT_EQ(host.count("Event_gem_use"), 1u);

  heard.clear();
  CloseWindow();
  ASSERT_EQ(heard.size(), 1u);
  // A hire is reported under its own notification, carrying the classroom's number, while bought
  // levels and skills go out as BuilderLvUp.
  EXPECT_EQ(heard[0].first, ChangeNotifys::TeacherUnlock);
  EXPECT_EQ(heard[0].second, (std::vector<int>{5}));
}

TEST_F(TrainingRoomWindowTest, SkillsUnlockWithTheLevelAndOnlyMoveForward) {
  ASSERT_TRUE(started);
  DatasManager::SetPlayerHonor(1e6);
  DatasManager::SetPlayerGold(1e12);
  // Skill 1 unlocks at level 5, skill 2 at 15.
  Chapter().SetBuilderLevel(5, 4);
  // The number of unlocked skills is stored apart from the level, so lowering the level does not
  // lower it; both have to be set for a clean start.
  Chapter().SetBuildSkillUnLockNum(5, 0);
  Open({5});
  const std::string slot1 = "Panel/viewRoom/SkillGroupItem/SkillItem_1/UnLocked";
  EXPECT_FALSE(Node(slot1)->activeSelf());
  Tap(kLevelBtn);
  EXPECT_EQ(Chapter().GetBuildSkillUnLockNum(5), 1);
  EXPECT_TRUE(Node("Panel/viewRoom/SkillGroupItem/NewSkillPanel")->activeSelf());
  EXPECT_TRUE(Node(slot1)->activeSelf());
  EXPECT_FALSE(Node("Panel/viewRoom/SkillGroupItem/SkillItem_2/UnLocked")->activeSelf());
  EXPECT_EQ(TextOf("Panel/viewRoom/SkillGroupItem/NewSkillPanel/TitleTxt"),
            ResourcesManager::Text(Builder().GetFuncBuilderAttributesName(5, 1)));
  // The reveal holds for 1.2 s, then closes; the slot opens the skill's details.
  const std::string reveal = "Panel/viewRoom/SkillGroupItem/NewSkillPanel";
  Tap(reveal + "/Close");
  // The tap on Close came before the hold was over and has to be ignored, or the player could
  // dismiss the reveal unseen.
  EXPECT_TRUE(Node(reveal)->activeSelf());
  runtime->step(1.2);
  Tap(reveal + "/Close");
  EXPECT_FALSE(Node(reveal)->activeSelf());
  Tap("Panel/viewRoom/SkillGroupItem/SkillItem_1");
  EXPECT_TRUE(Node("Panel/viewRoom/SkillGroupItem/NormalPanel")->activeSelf());
  EXPECT_EQ(TextOf("Panel/viewRoom/SkillGroupItem/NormalPanel/TitleTxt"),
            ResourcesManager::Text(Builder().GetFuncBuilderAttributesName(5, 1)));
  Tap("Panel/viewRoom/SkillGroupItem/NormalPanel/Close");
  EXPECT_FALSE(Node("Panel/viewRoom/SkillGroupItem/NormalPanel")->activeSelf());
  // A locked slot opens nothing.
  Tap("Panel/viewRoom/SkillGroupItem/SkillItem_2");
  EXPECT_FALSE(Node("Panel/viewRoom/SkillGroupItem/NormalPanel")->activeSelf());
  // Levels that reach no new skill change nothing; a level set past two skills unlocks both at the next level-up.
  Tap(kLevelBtn);
  EXPECT_EQ(Chapter().GetBuildSkillUnLockNum(5), 1);
  Chapter().SetBuilderLevel(5, 30);
  Tap(kLevelBtn);
  // One level-up takes the count from 1 to 3. The unlocking follows the skills that the new level,
  // 31, has reached, and does not simply add one.
  EXPECT_EQ(Chapter().GetBuildSkillUnLockNum(5), 3);
}

TEST_F(TrainingRoomWindowTest, TheSpecialSkillIsBoughtInTheCurrencyOfItsRow) {
  ASSERT_TRUE(started);
  // Classroom 5's special skill costs 50 gems.
  DatasManager::SetPlayerGems(49);
  // Gold is plentiful on purpose of the check: a purchase charged in the wrong currency would go
  // through and be noticed.
  DatasManager::SetPlayerGold(1e9);
  Open({5});
  Tap("Panel/viewRoom/SkillGroupItem/PlugBtn");
  ASSERT_TRUE(Node("Panel/viewRoom/SkillGroupItem/SpeicalPanel")->activeSelf());
  {
    // The capture lives in its own block, so it ends before the successful purchase further down.
    engine::Log::Capture log;
    Tap("Panel/viewRoom/SkillGroupItem/SpeicalPanel/BuyBtn");
    EXPECT_TRUE(log.contains("window not built yet: ShopWindow")) << "the shop on its gem tab";
  }
  EXPECT_FALSE(Chapter().GetBuildSpecialSkillUnLock(5));
  EXPECT_EQ(DatasManager::PlayerGems(), 49);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);

  DatasManager::SetPlayerGems(50);
  sounds.played.clear();
  Tap("Panel/viewRoom/SkillGroupItem/SpeicalPanel/BuyBtn");
  EXPECT_TRUE(Chapter().GetBuildSpecialSkillUnLock(5));
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
  EXPECT_EQ(host.count("Event_gem_use"), 1u);
  EXPECT_EQ(sounds.count("ui_Unlockspecialitems"), 1);
  EXPECT_FALSE(Node("Panel/viewRoom/SkillGroupItem/PlugBtn")->activeSelf());
  EXPECT_TRUE(Node("Panel/viewRoom/SkillGroupItem/SpecialSkillItem/UnLocked")->activeSelf());
  // A second tap buys nothing more.
  DatasManager::SetPlayerGems(50);
  // The buy button is hidden by now, so the tap goes to the unlocked skill's slot; the 50 gems
  // would pay for a second purchase if it started one.
  Tap("Panel/viewRoom/SkillGroupItem/SpecialSkillItem");
  EXPECT_EQ(DatasManager::PlayerGems(), 50);

  heard.clear();
  CloseWindow();
  ASSERT_EQ(heard.size(), 1u);
  // The special skill raises no level, yet the academy hears of it through the same notification
  // as a level.
  EXPECT_EQ(heard[0].first, ChangeNotifys::BuilderLvUp);
  EXPECT_EQ(heard[0].second, (std::vector<int>{5}));
}

TEST_F(TrainingRoomWindowTest, TheArrowsStepOnlyToBuiltClassrooms) {
  ASSERT_TRUE(started);
  ASSERT_TRUE(Chapter().GetBuilderHasBuilded(5));
  // Works whether or not the chapter starts with classroom 6 built: the right arrow either moves
  // there at once or stays on 5 until the flag is set. Both ways end on 6, which the title check
  // relies on.
  const bool sixBuilt = Chapter().GetBuilderHasBuilded(6);
  Open({5});
  Tap("Panel/Header/LeftRoomBtn");
  EXPECT_EQ(TrainingRoomWindow::Instance->BuildID, 5) << "the first classroom stays";
  Tap("Panel/Header/RightRoomBtn");
  EXPECT_EQ(TrainingRoomWindow::Instance->BuildID, sixBuilt ? 6 : 5);
  if (!sixBuilt) {
    Chapter().SetBuilderHasBuilded(6, true);
    Tap("Panel/Header/RightRoomBtn");
    EXPECT_EQ(TrainingRoomWindow::Instance->BuildID, 6);
  }
  EXPECT_EQ(TextOf("Panel/Header/WindowTitle"), ResourcesManager::Text(Builder().BuilderName(6)));
}

TEST_F(TrainingRoomWindowTest, TheDetailsPopupCountsGloryAndListsTheFacilities) {
  ASSERT_TRUE(started);
  // Level 25, 7 seats, service-time level 10 (levels 5 and 10 grant honor).
  Chapter().SetBuilderLevel(5, 25);
  Chapter().SetHasSeatNumber(5, 7);
  Chapter().SetLearnTimeLv(5, 10);
  // These two checks guard the table: the expected glory figure assumes that both service-time
  // levels carry an award.
  ASSERT_GT(Builder().FuncBuilderUsingTimeHonorAward(5, 5), 0);
  ASSERT_GT(Builder().FuncBuilderUsingTimeHonorAward(5, 10), 0);
  // The most that can be earned: ten for a seat row of the table plus a fixed 70, so 8 seat rows
  // would give 150.
  const int possible = int(Builder().GetFunBuilderSeats(5).size()) * 10 + 70;
  Open({5});
  Tap("Panel/viewRoom/InformatItem/InfoBtn");
  ASSERT_TRUE(Node("RoomDetails")->activeSelf());
  EXPECT_EQ(TextOf("RoomDetails/DetailsPanel/DetailsGloryTxt"), "90/" + std::to_string(possible));
  const std::string rows = "RoomDetails/DetailsPanel/DetailsItemContent/TrainingRoomDetailsItem_";
  // Four facilities at levels 10, 20, 30, 40: the last two still marked locked, no connector after the last.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TextOf(rows + std::to_string(i) + "/LevelTxt"), engine::format("Lv.{0}", (i + 1) * 10));
    // At level 25 the facilities of levels 10 and 20, indexes 0 and 1, are reached; those of 30
    // and 40 keep their mark.
    EXPECT_EQ(Node(rows + std::to_string(i) + "/IconMark")->activeSelf(), i >= 2);
    EXPECT_EQ(Node(rows + std::to_string(i) + "/objLock")->activeSelf(), i < 3);
  }
  Tap("RoomDetails/DetailsPanel/DetailsClose");
  EXPECT_FALSE(Node("RoomDetails")->activeSelf());

  // Level 29 still counts two tens.
  Chapter().SetBuilderLevel(5, 29);
  Tap("Panel/viewRoom/InformatItem/InfoBtn");
  // Levels count by whole tens: 25 and 29 both give 2, so the figure stays at 90.
  EXPECT_EQ(TextOf("RoomDetails/DetailsPanel/DetailsGloryTxt"), "90/" + std::to_string(possible));
  EXPECT_TRUE(Node(rows + "0")->activeSelf()) << "rows come back after a close";
}

TEST_F(TrainingRoomWindowTest, AtTheTopLevelOnlyTheFinishedMarkShows) {
  ASSERT_TRUE(started);
  const int max = Builder().BuilderMaxLv(5);
  Chapter().SetBuilderLevel(5, max);
  Open({5});
  EXPECT_FALSE(Node(kLevelBtn)->activeSelf());
  EXPECT_FALSE(Node("Panel/viewRoom/InformatItem/Texts/NextInComeGo")->activeSelf());
  EXPECT_TRUE(Node("Panel/viewRoom/InformatItem/FinishImg")->activeSelf());
  // With no further level to work towards, the progress bar stands full.
  EXPECT_FLOAT_EQ(Node("Panel/viewRoom/InformatItem/Texts/sProgress")->getComponent<engine::Slider>()->value(), 1.0f);
}

TEST_F(TrainingRoomWindowTest, ABonusNotReachedYetShowsItsFirstLevelInGrey) {
  ASSERT_TRUE(started);
  ASSERT_EQ(Chapter().GetTeacherLevel(1), 0);
  Open({5, 0, 1});
  // Teacher 1's income bonus starts at level 1 with 10 percent.
  const std::string income = "Panel/viewTeacher/TeacherInfoItem_0/";
  // At level 0 the bonus has no value of its own, so the row shows that of the first level
  // granting it, together with the level that unlocks it.
  EXPECT_EQ(TextOf(income + "tCurrValue"), "+10%");
  EXPECT_EQ(TextOf(income + "imgUnlockBack/tUnlockLv"), "Lv.1 " + ResourcesManager::Text("key_128"));
  EXPECT_FALSE(Node(income + "tNextValue")->activeSelf());
  EXPECT_EQ(TextOf("Panel/viewTeacher/btUpgrade/tUpgradeInfo"), ResourcesManager::Text("key_128"));
  // At level 4 of 0..5 the next value comes from the level-5 row; at 5 the button gives way to the mark.
  Chapter().SetTeacherLevel(1, 4);
  // The level was written directly, so the window is opened again to draw it.
  Open({5, 0, 1});
  EXPECT_EQ(TextOf(income + "tCurrValue"), "+50%");
  EXPECT_EQ(TextOf(income + "tNextValue"), "+70%");
  Chapter().SetTeacherLevel(1, 5);
  Open({5, 0, 1});
  EXPECT_FALSE(Node("Panel/viewTeacher/btUpgrade")->activeSelf());
  EXPECT_TRUE(Node("Panel/viewTeacher/imgFinish")->activeSelf());
  // Level 5 is the last row, so there is no next value to read.
  EXPECT_FALSE(Node(income + "tNextValue")->activeSelf());
}

TEST_F(TrainingRoomWindowTest, WhileAGuideStepRunsAnAffordableLevelIsFreeAndAnUnaffordableOneRefused) {
  ASSERT_TRUE(started);
  RunningGuide guide;
  auto* before = GuideServices::Guide();
  // The guide lives on this test's stack, so the previous one has to be put back before the test
  // ends. The checks in between are EXPECTs, which do not return early and skip that step.
  GuideServices::Install(&guide);
  const int lv = Chapter().GetBuilderLevel(5);
  const double cost = Builder().FuncBuilderLvUpCost(5, lv);
  DatasManager::SetPlayerHonor(1e6);
  DatasManager::SetPlayerGold(cost);
  Open({5});
  host.clear();
  Tap(kLevelBtn);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), lv + 1);
  EXPECT_EQ(DatasManager::PlayerGold(), cost) << "free in the guide";
  EXPECT_EQ(host.count("Event_coin_use"), 0u);
  EXPECT_EQ(guide.events, (std::vector<std::string>{"ClickUpgrade"}));
  // One gold below the next level's price: the guide waives the payment but not the need to be
  // able to pay.
  DatasManager::SetPlayerGold(Builder().FuncBuilderLvUpCost(5, lv + 1) - 1);
  Tap(kLevelBtn);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), lv + 1) << "still refused when it could not be paid";
  GuideServices::Install(before);
}

TEST_F(TrainingRoomWindowTest, UpgradesAndAHireSurviveARestartAndAreNotPaidAgain) {
  ASSERT_TRUE(started);
  const int lv = Chapter().GetBuilderLevel(5);
  const double cost = Builder().FuncBuilderLvUpCost(5, lv);
  DatasManager::SetPlayerHonor(1e6);
  // Covers the level and then teacher 1's hire at 300 gold, so both purchases can go through one
  // after the other.
  DatasManager::SetPlayerGold(cost + 300);
  Open({5});
  Tap(kLevelBtn);
  Tap("Panel/Tabs/toggleTeacher");
  ASSERT_TRUE(Node("Panel/viewTeacher")->activeSelf());
  Tap("Panel/viewTeacher/btUpgrade");
  ASSERT_EQ(Chapter().GetTeacherLevel(1), 1);
  CloseWindow();
  const double gold = DatasManager::PlayerGold();
  runtime->focus(false);  // the game saves when it loses focus

  Restart();
  // Restart starts the game anew, so the flag has to be checked again before the chapter data is
  // read.
  ASSERT_TRUE(started);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), lv + 1);
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 1);
  // A purchase charged a second time while loading would leave less than the balance noted before
  // the restart.
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
  // The reopened window shows the saved state and takes nothing.
  Open({5, 0, 1});
  EXPECT_EQ(TextOf("Panel/viewTeacher/tTeacherLv"), "Lv.1");
  EXPECT_EQ(TextOf("Panel/viewRoom/InformatItem/Texts/LvUpTxt"), engine::format("Lv.{0}", lv + 1));
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
}

TEST_F(TrainingRoomWindowTest, PricesAreGreyedAgainstTheBalanceWhileShown) {
  ASSERT_TRUE(started);
  DatasManager::SetPlayerHonor(1e6);
  DatasManager::SetPlayerGold(1e12);
  Open({5});
  // Looks the node up at each call, so it reads the image's present material and not one
  // remembered from the opening.
  auto material = [this](const std::string& path) { return Node(path)->getComponent<engine::Image>()->material; };
  const std::string buttons[] = {kLevelBtn, "Panel/viewRoom/SeatItem/AddNewSeatBtn",
                                 "Panel/viewRoom/ServerTimeItem/LvUpBtn"};
  for (const auto& b : buttons) EXPECT_EQ(material(b), "") << b;
  DatasManager::SetPlayerGold(0);
  // No step lies between the payment and this check: the buttons are redrawn within the balance
  // change itself.
  for (const auto& b : buttons) EXPECT_NE(material(b), "") << b << " greyed at once";
  DatasManager::SetPlayerGold(1e12);
  for (const auto& b : buttons) EXPECT_EQ(material(b), "") << b;
}

// A closed window hears no payment: its prices keep their last look until it opens again, and the opening draws
// the balance of that moment.
TEST_F(TrainingRoomWindowTest, AClosedWindowIsDrawnAgainstTheBalanceOfItsNextOpening) {
  ASSERT_TRUE(started);
  DatasManager::SetPlayerHonor(1e6);
  DatasManager::SetPlayerGold(1e12);
  Open({5});
  CloseWindow();
  // Closing has to be complete first; a window still open would react to the balance change below.
  ASSERT_FALSE(TrainingRoomWindow::Instance->IsWindowShowed);
  auto material = [this](const std::string& path) { return Node(path)->getComponent<engine::Image>()->material; };
  DatasManager::SetPlayerGold(0);
  EXPECT_EQ(material(kLevelBtn), "") << "not redrawn while closed";
  Open({5});
  EXPECT_NE(material(kLevelBtn), "") << "greyed by the opening";
  // The opening also refreshes the level text, not just the look of the prices.
  EXPECT_EQ(TextOf("Panel/viewRoom/InformatItem/Texts/LvUpTxt"),
            engine::format("Lv.{0}", Chapter().GetBuilderLevel(5)));
}

}  // namespace
