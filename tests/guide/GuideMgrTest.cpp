// The guide manager in the running game: when a step starts, what a start and a finish change, the flags it
// writes, the start-up pass over the built rooms, and the debug skip.
#include <functional>

#include "academy/debug/DebugTools.h"
#include "academy/facilities/HolyWaterMgr.h"
#include "academy/rewards/DailySignIn.h"
#include "core/audio/SoundManager.h"
#include "core/services/HudServices.h"
#include "core/windows/UIManager.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataAdvert.h"
#include "tests/guide/GuideFixture.h"

namespace {

class GuideMgrTest : public GuideFixture {
 protected:
  // Sets the flag in the player's record and nothing more: nothing is paid, and the tests trigger
  // the steps themselves, with DoStartGuide or by closing a window.
  static void Build(int group) { Chapter().SetBuilderHasBuilded(group, true); }
};

// Three outcomes are told apart: the step runs; it is passed over for good, with its flag written,
// because its goal is already met; or it is refused without a flag, so a later trigger can still
// start it. With building 8 alone the battle step is refused and unflagged; with 8 and 10 it
// starts.
TEST_F(GuideMgrTest, EachStepStartsOnlyWhenItsPreCheckAllowsAndSomeWriteTheirFlagInstead) {
  struct Case {
    const char* name;
    GuideStep step;
    // Runs in the started game just before the trigger, so it changes live data, not what a start
    // loads.
    std::function<void()> setUp;
    bool starts;
    bool flagged;  // the done-flag afterwards
  };
  const std::vector<Case> cases = {
      {"second classroom due", GuideStep::GuideBuildS1Room2, [] {}, true, false},
      {"second classroom already built", GuideStep::GuideBuildS1Room2, [] { Build(6); }, false, true},
      {"recruitment office at level 1", GuideStep::GuideRecruit, [] {}, true, false},
      {"recruitment office at level 2", GuideStep::GuideRecruit, [] { Chapter().SetPublicityLv(2); }, false, true},
      {"battle without building 8", GuideStep::GuideBattlefield, [] {}, false, false},
      {"battle with building 8 but no rally ground", GuideStep::GuideBattlefield, [] { Build(8); }, false, false},
      {"battle with building 8 and the rally ground", GuideStep::GuideBattlefield, [] { Build(8), Build(10); }, true,
       false},
      {"teachers without building 8", GuideStep::GuideTeacher, [] {}, false, false},
      {"teachers with building 8", GuideStep::GuideTeacher, [] { Build(8); }, true, false},
      {"tavern: flagged as it starts", GuideStep::GuideBar, [] {}, true, true},
      // Its lesson is the fountain's collect button, which shows only on a built fountain.
      {"fountain with classroom 3 only", GuideStep::GuideHolywater, [] { Build(7); }, false, false},
      {"fountain without classroom 3", GuideStep::GuideHolywater, [] { Build(28); }, false, false},
      {"fountain and classroom 3", GuideStep::GuideHolywater, [] { Build(7), Build(28); }, true, false},
      {"advancement hall", GuideStep::GuideAdvanced, [] {}, true, false},
      {"a step already done", GuideStep::GuideAdvanced,
       [] {
         engine::Prefs::current().setInt("GuideAdvanced", 1);
         // The loop below looks for a set flag in the saved store too, so setting it in memory
         // would not be enough.
         engine::Prefs::current().save();
       },
       false, true},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture begins on a new install, so only the later cases ask for one; otherwise the
    // flags and buildings of the case before would decide this one.
    if (!first) NewInstall();
    first = false;
    ASSERT_TRUE(StartPastTheFirstStep());
    c.setUp();
    GuideServices::DoStartGuide(c.step);
    EXPECT_EQ(Running(), c.starts);
    if (c.starts) {
      EXPECT_EQ(GuideServices::CurrGuideStep(), c.step);
    }
    EXPECT_EQ(Done(c.step), c.flagged);
    if (c.flagged) {
      EXPECT_EQ(prefs->saved().count(GuideStepName(c.step)), 1u) << "saved at once";
    }
  }
}

TEST_F(GuideMgrTest, ATriggerWhileAStepRunsIsDroppedNotQueued) {
  ASSERT_TRUE(StartPastTheFirstStep());
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  ASSERT_TRUE(Running());
  // The tavern's step makes a sharp probe: it writes its flag as it starts, so even a start that
  // was given up at once would leave a trace.
  GuideServices::DoStartGuide(GuideStep::GuideBar);
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::GuideAdvanced);
  EXPECT_FALSE(Done(GuideStep::GuideBar)) << "not even the tavern's early flag";
  Mgr().FinishGuide(GuideStep::GuideAdvanced);
  Run(2);
  EXPECT_FALSE(Running()) << "the dropped trigger does not come back by itself";
  EXPECT_TRUE(Done(GuideStep::GuideAdvanced));
}

TEST_F(GuideMgrTest, AStartClosesTheWindowsHoldsTheCameraAndAFinishGivesThemBack) {
  ASSERT_TRUE(StartPastTheFirstStep());
  auto* window = WindowRegistry::Find("GeneralInformationWindow");
  ASSERT_NE(window, nullptr);
  window->ShowWindow(WindowArgs{});
  runtime->step(0.1);
  ASSERT_TRUE(window->IsWindowShowed);
  auto* camera = BuildMgr::Instance->mtCamera.get();
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  Run(1);
  EXPECT_FALSE(window->IsWindowShowed);
  EXPECT_TRUE(camera->isGuideShowing);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_FLOAT_EQ(SoundManager::Instance->MusicSource->volume(), 0.4f);
  // A finish gives everything back within the call, so the checks follow with no frame between;
  // the start above was given a second to take hold.
  Mgr().FinishGuide(GuideStep::GuideAdvanced);
  EXPECT_FALSE(camera->isGuideShowing);
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  EXPECT_FLOAT_EQ(SoundManager::Instance->MusicSource->volume(), 1.f);
  EXPECT_FALSE(UiNode("GuideMgr/viewGuide")->activeInHierarchy());
}

TEST_F(GuideMgrTest, EventsReachTheRunningStepOnlyAndAreDroppedWhileNoneRuns) {
  ASSERT_TRUE(StartPastTheFirstStep());
  GuideServices::SendEvent("ClickAdvanced");  // nothing runs: dropped
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  Run(1);
  DialogNode* first = ActiveTask<DialogNode>();
  ASSERT_NE(first, nullptr) << "the step opens with its dialog";
  // The hall's tap is what its second task waits for; an event before that task starts is not remembered.
  GuideServices::SendEvent("ClickAdvanced");
  // Nobody taps the dialog, so it would be gone only if the early event had moved the tree on.
  Run(0.5);
  EXPECT_NE(ActiveTask<DialogNode>(), nullptr);
}

TEST_F(GuideMgrTest, AtStartOneFlagOfTheBuiltRoomsStepsIsWrittenAndAWindowCloseOffersTheSecondClassroom) {
  ASSERT_TRUE(StartPastTheFirstStep());
  // Groups 7, 8 and 13 go with the steps GuideHolywater, GuideAdvanced and GuideBar. All three
  // rooms stand at the next start, yet that start flags only the fountain's step. Group 6 stays
  // unbuilt, so the second classroom is still due further down.
  Build(7);
  Build(8);
  Build(13);
  // The new process sees only what was saved, so the buildings must reach the store before
  // Restart.
  DatasManager::Instance->SaveBeanEntity();
  ASSERT_TRUE(Restart());
  runtime->step(Frame);
  EXPECT_TRUE(Done(GuideStep::GuideHolywater));
  EXPECT_FALSE(Done(GuideStep::GuideAdvanced)) << "one flag a start";
  EXPECT_FALSE(Done(GuideStep::GuideBar));

  auto* window = WindowRegistry::Find("GeneralInformationWindow");
  ASSERT_NE(window, nullptr);
  // The limit is inclusive: at 2999 the window's close offers nothing, at 3000 it starts
  // GuideBuildS1Room2.
  DatasManager::SetPlayerGold(2999);
  window->ShowWindow(WindowArgs{});
  runtime->step(0.1);
  window->CloseWindow();
  Run(1);
  EXPECT_FALSE(Running()) << "gold just below 3000";
  DatasManager::SetPlayerGold(3000);
  window->ShowWindow(WindowArgs{});
  runtime->step(0.1);
  window->CloseWindow();
  Run(1);
  EXPECT_TRUE(Running());
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::GuideBuildS1Room2);
}

TEST_F(GuideMgrTest, TheFountainStepFillsTheFountainAtOnce) {
  ASSERT_TRUE(StartPastTheFirstStep());
  auto* fountain = HolyWaterMgr::Instance();
  ASSERT_NE(fountain, nullptr);
  EXPECT_FLOAT_EQ(fountain->Earning(), 0);
  Build(7);
  Build(28);
  // No frame is stepped between this call and the checks, so the fill from 0 to 100 and the
  // revealed icon must both happen inside the start itself.
  GuideServices::DoStartGuide(GuideStep::GuideHolywater);
  EXPECT_TRUE(Running());
  EXPECT_FLOAT_EQ(fountain->Earning(), 100);
  EXPECT_TRUE(UiNode("MenuPanel/BottomMenu/FuWenBtn")->activeSelf()) << "the rune icon is revealed";
}

TEST_F(GuideMgrTest, FinishingTheFirstStepShowsTheAdvertIconsOnTheirDelaysAndEndsTheFastWalk) {
  // A fresh store holds no flag for the first step, so that step starts by itself on the manager's
  // first frame.
  ASSERT_TRUE(StartGame());
  runtime->step(Frame);
  ASSERT_TRUE(Running());
  auto* soldiers = SoldierManager::Instance;
  // Brings the guide's soldiers in directly, without playing the step up to them; they must be
  // there before the finish for its change of speed to show.
  soldiers->InitGuideSoldiers();
  runtime->step(Frame);
  auto* recruit = SoldierManager::SoldierList.front().get();
  EXPECT_FLOAT_EQ(recruit->NavAgent()->maxSpeed, SoldierManager::GuideMoveSpeed);
  Mgr().FinishGuide(GuideStep::Guide1);
  EXPECT_FALSE(Running());
  EXPECT_FLOAT_EQ(recruit->NavAgent()->maxSpeed, soldiers->GetSoliderSpeed()) << "walking at the normal speed again";
  // The offers come out on their own; their places stay as the start left them (hidden until the next start).
  auto offer = [](const char* icon) {
    // Reads activeSelf because the parents stay hidden here, and activeInHierarchy would be false
    // even for an offer that has come out.
    return UiNode(std::string("MenuPanel/RightMenu/") + icon + "/AdvertItem")->activeSelf();
  };
  runtime->step(Frame);
  EXPECT_TRUE(offer("ExpandAd")) << "at once";
  EXPECT_FALSE(offer("RewardCoinAd"));
  const auto* adverts = DatasManager::GetUserData<DataAdvert>();
  Run(adverts->GetAdvertFirstTime(2) + 0.5);
  EXPECT_TRUE(offer("RewardCoinAd")) << "after the advert table's first time";
  EXPECT_FALSE(offer("SpeedAd"));
  // Adds only the difference: the wait so far is advert 2's first time plus half a second, so this
  // one ends half a second past advert 3's. The check before it needs the two times to lie more
  // than half a second apart.
  Run(adverts->GetAdvertFirstTime(3) - adverts->GetAdvertFirstTime(2));
  EXPECT_TRUE(offer("SpeedAd"));
}

TEST_F(GuideMgrTest, TheDailySignInOpensAtTheFirstStepsFinishOnlyWhenRevealedAndDue) {
  struct Case {
    const char* name;
    bool reveal;   // the first step's icon reveal has run
    bool claimed;  // today's day already taken
    bool opens;
  };
  const Case cases[] = {
      {"not revealed", false, false, false},
      {"claimed today", true, true, false},
      {"revealed and due", true, false, true},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Besides emptying the store, this resets the sign-in window's one opening a game, which would
    // otherwise carry over between cases in the same test.
    if (!first) NewInstall();
    first = false;
    ASSERT_TRUE(StartGame());
    runtime->step(Frame);
    ASSERT_TRUE(Running());
    if (c.reveal) HudServices::MenuIconManager()->ShowSignIn();
    if (c.claimed) {
      ASSERT_TRUE(DailySignIn::Claim(false));
    }
    auto* signIn = WindowRegistry::Find(WindowNames::SignInWindow);
    ASSERT_NE(signIn, nullptr);
    Run(1);
    EXPECT_FALSE(signIn->IsWindowShowed) << "refused while the step runs";
    Mgr().FinishGuide(GuideStep::Guide1);
    Run(0.5);
    EXPECT_EQ(signIn->IsWindowShowed, c.opens);
  }
}

TEST_F(GuideMgrTest, SkippingAllMarksEveryStepAndRevealsTheIcons) {
  ASSERT_TRUE(StartGame());
  runtime->step(Frame);
  ASSERT_TRUE(Running());
  Mgr().ClickSkipAllGuide();
  EXPECT_FALSE(Running());
  // The flags are visited by number, which relies on the steps running from 0 to StepCount - 1
  // without gaps.
  for (int i = 0; i < GuideMgr::StepCount; ++i) EXPECT_TRUE(Done(GuideStep(i))) << GuideStepName(GuideStep(i));
  for (const char* icon : {"TopMenu/FirstMenu", "BottomMenu/TaskBtn", "BottomMenu/FuWenBtn"})
    EXPECT_TRUE(UiNode(std::string("MenuPanel/") + icon)->activeSelf()) << icon;
  EXPECT_FALSE(prefs->saved().empty());
}

TEST_F(GuideMgrTest, TheDebugBuildAllSkipsTheGuideThroughItsManagerEndingTheRunningStep) {
  ASSERT_TRUE(StartGame());
  runtime->step(Frame);
  ASSERT_TRUE(Running());
  // The camera check below is what tells a real end of the step from flags merely written: with
  // the flags alone, the running step would still hold the camera.
  DebugTools::Apply(WindowItemEnum::UpgradeAllToMax, 0);
  EXPECT_FALSE(Running()) << "no running-step rule is left holding";
  EXPECT_FALSE(BuildMgr::Instance->mtCamera->isGuideShowing);
  for (int i = 0; i < GuideMgr::StepCount; ++i) EXPECT_TRUE(Done(GuideStep(i))) << GuideStepName(GuideStep(i));
}

TEST_F(GuideMgrTest, AStepWhoseTreeEndsWithoutFinishingLetsGoUnrecorded) {
  ASSERT_TRUE(StartPastTheFirstStep());
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  ASSERT_TRUE(Running());
  // Stops the tree without FinishGuide. The manager lets the step go during the next frame, hence
  // the single step below. Unlike a finish, this writes no flag, so the step can start again.
  Mgr().CurrTree()->disable();
  runtime->step(Frame);
  EXPECT_FALSE(Running()) << "no running-step rule holds on for a tree that is gone";
  EXPECT_FALSE(Done(GuideStep::GuideAdvanced)) << "its trigger may bring it back";
  EXPECT_FALSE(BuildMgr::Instance->mtCamera->isGuideShowing);
}

}  // namespace
