// The later steps, each started by its own trigger in the running game and played by the test player: it ends
// with its flag saved and no step running. Also the triggers that the guide added (the teachers' office).
#include <functional>

#include "academy/build/BuildLockCtr.h"
#include "academy/rooms/RoomBase.h"
#include "core/windows/WindowRegistry.h"
#include "data/records/BeanSolider.h"
#include "tests/guide/GuideFixture.h"

namespace {

class GuideStepsTest : public GuideFixture {
 public:
  // A player past the first step, rich enough for what the steps sell.
  bool StartRich() {
    if (!StartPastTheFirstStep()) return false;
    DatasManager::SetPlayerGold(1e7);
    DatasManager::SetPlayerGems(1e4);
    return true;
  }
  static void Build(int group) { Chapter().SetBuilderHasBuilded(group, true); }
  // The next session on what this one saved, rich again.
  bool StartAgain() {
    if (!Restart()) return false;
    runtime->step(Frame);
    DatasManager::SetPlayerGold(1e7);
    DatasManager::SetPlayerGems(1e4);
    return !Running();
  }
  // A window shown and closed, as the player would: the close tries the steps that wait for one.
  void ShowAndClose(std::string_view name, const WindowArgs& args = {}) {
    auto* w = WindowRegistry::Find(name);
    ASSERT_NE(w, nullptr) << name;
    w->ShowWindow(args);
    Run(0.5);
    w->CloseWindow();
    Run(1);
  }
};

TEST_F(GuideStepsTest, EachLaterStepComesWithItsTriggerAndThePlayerFinishesIt) {
  struct Case {
    GuideStep step;
    std::function<void(GuideStepsTest&)> trigger;
  };
  const std::vector<Case> cases = {
      {GuideStep::GuideBuildS1Room2, [](GuideStepsTest& t) { t.ShowAndClose("GeneralInformationWindow"); }},
      {GuideStep::GuideHolywater,
       [](GuideStepsTest& t) {
         // The fountain stands from an earlier session.
         Build(28);
         DatasManager::Instance->SaveBeanEntity();
         engine::Prefs::current().save();
         ASSERT_TRUE(t.StartAgain());
         Build(7);
         GuideServices::DoStartGuide(GuideStep::GuideHolywater);  // as building 7's flag does once paid
       }},
      {GuideStep::GuideRecruit,
       [](GuideStepsTest&) {
         Build(6);
         Chapter().SetBuilderLevel(6, 10);
         // What the training room window reports as it closes after the level-up.
         ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{6});
       }},
      {GuideStep::GuideAdvanced,
       [](GuideStepsTest&) {
         Build(8);
         Build(9);
         GuideServices::DoStartGuide(GuideStep::GuideAdvanced);  // as building 8's flag does once paid
       }},
      {GuideStep::GuideBar,
       [](GuideStepsTest&) {
         Build(13);
         GuideServices::DoStartGuide(GuideStep::GuideBar);  // as building 13's flag does once paid
       }},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(GuideStepName(c.step));
    if (!first) NewInstall();
    first = false;
    ASSERT_TRUE(StartRich());
    c.trigger(*this);
    Run(3);
    ASSERT_TRUE(Running());
    ASSERT_EQ(GuideServices::CurrGuideStep(), c.step);
    const auto taps = PlayStep(300);
    EXPECT_FALSE(Running()) << "stuck at " << StuckAt() << " after " << taps.size() << " taps, the last "
                            << (taps.empty() ? "" : taps.back());
    EXPECT_TRUE(Done(c.step));
    EXPECT_EQ(prefs->saved().count(GuideStepName(c.step)), 1u);
  }
}

TEST_F(GuideStepsTest, TheTeachersStepComesOnceTheOfficeStandsAndBuildingEightIsBuilt) {
  ASSERT_TRUE(StartRich());
  Build(6);  // the second classroom's step is passed over at the close, not started
  Build(17);
  ShowAndClose("GeneralInformationWindow");
  EXPECT_FALSE(Running()) << "its own condition: building 8";
  EXPECT_FALSE(Done(GuideStep::GuideTeacher));
  Build(8);
  ShowAndClose("GeneralInformationWindow");
  EXPECT_TRUE(Running());
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::GuideTeacher);
}

TEST_F(GuideStepsTest, QuittingDuringAStepBringsBackOnlyTheStepsWhoseTriggersComeBack) {
  ASSERT_TRUE(StartRich());
  Build(13);
  GuideServices::DoStartGuide(GuideStep::GuideBar);
  Run(1);
  ASSERT_TRUE(Running());
  DatasManager::Instance->SaveBeanEntity();
  engine::Prefs::current().save();
  ASSERT_TRUE(StartAgain()) << "the tavern's step, flagged as it started, does not come back";
  EXPECT_TRUE(Done(GuideStep::GuideBar));
  // The second classroom's comes back with its trigger, the next window close with gold enough.
  ShowAndClose("GeneralInformationWindow");
  ASSERT_TRUE(Running());
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::GuideBuildS1Room2);
  engine::Prefs::current().save();
  ASSERT_TRUE(StartAgain());
  EXPECT_FALSE(Done(GuideStep::GuideBuildS1Room2));
  ShowAndClose("GeneralInformationWindow");
  EXPECT_TRUE(Running());
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::GuideBuildS1Room2);
}

TEST_F(GuideStepsTest, TheTeachersStepPassesOverAHiredTeacher) {
  ASSERT_TRUE(StartRich());
  Build(8);
  Build(17);
  Chapter().SetTeacherUnLock(1, true);
  GuideServices::DoStartGuide(GuideStep::GuideTeacher);
  Run(1);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Done(GuideStep::GuideTeacher));
}

// The battle step's targets (the battle menu's soldier heads, the reward box, the way home) are not published by the
// battle yet, so the step never starts: started, it would hold every tap of the game.
TEST_F(GuideStepsTest, TheBattleStepStaysUnstartedEvenWithTheSecondSoldierTypeAndBuildingEight) {
  ASSERT_TRUE(StartRich());
  DatasManager::SetPlayerGold(100);  // below the second classroom's offer
  DatasManager::GetUserData<BeanSolider>()->SetSoliderIsUnlock(2, true);
  ShowAndClose("GeneralInformationWindow");
  EXPECT_FALSE(Running()) << "building 8 is not built";
  EXPECT_FALSE(Done(GuideStep::GuideBattlefield));
  Build(8);
  ShowAndClose("GeneralInformationWindow");
  EXPECT_FALSE(Running());
  EXPECT_FALSE(Done(GuideStep::GuideBattlefield));
}

}  // namespace
