/*
 * Checks the magic tree's timed reward: when it is ready, what a collection pays, and how the next
 * time is stored and counted down. The tests build a tree, run one frame so that it starts, then
 * move the clock and let the one-second heartbeat refresh the two views and the text. The stored
 * tick text under one preference key links a tree to its successor after a restart, so several
 * tests write that key before building a tree or read it afterwards.
 */
#include "academy/facilities/MagicTreeMgr.h"

#include "data/buildings/DataBuilder.h"
#include "tests/academy/FacilityFixture.h"

namespace magic_tree_mgr_test {

class MagicTreeMgrTest : public facility_fixture::FacilityFixture {
 protected:
  MagicTreeMgrTest() {
    // The tree belongs to building 27; level 1 gives the 5 soul and the 120 minutes that the tests
    // expect.
    Chapter().SetBuilderLevel(27, 1);
    manager->SaveBeanEntity();
  }
  // Makes the BuildMgr ahead of the tree, whose countdown follows the BuildMgr heartbeat. The tree
  // has not started when this returns: a test can still end it unstarted, and the others run a
  // frame first.
  MagicTreeMgr* MakeTree() {
    engine::BuildScope scope;
    MakeBuildMgr();
    auto* tree = engine::GameObject::create("Tree")->addComponent<MagicTreeMgr>();
    countdown = View("timer", true);
    ready = View("ready", false);
    text = Label("timerText");
    value = Label("value");
    tree->viewTimer = countdown;
    tree->viewRewarde = ready;
    tree->timer = text;
    tree->tValue = value;
    return tree;
  }
  // Destroys the tree and runs a frame so that its ending is complete before the stored time is
  // read or a new tree is made.
  void EndScene(MagicTreeMgr* tree) {
    engine::destroy(tree->gameObject());
    runtime->step(1.0 / 60);
  }
  // The fallback text tells a missing key apart from a stored time.
  std::string Stored() const { return engine::Prefs::current().getString("_dtGetMagicTreeRewarde", "<none>"); }

  engine::GameObject *countdown = nullptr, *ready = nullptr;
  engine::Text *text = nullptr, *value = nullptr;
};

// With no stored time there is nothing to wait for, so the first reward is offered without a
// countdown.
TEST_F(MagicTreeMgrTest, FirstStartIsReadyAtOnce) {
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  EXPECT_TRUE(tree->CanGetRewarde());
  EXPECT_TRUE(ready->activeSelf());
  EXPECT_FALSE(countdown->activeSelf());
  EXPECT_EQ(value->text, "+5");
}

TEST_F(MagicTreeMgrTest, CollectionPaysAndCountsTheIntervalDownOnTheHeartbeat) {
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  ASSERT_EQ(tree->TimeInterval(), 120);
  const double soul = DatasManager::PlayerSoliderSoul();
  tree->GetRewarde();
  tree->GetRewarde();  // the control pressed twice pays once
  EXPECT_DOUBLE_EQ(DatasManager::PlayerSoliderSoul(), soul + 5);
  EXPECT_EQ(host.count("Event_essence_get"), 1u);
  EXPECT_EQ(Tail(host.calls("Event_essence_get"), 2), "\"rune_tree\",5.0");
  EXPECT_EQ(text->text, "02:00:00");
  EXPECT_FALSE(ready->activeSelf());
  EXPECT_TRUE(countdown->activeSelf());
  Step(2);
  EXPECT_EQ(text->text, "01:59:58");
  // After the two seconds 01:59:58 remain. Moving 119 minutes on leaves 58 s, and the next beat
  // still finds time left; one more minute takes the clock past the stored time.
  engine::Clock::advance(engine::TimeSpan::fromMinutes(119));
  Step(1);
  EXPECT_FALSE(tree->CanGetRewarde());
  engine::Clock::advance(engine::TimeSpan::fromMinutes(1));
  Step(1);
  EXPECT_TRUE(tree->CanGetRewarde());
  EXPECT_TRUE(ready->activeSelf());
}

TEST_F(MagicTreeMgrTest, RestartKeepsTheCountdownAndABackwardClockNeverPaysEarly) {
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  tree->GetRewarde();
  const auto nextReady = tree->DtGetRewarde();
  const double soul = DatasManager::PlayerSoliderSoul();
  // The process dies without ending the scene: the reward and its new time were stored together.
  Restart();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerSoliderSoul(), soul);
  EXPECT_EQ(Stored(), nextReady.toTickText());
  // The stored time is the collection plus 2 h, so 3 h before it is one hour before the
  // collection. The wait grows to 3 h instead of being cut short or restarted.
  engine::Clock::set(nextReady.addHours(-3));  // an hour earlier than at the collection
  tree = MakeTree();
  Step(2);
  EXPECT_FALSE(tree->CanGetRewarde());
  EXPECT_EQ(tree->DtGetRewarde(), nextReady);
  EXPECT_EQ(text->text.substr(0, 3), "02:");  // 3 h to go, the hours component only
  // About 2:59:58 remain here; 179 minutes later it is under a minute, still not ready, and the 2
  // minutes after that pass the stored time.
  engine::Clock::advance(engine::TimeSpan::fromMinutes(179));
  Step(1);
  EXPECT_FALSE(tree->CanGetRewarde());
  engine::Clock::advance(engine::TimeSpan::fromMinutes(2));
  Step(1);
  EXPECT_TRUE(tree->CanGetRewarde());
  EndScene(tree);
  // Ending the scene without a second collection leaves the stored time as it was.
  EXPECT_EQ(Stored(), nextReady.toTickText());
}

// The heartbeat on which the time left reaches exactly zero is the one that shows the ready view, not the next.
TEST_F(MagicTreeMgrTest, TheRewardIsReadyOnTheHeartbeatAtWhichItsTimeReachesZero) {
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  tree->GetRewarde();
  ASSERT_FALSE(tree->CanGetRewarde());
  using Beat = std::pair<std::int64_t, bool>;  // the ticks left and whether the reward is ready
  std::vector<Beat> beats;
  // Connected after the tree: it reads what the tree made of the same beat.
  engine::Connection seen = BuildMgr::ActionTimerRefreshForSecond().connect(
      [&] { beats.emplace_back((tree->DtGetRewarde() - engine::Clock::now()).ticks(), tree->CanGetRewarde()); });
  // Runs up to the first beat and stops in that frame, so the clock is set below right on a beat
  // and the following beats fall at whole seconds from it.
  for (int frame = 0; frame < 120 && beats.empty(); ++frame) runtime->step(1.0 / 60);
  ASSERT_EQ(beats.size(), 1u);
  // Beats are a whole second apart on the clock: two beats on, it reads the stored time itself.
  engine::Clock::set(tree->DtGetRewarde() - engine::TimeSpan::fromSeconds(2));
  for (int frame = 0; frame < 180 && beats.size() < 3; ++frame) runtime->step(1.0 / 60);
  // The handler refers to locals of this test, so it is disconnected before they go.
  seen.disconnect();
  const std::int64_t second = engine::TimeSpan::TicksPerSecond;
  ASSERT_EQ(beats.size(), 3u);
  // The clock was set 2 s before the stored time: the next beat reads one second left and not
  // ready, the one after reads zero and ready.
  EXPECT_EQ(beats[1], Beat(second, false));
  EXPECT_EQ(beats[2], Beat(0, true));
  EXPECT_TRUE(ready->activeSelf());
  EXPECT_FALSE(countdown->activeSelf());
}

// A wait of a day or more shows its days; the tree names its hours also below one.
TEST_F(MagicTreeMgrTest, CountdownShowsTheDaysOfALongWait) {
  // 25 h and 30 s is one day, one hour and some seconds. The spare 30 s keep the minutes at 00
  // after the first frame, and the comparison stops before the seconds.
  engine::Prefs::current().setString("_dtGetMagicTreeRewarde",
                                     engine::Clock::now().addHours(25).addSeconds(30).toTickText());
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  EXPECT_FALSE(tree->CanGetRewarde());
  EXPECT_EQ(text->text.substr(0, 9), "1d 01:00:");
}

TEST(RewardCountdown, TheCountdownTextNeverHidesALongerPart) {
  struct Case {
    std::int64_t seconds;
    bool withHours;
    const char* text;
  };
  // The cases sit on both sides of each change of form: 3599 s is 59:59, or 00:59:59 when hours
  // are asked for; 3600 s shows hours in either case; 86399 s is still 23:59:59 and 86400 s
  // becomes 1d 00:00:00.
  for (const Case& c :
       {Case{59 * 60 + 59, false, "59:59"}, Case{59 * 60 + 59, true, "00:59:59"}, Case{3600, false, "01:00:00"},
        Case{24 * 3600 - 1, false, "23:59:59"}, Case{24 * 3600, false, "1d 00:00:00"},
        Case{(3 * 24 + 5) * 3600 + 61, true, "3d 05:01:01"}, Case{0, false, "00:00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(RewardCountdown::FormatCountdown(engine::TimeSpan::fromSeconds(double(c.seconds)), c.withHours), c.text);
  }
}

TEST_F(MagicTreeMgrTest, DamagedStoredTimeRestartsTheCountdownInsteadOfPaying) {
  engine::Prefs::current().setString("_dtGetMagicTreeRewarde", "soon");
  engine::Log::Capture log;
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  // Text that cannot be read as a time must not count as a missing one, since a missing time makes
  // the reward ready at once.
  EXPECT_FALSE(tree->CanGetRewarde());
  EXPECT_EQ(text->text, "02:00:00");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_dtGetMagicTreeRewarde"));
}

// A time no game wrote (the year 9999) would hold the reward off for ever; it counts one interval from now.
TEST_F(MagicTreeMgrTest, AStoredTimeFarInTheFutureCountsOneIntervalAndIsKeptAside) {
  const std::string year9999 = engine::DateTime::fromParts(9999, 1, 1).toTickText();
  engine::Prefs::current().setString("_dtGetMagicTreeRewarde", year9999);
  engine::Log::Capture log;
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  EXPECT_FALSE(tree->CanGetRewarde());
  EXPECT_EQ(text->text, "02:00:00");
  EXPECT_EQ(engine::Prefs::current().getString("_dtGetMagicTreeRewarde.corrupt"), year9999);
  // The replacement time is written back at once, 120 minutes from now, so a further restart does
  // not meet the far date again.
  EXPECT_EQ(Stored(), engine::Clock::now().addMinutes(120).toTickText());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_dtGetMagicTreeRewarde"));
}

TEST_F(MagicTreeMgrTest, EndedBeforeItReadItsTimeLeavesTheStoredTime) {
  const auto later = engine::Clock::now().addMinutes(50).toTickText();
  engine::Prefs::current().setString("_dtGetMagicTreeRewarde", later);
  auto* tree = MakeTree();
  // No frame has run, so the tree has not read its time yet; its ending must not overwrite the
  // stored one with a value it never loaded.
  engine::destroy(tree->gameObject());
  runtime->step(1.0 / 60);
  EXPECT_EQ(Stored(), later);
}

TEST_F(MagicTreeMgrTest, UpgradeRaisesTheRewardAtOnceAndTheIntervalAtTheNextStart) {
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  Chapter().SetBuilderLevel(27, 2);
  auto* builder = DatasManager::GetUserData<DataBuilder>();
  EXPECT_EQ(tree->GetRewardeValue(), int(builder->SpecialBuildGetNumber(27, 2)));
  // The reward amount is looked up when asked for, while the interval is the one the tree took at
  // its start. The running tree therefore still counts 120 minutes, and the level 2 interval
  // arrives with the next tree.
  EXPECT_EQ(tree->TimeInterval(), 120);
  tree->GetRewarde();
  EXPECT_EQ(text->text, "02:00:00");
  EndScene(tree);
  tree = MakeTree();
  runtime->step(1.0 / 60);
  EXPECT_EQ(tree->TimeInterval(), builder->SpecialBuildTimeInterval(27, 2));
}

TEST_F(MagicTreeMgrTest, TapOpensTheSpecialWindowWhetherOrNotTheRewardWaits) {
  auto* tree = MakeTree();
  runtime->step(1.0 / 60);
  tree->onTap();
  tree->GetRewarde();
  tree->onTap();
  BuildMgr::IsFighting = true;
  tree->onTap();
  // Two windows for three taps: one with the reward waiting, one after it was collected, and none
  // while fighting.
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"SpecialWindow", {27}}, {"SpecialWindow", {27}}}));
  EXPECT_EQ(sounds.count("clickbtn"), 2);
}

}  // namespace magic_tree_mgr_test
