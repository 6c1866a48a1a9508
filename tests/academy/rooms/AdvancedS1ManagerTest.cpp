// The advancement hall: seats and adornment by the advancement seat number, one shared timer per batch, the end
// of a batch with its rolls and experience, the speed-up, taps, and experience across a save and reload.
#include "academy/rooms/AdvancedS1Manager.h"
#include "data/buildings/DataBuilder.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/Log.h"
#include "tests/academy/KindsFixture.h"

namespace kindtests {
namespace {

// Stands in for the soldier's advancement task: when the hall's batch is over, it rolls as told.
class Roller : public engine::Component {
 public:
  // A test sets these before the batch ends; by default a soldier succeeds and rises to Rank1. The
  // count lets a test check that a batch makes a soldier roll exactly once.
  bool succeed = true;
  SoldierRank newRank = SoldierRank::Rank1;
  int rolls = 0;

 protected:
  // State 2 is what the hall leaves on a soldier when its batch ends. Both outcomes move the state
  // off 2, to 10 or 0, so the next frame does not roll again. Nothing here takes the 10 back, yet
  // the batch test expects 0 in the end.
  void onUpdate() override {
    auto* soldier = getComponent<PlayerBase>();
    if (soldier->AdvancedState != 2) return;
    ++rolls;
    if (succeed) soldier->SetPlayerRank(newRank);
    soldier->AdvancedState = succeed ? 10 : 0;
  }
};

// Fixture for a hall on building 9. Soldiers carry a Roller in place of their own task, and
// expected experience is worked out from the live records, not written as fixed numbers.
class AdvancedS1ManagerTest : public KindsFixture {
 protected:
  // Marks building 9 as built before a test body runs, so a test only has to choose the seat
  // number.
  AdvancedS1ManagerTest() { Chapter().SetBuilderHasBuilded(9, true); }

  // Builds seats at x = 0, 1, 2 and so on, with one adornment per seat. A test sets the
  // advancement seat number before calling this when it wants the first refresh to see it.
  AdvancedS1Manager* MakeHall(int seats = 3) {
    return MakeKind<AdvancedS1Manager>(9, SoldierTreeName::S1Advanced, 1,
                                       [&](AdvancedS1Manager& hall, engine::GameObject* obj) {
                                         for (int i = 0; i < seats; ++i) {
                                           auto seat = MakePlace<RoomItemControl>(obj, float(i));
                                           seat->trainingData.standPoint = MakeAt(seat->gameObject(), float(i));
                                           hall.roomItemControls.push_back(seat);
                                           hall.lvAdorns.push_back(MakeAt(obj, 0));
                                         }
                                         // One bar is enough whatever the number of seats, because
                                         // the whole batch shares one timer.
                                         hall.i_progress.push_back(MakeBar(obj));
                                         hall.effIdle = MakeAt(obj, 0)->addComponent<engine::ParticleSystem>();
                                         hall.effLoop = MakeAt(obj, 0)->addComponent<engine::ParticleSystem>();
                                         hall.fxSuccess = engine::makeClip("fxSuccess", 1);
                                         obj->addComponent<engine::AudioSource>();
                                       });
  }
  // The Roller goes on the walker's own object, since it finds its soldier through getComponent
  // there. Its new rank stays Rank1 unless the test changes it through the returned pointer.
  std::pair<TestWalker*, Roller*> MakeSoldier(bool succeed = true) {
    auto* w = MakeWalker("soldier");
    auto* r = w->gameObject()->addComponent<Roller>();
    r->succeed = succeed;
    return {w, r};
  }
  // What a soldier's tasks do when it sits down.
  static void SitDown(AdvancedS1Manager& hall, PlayerBase& soldier) {
    // GetRoom yields the first free open seat, so it has to be marked used before the next soldier
    // sits down; otherwise both would get the same one. The call needs a free seat, as the result
    // is used without a null check.
    hall.GetRoom()->SetUse(true);
    hall.SetPlayer(&soldier);
    hall.ActivityAdvanced();
  }
  // What one successful advancement earns at the building's present experience level. Reading it
  // from the data keeps the expectations right when the tables change.
  int PerAdvance() {
    return DatasManager::GetUserData<DataBuilder>()->GetAdvanceModelExp(1, Chapter().GetAdvancedBuilderExpLv(9));
  }
  static BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
  // The record of `group` as one credit of `gain` leaves it (the record applies its own bonus and level rule).
  static std::pair<int, int> AfterOneCredit(int group, int gain) {
    // The reference points at the live record and the next line copies it. SetSoliderExp then
    // works on the real record, the result is read, and the copy is written back. Call this before
    // the credit under test, because it starts from the experience held at that moment.
    auto& attr = *Soldiers().GetSoliderAttr(group);
    auto kept = attr;
    Soldiers().SetSoliderExp(group, attr.Exp + gain);
    std::pair<int, int> out{attr.Level, attr.Exp};
    attr = kept;
    return out;
  }
  // Level first, then experience, in the same order as AfterOneCredit, so the two pairs can be
  // compared directly.
  static std::pair<int, int> Record(int group) {
    return {Soldiers().GetSoliderLv(group), Soldiers().GetSoliderExp(group)};
  }
};

TEST_F(AdvancedS1ManagerTest, TheAdvancementSeatNumberOpensSeatsAndPicksOneAdornment) {
  Chapter().SetAdvancedBuilderSeatNumber(9, 2);
  auto* hall = MakeHall();
  Step(0.02);
  EXPECT_EQ(Open(hall->roomItemControls), (std::vector<bool>{true, true, false}));
  // The adornment shown is the one at index seat number minus one: with 2 seats, index 1 alone.
  // Seats add up, adornments replace each other.
  EXPECT_EQ(Shown(hall->lvAdorns), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(hall->LastSeatNum, 2);
  EXPECT_FLOAT_EQ(hall->serviceTimeMax, float(DatasManager::GetAdvanceTime(9)));
  EXPECT_TRUE(hall->effIdle->isPlaying());
  EXPECT_FALSE(hall->effLoop->isPlaying());
  EXPECT_FALSE(RoomDesks::IsShown(*hall->i_progress[0]));

  // Lookup by index checks only the range: -1 gives null, while seat 2 is returned although the
  // seat number has left it closed.
  EXPECT_EQ(hall->GetRoom(-1, 9), nullptr);
  EXPECT_EQ(hall->GetRoom(2, 9), hall->roomItemControls[2].get());
  // GetPoint also claims the seat whose stand point it returns. Seat 0 is therefore in use
  // afterwards, and the next GetRoom moves on to seat 1.
  EXPECT_EQ(hall->GetPoint(), hall->roomItemControls[0]->trainingData.standPoint.get());
  EXPECT_TRUE(hall->roomItemControls[0]->IsUse());
  EXPECT_EQ(hall->GetRoom(), hall->roomItemControls[1].get());
}

TEST_F(AdvancedS1ManagerTest, ASoldierWhoSitsDownWhileTheTimerRunsEndsWithTheBatch) {
  Chapter().SetAdvancedBuilderSeatNumber(9, 3);
  auto* hall = MakeHall();
  auto [a, rollA] = MakeSoldier();
  auto [b, rollB] = MakeSoldier();
  Step(0.02);
  // Both soldiers rise to rank 1, so the hall is expected to add up their gains and credit them
  // once. It is worked out now, before the batch changes the record.
  auto expected = AfterOneCredit(1, 2 * PerAdvance());
  SitDown(*hall, *a);
  float length = hall->serviceTimeMax;
  // The test spends 3 seconds before the second soldier joins and then stops just short of the
  // end, so a shorter batch would make the later steps meaningless.
  ASSERT_GT(length, 4);
  EXPECT_TRUE(hall->isActivity);
  EXPECT_TRUE(RoomDesks::IsShown(*hall->i_progress[0]));
  EXPECT_TRUE(hall->effLoop->isPlaying());
  EXPECT_FALSE(hall->effIdle->isPlaying());
  Step(3);
  SitDown(*hall, *b);  // joins: the timer goes on
  EXPECT_GT(hall->serviceTime, 2.9f);
  EXPECT_EQ(hall->GetPlayerIndex(b), 1);
  EXPECT_EQ(a->AdvancedState, 1);
  EXPECT_NEAR(hall->GetProgressFillAmount(0), 3 / length, 0.01);

  // Stops 0.1 seconds short of the end and then goes 0.1 past it. With a length of 10 that is 3 +
  // 6.9 = 9.9, where nobody has rolled, and then 10.1, where both have, including the soldier who
  // sat for only about 7 seconds.
  Step(length - 3 - 0.1);
  EXPECT_EQ(rollA->rolls, 0);
  Step(0.2);
  EXPECT_EQ(rollA->rolls, 1);
  EXPECT_EQ(rollB->rolls, 1);
  // The rolls come after the timer ends, so the hall gets a few more frames to collect them,
  // credit the experience and let the soldiers go.
  Step(0.1);
  EXPECT_FALSE(hall->isActivity);
  EXPECT_TRUE(hall->playerList.empty());
  EXPECT_EQ(a->AdvancedState, 0);
  EXPECT_EQ(b->AdvancedState, 0);
  EXPECT_FALSE(RoomDesks::IsShown(*hall->i_progress[0]));
  EXPECT_TRUE(hall->effIdle->isPlaying());
  // Two successes still play the success sound once, just as they share one floating count below.
  EXPECT_EQ(hall->ASource->playCount(), 1);
  // Two successes in one call.
  EXPECT_EQ(Record(1), expected);
  ASSERT_EQ(Effects("effAddExp").size(), 1u);
  EXPECT_FLOAT_EQ(Effects("effAddExp")[0].y, 0.65f);

  // The next soldier starts a new batch.
  hall->GetRoom(0, 9)->SetUse(false);
  SitDown(*hall, *a);
  EXPECT_TRUE(hall->isActivity);
  // The timer has to start from zero again; if it went on from the last batch, the new one would
  // end almost at once.
  EXPECT_LT(hall->serviceTime, 0.1f);
}

TEST_F(AdvancedS1ManagerTest, TheSpeedUpThreeSecondsInEndsTheAdvancementAtTheNextFrame) {
  Chapter().SetAdvancedBuilderSeatNumber(9, 1);
  auto* hall = MakeHall();
  auto [a, roll] = MakeSoldier();
  Step(0.02);
  SitDown(*hall, *a);
  Step(3);
  ASSERT_TRUE(hall->isActivity);
  // The flag cuts the batch length to 2 seconds while the timer already stands near 3, so the very
  // next frame finds it over.
  BuildMgr::IsSpeedUpTraning = true;
  runtime->step(1.0 / 60);  // ends; the batch is released at the end of the frame
  EXPECT_FLOAT_EQ(hall->serviceTimeMax, 2);
  EXPECT_FALSE(hall->isActivity);
  // The soldier still shows state 2 because its Roller has not run since the hall ended the batch.
  // The roll comes with the following frame.
  EXPECT_EQ(a->AdvancedState, 2);
  runtime->step(1.0 / 60);
  EXPECT_EQ(roll->rolls, 1);
}

TEST_F(AdvancedS1ManagerTest, ABatchWithoutSuccessCreditsNothing) {
  Chapter().SetAdvancedBuilderSeatNumber(9, 2);
  auto* hall = MakeHall();
  auto [a, rollA] = MakeSoldier(false);
  auto [b, rollB] = MakeSoldier(false);
  Step(0.02);
  auto before = Record(1);
  SitDown(*hall, *a);
  SitDown(*hall, *b);
  BuildMgr::IsSpeedUpTraning = true;
  // The sped-up batch takes 2 seconds, which leaves half a second for the rolls and for any credit
  // that should not come.
  Step(2.5);
  EXPECT_EQ(rollA->rolls + rollB->rolls, 2);
  EXPECT_EQ(Record(1), before);
  EXPECT_TRUE(Effects("effAddExp").empty());
}

TEST_F(AdvancedS1ManagerTest, EachSuccessCreditsTheRankItsOwnSoldierRoseTo) {
  Chapter().SetAdvancedBuilderSeatNumber(9, 4);
  auto* hall = MakeHall(4);
  // Sits down first, so a hall that took the rank from the first player in its list would credit
  // the wrong one.
  auto [failed, r0] = MakeSoldier(false);  // keeps its old rank and credits nothing
  auto [first, r1] = MakeSoldier();
  auto [second, r2] = MakeSoldier();
  auto [third, r3] = MakeSoldier();
  r1->newRank = SoldierRank::Rank2;
  r2->newRank = SoldierRank::Rank1;
  r3->newRank = SoldierRank::Rank2;
  Step(0.02);
  // The first and third soldiers rise to rank 2 and the second to rank 1, so group 2 expects one
  // credit of two gains and group 1 a credit of a single gain.
  auto two = AfterOneCredit(2, 2 * PerAdvance());
  auto one = AfterOneCredit(1, PerAdvance());
  for (auto* s : {static_cast<PlayerBase*>(failed), static_cast<PlayerBase*>(first), static_cast<PlayerBase*>(second),
                  static_cast<PlayerBase*>(third)})
    SitDown(*hall, *s);
  BuildMgr::IsSpeedUpTraning = true;
  Step(2.5);
  EXPECT_EQ(Record(2), two);
  EXPECT_EQ(Record(1), one) << "the rank-1 success is not credited to the first success's rank 2";
  EXPECT_EQ(Effects("effAddExp").size(), 2u) << "one floating count per credited rank";
}

TEST_F(AdvancedS1ManagerTest, ARankWithoutASoldierRecordIsLoggedAndCreditsNothing) {
  auto* hall = MakeHall();
  Step(0.02);
  // Capturing starts after the first frame, so the count below holds only what this call logs.
  engine::Log::Capture log;
  hall->AddExpForAdvance(-1, 2);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(Effects("effAddExp").empty());
}

TEST_F(AdvancedS1ManagerTest, TheFirstHallAnswersTapsOnlyOnceClassroomFourStands) {
  auto* hall = MakeHall();
  Step(0.02);
  // The hall on building 9 depends on building 8. While that is missing, a tap does nothing at
  // all: no window, no guide event and no sound.
  Chapter().SetBuilderHasBuilded(8, false);
  sounds.played.clear();
  hall->onTap();
  EXPECT_TRUE(windows.opened.empty());
  EXPECT_TRUE(guide.events.empty());
  EXPECT_TRUE(sounds.played.empty());
  Chapter().SetBuilderHasBuilded(8, true);
  hall->onTap();
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"AdvancedWindow", {9}}}));
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickAdvanced"});
  EXPECT_EQ(sounds.count("clickbtn"), 1);

  guide.running = true;
  // A quest entry is refused while the guide runs, so the window count stays at the one opened by
  // the tap.
  hall->TaskOpen(6, 1, "2");
  EXPECT_EQ(windows.opened.size(), 1u);
  guide.running = false;
  hall->TaskOpen(6, 1, "2");
  ASSERT_EQ(windows.opened.size(), 2u);
  EXPECT_EQ(windows.opened[1].args.size(), 4u);  // the fourth names the item to point at
  EXPECT_EQ((std::vector<int>{windows.opened[1].args[0], windows.opened[1].args[1], windows.opened[1].args[2]}),
            (std::vector<int>{9, 6, 1}));
}

TEST_F(AdvancedS1ManagerTest, CreditedExperienceSurvivesASaveAndAReloadedHallCreditsOnlyItsNewBatch) {
  Chapter().SetAdvancedBuilderSeatNumber(9, 1);
  auto* hall = MakeHall();
  auto [a, roll] = MakeSoldier();
  Step(0.02);
  auto expected = AfterOneCredit(1, PerAdvance());
  // Set before the soldier sits down, so the batch is short from its start and 2.5 seconds cover
  // it whole.
  BuildMgr::IsSpeedUpTraning = true;
  SitDown(*hall, *a);
  Step(2.5);
  ASSERT_EQ(Record(1), expected);
  manager->SaveBeanEntity();
  Restart();
  MakeEffects();
  BuildMgr::IsSpeedUpTraning = true;
  EXPECT_EQ(Record(1), expected);
  // Starts from the reloaded record, so it already includes the first batch. If the new hall
  // credited the old batch again, the final record would go beyond this.
  auto next = AfterOneCredit(1, PerAdvance());
  auto* again = MakeHall();
  auto [b, roll2] = MakeSoldier();
  Step(0.02);
  EXPECT_FALSE(again->isActivity);  // nothing runs until a soldier sits down
  SitDown(*again, *b);
  Step(2.5);
  EXPECT_EQ(Record(1), next);
}

}  // namespace
}  // namespace kindtests
