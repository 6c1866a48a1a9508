// The special event rotation in the running game: the one-minute wait, the offer's values, the expiry and the
// turn of events, the run and its graded result, the stand while the rotation is locked, and a restart in each
// state. The reward rules of both events are checked against their table of cases.
#include "battle/SpecialEventMgr.h"

#include <gtest/gtest.h>

#include "battle/Figures.h"
#include "core/texts/ResourcesManager.h"
#include "data/economy/ChangeNotify.h"
#include "engine/values/Format.h"
#include "tests/battle/EventsFixture.h"

namespace eventtests {
namespace {

using M = SpecialEventMgr;

// Drives the rotation through its four states, Waiting, Offered, Running and Finished, by letting
// simulated seconds pass and by calling GetSpecialEvent to accept an offer. State, goals and
// rewards are read through static accessors backed by the saved data, so a test can plant values
// there and a restart can show what is kept. The bar's texts and the timer signal show the same
// countdown from the player's side. An unanswered offer expires and hands the turn to the other
// event, while a finished run waits until it is collected.
class SpecialEventMgrTest : public EventsFixture {
 protected:
  M& Mgr() { return *M::Instance; }
  std::string BarTimer() { return Mgr().tTimer->text; }
  std::string BarName() { return Mgr().tEventNameState->text; }
};

TEST_F(SpecialEventMgrTest, TheOfferComesAfter61TicksWithValuesDrawnAroundTheCurrentFigures) {
  ASSERT_TRUE(Start());
  SoldierType1(true);
  ASSERT_TRUE(Mgr().IsUnlocked());
  EXPECT_EQ(M::EventState(), M::Waiting);
  std::vector<std::string> ticks;
  bool overSeen = false;
  auto listening = M::ActionHandleTimer().connect([&](const std::string& text, bool over) {
    // Recording stops at the first tick that reports the end, so the ticks of the countdown that
    // follows are not counted.
    if (overSeen) return;
    ticks.push_back(text);
    overSeen = over;
  });
  Run(0.5);
  EXPECT_EQ(Mgr().bar->transform().localScale().x, 0) << "folded while waiting";
  double cp = 0;
  for (int s = 0; s < 70 && M::EventState() == M::Waiting; ++s) {
    // Power is sampled before each second, so after the loop `cp` holds the figure from just
    // before the offer was drawn.
    cp = Power();
    Run(1);
  }
  ASSERT_EQ(M::EventState(), M::Offered);
  ASSERT_FALSE(ticks.empty());
  EXPECT_TRUE(overSeen);
  // A minute counted down from (01:00) to (00:00) shows both ends, hence 61 ticks and not 60. If
  // the listener came too late for the first one, 60 were recorded and one is added.
  EXPECT_EQ(ticks.back(), "(00:00)");
  // The start's own tick ("(01:00)") may come before the listener.
  EXPECT_EQ(ticks.size() + (ticks.front() == "(01:00)" ? 0 : 1), 61u) << ticks.front();
  // The lower goal lies between half and all of the power, the upper one between all of it and 2.5
  // times. The 1 taken off leaves room for the cut to a whole number: a power of 101 gives 50.5,
  // cut to 50, and 49 is still accepted.
  EXPECT_GE(M::Event1CombatLow(), int(0.5 * cp) - 1);
  EXPECT_LE(M::Event1CombatLow(), cp);
  EXPECT_GE(M::Event1CombatHigh(), int(cp) - 1);
  EXPECT_LE(M::Event1CombatHigh(), 2.5 * cp);
  EXPECT_GT(M::Event1CombatHigh(), 0);
  EXPECT_EQ(M::Event1Rwarde(), int(Figures::Income()));
  EXPECT_EQ(BarName(), ResourcesManager::Text("key_event1Name"));
  Run(0.5);
  EXPECT_FLOAT_EQ(Mgr().bar->transform().localScale().x, 1) << "unfolded on the offer";
  // The listener holds references to this test's local variables, so it must be gone before they
  // are.
  listening.disconnect();
}

TEST_F(SpecialEventMgrTest, AnExpiredOfferPassesTheTurnEventOneThenTwoThenOne) {
  ASSERT_TRUE(Start());
  DatasManager::SetPlayerHonor(1000);
  std::vector<int> offered;
  // Three turns are needed to see the order wrap: the third offer has to be the first event again.
  for (int turn = 0; turn < 3; ++turn) {
    Run(61);
    ASSERT_EQ(M::EventState(), M::Offered) << turn;
    offered.push_back(M::EventIndex());
    Run(61);  // the offer expires
    EXPECT_EQ(M::EventState(), M::Waiting) << turn;
  }
  EXPECT_EQ(offered, (std::vector<int>{0, 1, 0}));
}

TEST_F(SpecialEventMgrTest, EventTwoOfferedAtALowHonorKeepsItsGoalAboveTheStart) {
  ASSERT_TRUE(Start());
  // The index is set during the wait because the offer is made for whichever event has the turn
  // when the countdown ends.
  M::SetEventIndex(M::Event2);
  DatasManager::SetPlayerHonor(5);
  Run(61);
  ASSERT_EQ(M::EventState(), M::Offered);
  EXPECT_EQ(M::Event2InitHonor(), 5);
  EXPECT_GT(M::Event2HonorHigh(), M::Event2InitHonor()) << "a goal at the start honor leaves nothing to divide by";
  const double income = Figures::Income();
  // No progress is not the full reward; reaching the goal is.
  EXPECT_EQ(M::GetEvent2Reward(), engine::truncateToInt64(double(0.2f) * income));
  DatasManager::SetPlayerHonor(M::Event2HonorHigh());
  EXPECT_EQ(M::GetEvent2Reward(), engine::truncateToInt64(1.5 * income));
}

TEST_F(SpecialEventMgrTest, EventTwoPaysByItsShareOfTheWayToTheGoal) {
  ASSERT_TRUE(Start());
  const double income = Figures::Income();
  struct Case {
    int init, goal;
    double honor, factor;
  };
  // The share is (honor - init) / (goal - init): 1030 of 1000 to 1100 is 0.3 and pays 0.4 of the
  // income, 1050 is 0.5 and pays 0.6, 1079 is 0.79 and pays 0.8. Honor beyond the goal earns no
  // more than the 1.5 for reaching it, and honor below the start still pays 0.2. The factors are
  // single-precision values widened to double, which shows in large sums: 0.6f of 1,000,000,000 is
  // cut to 600000023, not 600000000.
  const Case cases[] = {{1000, 1100, 1200, 1.5},
                        {1000, 1100, 1050, double(0.6f)},
                        {1000, 1100, 1000, double(0.2f)},
                        {1000, 1100, 1030, double(0.4f)},
                        {1000, 1100, 1079, double(0.8f)},
                        {1000, 1100, 1099, 1.0},
                        {1000, 1100, 1100, 1.5},
                        {1000, 1100, 900, double(0.2f)},
                        // A record from before goals were kept above the start: reached unless honor fell.
                        {5, 5, 5, 1.5},
                        {5, 5, 4, double(0.2f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.init << " " << c.goal << " " << c.honor);
    M::SetEvent2InitHonor(c.init);
    M::SetEvent2HonorHigh(c.goal);
    DatasManager::SetPlayerHonor(c.honor);
    EXPECT_EQ(M::GetEvent2Reward(), engine::truncateToInt64(c.factor * income));
  }
}

// The grading gets its figures and its random draw as arguments, so it runs here without a started
// game.
TEST(SpecialEventGrades, EventOneGradesAndPaysFromTheCombatPowerAtTheEnd) {
  struct Case {
    double cp;
    int rate;
    float lo, hi;
  };
  // Goal 1000, base reward 10000; the draw returns the middle of its range.
  const Case cases[] = {{1000, 1, 1, 1.2f},   {2000, 1, 1, 1.2f},   {499, 3, 0.2f, 0.5f}, {500, 2, 0.5f, 0.8f},
                        {799, 2, 0.5f, 0.8f}, {801, 2, 0.8f, 1.0f}, {950, 2, 0.8f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    // Starting at -1, which no range contains, makes the checks fail if the draw is never asked
    // for.
    float askedLo = -1, askedHi = -1;
    const auto r = M::GradeEvent1(c.cp, 1000, 10000, [&](float lo, float hi) {
      askedLo = lo, askedHi = hi;
      return (lo + hi) / 2;
    });
    EXPECT_EQ(r.rate, c.rate);
    EXPECT_FLOAT_EQ(askedLo, c.lo);
    EXPECT_FLOAT_EQ(askedHi, c.hi);
    // Repeats the draw's single-precision midpoint before widening it, so both sides are cut to
    // the same whole number.
    EXPECT_EQ(r.reward, std::int64_t(double((c.lo + c.hi) / 2) * 10000));
  }
  // Exactly 80 % of the goal is still below the single-precision 0.8.
  EXPECT_EQ(M::GradeEvent1(800, 1000, 100, [](float lo, float) { return lo; }).reward, 50);
  // An amount beyond the 32-bit range is cut, never wrapped.
  EXPECT_EQ(M::GradeEvent1(1, 1000, 5e9, [](float, float hi) { return hi; }).reward, 2147483647);
}

TEST_F(SpecialEventMgrTest, EventOneNearItsGoalIsGradedAfreshNotPaidTheLastResult) {
  ASSERT_TRUE(Start());
  SoldierType1(true);
  ASSERT_GT(Power(), 10);
  Run(61);
  ASSERT_EQ(M::EventState(), M::Offered);
  // The last event 1's result, still in the store.
  M::SetEvent1Rate(3);
  M::SetEvent1GetRwarde(12345);
  // Puts the power at 0.9 of the goal; a power of 90, for example, gets a goal of 100. That share
  // draws between 0.8 and 1.0, so a base of 100000 must pay 80000 to 100000 at rate 2, well away
  // from the planted 3 and 12345.
  M::SetEvent1CombatHigh(Power() / 0.9);
  M::SetEvent1Rwarde(100000);
  Mgr().GetSpecialEvent();
  EXPECT_EQ(M::EventState(), M::Running);
  EXPECT_EQ(BarName(), ResourcesManager::Text("key_event1Zhiyuan"));
  Run(89.5);
  EXPECT_EQ(M::EventState(), M::Running) << "a run of 1 min 30 s lasts 91 ticks";
  // Makes 91.5 s in all, just past the 91 ticks of the run.
  Run(2);
  ASSERT_EQ(M::EventState(), M::Finished);
  EXPECT_EQ(M::Event1Rate(), 2);
  EXPECT_GE(M::Event1GetRwarde(), 80000);
  EXPECT_LE(M::Event1GetRwarde(), 100000);
  EXPECT_EQ(BarTimer(), "(" + ResourcesManager::Text("key_done") + ")");
  Run(120);
  EXPECT_EQ(M::EventState(), M::Finished) << "the result waits to be taken";
}

TEST_F(SpecialEventMgrTest, NothingTicksUntilTheUnlockingBuildingStands) {
  // Building 6 not built at start: the rotation stands until a construction finds building 8 built.
  ASSERT_TRUE(Start());
  Chapter().SetBuilderHasBuilded(M::UnlockAtStart, false);
  Chapter().SetBuilderHasBuilded(M::UnlockOnBuild, false);
  Chapter().Save();
  // The unlock is decided at start from the saved buildings, so both flags are saved as not built
  // before the game comes up again.
  Restart();
  EXPECT_FALSE(Mgr().IsUnlocked());
  Run(200);
  EXPECT_EQ(M::EventState(), M::Waiting);
  // After 200 s, more than three full waits, the countdown has not lost a tick.
  EXPECT_EQ(Mgr().TimeSpanTicks(), M::OfferTicks);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild);
  EXPECT_FALSE(Mgr().IsUnlocked()) << "building 8 still not built";
  // The flag is set before the notice goes out, because the notice only makes the manager look at
  // the building's state again.
  Chapter().SetBuilderHasBuilded(M::UnlockOnBuild, true);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild, std::vector<int>{M::UnlockOnBuild});
  EXPECT_TRUE(Mgr().IsUnlocked());
  Run(61.5);
  EXPECT_EQ(M::EventState(), M::Offered);
}

TEST_F(SpecialEventMgrTest, ARestartDropsAnOfferResumesARunAndKeepsAResult) {
  ASSERT_TRUE(Start());
  Run(61);
  ASSERT_EQ(M::EventState(), M::Offered);
  Restart();
  EXPECT_EQ(M::EventState(), M::Waiting) << "an open offer goes back to waiting";

  Run(61);
  ASSERT_EQ(M::EventState(), M::Offered);
  Mgr().GetSpecialEvent();
  Run(30);
  Restart();
  ASSERT_EQ(M::EventState(), M::Running) << "a running event survives";
  EXPECT_LE(Mgr().TimeSpanTicks(), M::RunTicks);
  // A full run's length is enough whatever the restart left of the countdown, since the time
  // remaining is at most RunTicks.
  Run(91);
  ASSERT_EQ(M::EventState(), M::Finished);
  const int reward = M::Event1GetRwarde();
  Restart();
  EXPECT_EQ(M::EventState(), M::Finished);
  EXPECT_EQ(M::Event1GetRwarde(), reward);
}

TEST_F(SpecialEventMgrTest, TheRemainingRunIsSavedWhenTheAppLosesFocus) {
  ASSERT_TRUE(Start());
  Run(61);
  Mgr().GetSpecialEvent();
  Run(40);
  runtime->focus(false);
  const auto saved = std::stoll(prefs->getString("SpecialEventTimer"));
  EXPECT_LT(saved, M::RunTicks);
  // Time is stored in units of 10,000,000 to the second. After 40 s of running, 45 s is the most
  // that may be missing, which proves that the remainder was saved and not a much older or empty
  // value.
  EXPECT_GT(saved, M::RunTicks - 45 * 10'000'000LL);
  Restart();
  // The 1.5 s allowed covers a tick or so passing while the game comes back up.
  EXPECT_NEAR(double(Mgr().TimeSpanTicks()), double(saved), 1.5 * 10'000'000);
}

}  // namespace
}  // namespace eventtests
