// The later steps, each started by its own trigger in the running game and played by the test player: it ends
// with its flag saved and no step running. Also the triggers that the guide added (the teachers' office), and the
// guided battle, lost or won.
#include <algorithm>
#include <functional>

#include "academy/build/BuildLockCtr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/soldiers/SoldierControl.h"
#include "battle/BattleMenu.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyBuildMgr.h"
#include "battle/RallyWindow.h"
#include "core/windows/WindowRegistry.h"
#include "data/records/BeanSolider.h"
#include "engine/ui/Input.h"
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
  // The second soldier type unlocked, building 8 and the rally ground built, then a window closed: the battle
  // step's trigger (the second classroom stands, so its own offer at the close is passed over).
  void OfferTheBattleStep() {
    Build(6);
    Build(8);
    Build(10);
    DatasManager::GetUserData<BeanSolider>()->SetSoliderIsUnlock(2, true);
    ShowAndClose("GeneralInformationWindow");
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
      {GuideStep::GuideBattlefield, [](GuideStepsTest& t) { t.OfferTheBattleStep(); }},
      {GuideStep::GuideTeacher,
       [](GuideStepsTest& t) {
         Build(6);
         Build(8);
         Build(17);
         t.ShowAndClose("GeneralInformationWindow");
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
    const auto taps = PlayStep(600);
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

TEST_F(GuideStepsTest, TheBattleStepWaitsForBuildingEightTheRallyGroundTheCampusAndAStandingBaseWritingNothing) {
  ASSERT_TRUE(StartRich());
  Build(6);
  DatasManager::GetUserData<BeanSolider>()->SetSoliderIsUnlock(2, true);
  for (int group : {8, 10}) {
    ShowAndClose("GeneralInformationWindow");
    EXPECT_FALSE(Running()) << "before " << group;
    EXPECT_FALSE(Done(GuideStep::GuideBattlefield));
    Build(group);
  }
  // A window closed in a fight: the lesson starts at the assault flag, which takes no tap then.
  BattlefieldManager::Instance->Fighting();
  ASSERT_TRUE(BuildMgr::IsFighting);
  ShowAndClose("GeneralInformationWindow");
  EXPECT_FALSE(Running()) << "in a fight";
  EXPECT_FALSE(Done(GuideStep::GuideBattlefield));
  BattleMenu::Instance->OnGoHome();
  ASSERT_FALSE(BuildMgr::IsFighting);
  // A base that lies fallen from an earlier win, its chest waiting and then rebuilding, cannot fall for the lesson.
  auto& enemy = *EnemyBuildMgr::Instance;
  for (auto& b : enemy.ActiveSet()->builds)
    for (int n = 0; n < 100000 && !b->IsDestroy(); ++n) b->BeHit("attack", 4, 10);
  ASSERT_TRUE(enemy.IsBoxWaiting());
  ShowAndClose("GeneralInformationWindow");
  EXPECT_FALSE(Running()) << "the chest waits";
  BattlefieldManager::Instance->ClickGetRewardeBox();
  Run(1.5);
  engine::Input::tap(WindowNode("WarRewardWindow", "Panel/viewButton/Confirm"));
  Run(1);
  ASSERT_FALSE(enemy.IsBoxWaiting()) << "the chest taken";
  EXPECT_FALSE(Running()) << "its window's close, the base rebuilding";
  ShowAndClose("GeneralInformationWindow");
  EXPECT_FALSE(Running()) << "rebuilding";
  Run(EnemyBuildMgr::FixWait + enemy.enemyHqFixTimeMax + 1);
  ASSERT_FALSE(BattlefieldManager::Instance->IsEnemyBaseDown());
  ShowAndClose("GeneralInformationWindow");
  EXPECT_TRUE(Running());
  EXPECT_EQ(GuideServices::CurrGuideStep(), GuideStep::GuideBattlefield);
}

// The guided battle as the player meets it: the assault flag, the two heads of the battle menu, a won fight that
// stays open for the chest, the chest's window, and the way home.
TEST_F(GuideStepsTest, TheBattleStepLeadsFromTheAssaultThroughBothHeadsAndTheChestToTheWayHome) {
  ASSERT_TRUE(StartRich());
  OfferTheBattleStep();
  ASSERT_TRUE(Running());
  const int standby = BattlefieldManager::GetForcesCount();
  bool wonInTheFight = false;
  const auto taps = PlayUntil(
      [&] {
        wonInTheFight = wonInTheFight || (EnemyBuildMgr::Instance->IsBoxWaiting() && BuildMgr::IsFighting);
        return false;
      },
      600);
  ASSERT_FALSE(Running()) << "stuck at " << StuckAt() << " after " << taps.size() << " taps";
  EXPECT_TRUE(Done(GuideStep::GuideBattlefield));
  // In this order (a tap on a region still settling is repeated).
  const std::vector<std::string> path = {"btAssault", "SelfBtn", "SelfBtn", "btRewardeBox", "Confirm", "GoHome"};
  auto at = taps.begin();
  for (const auto& step : path) {
    at = std::find(at, taps.end(), step);
    ASSERT_NE(at, taps.end()) << step << " not tapped in order";
    ++at;
  }
  EXPECT_TRUE(wonInTheFight) << "the guided win leaves the fight open for the chest";
  EXPECT_FALSE(BuildMgr::IsFighting) << "home at the end";
  EXPECT_EQ(BattlefieldManager::GetForcesCount(), standby) << "no standby soldier was sent";
  auto* menu = BattleMenu::Instance;
  ASSERT_NE(menu, nullptr);
  for (int group : {1, 2}) {
    const auto* head =
        engine::GlobalVariables::get<engine::Handle<engine::GameObject>>("fightSoldierUI" + std::to_string(group));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->get(),
              menu->gameObject()->find(Layout::Under(BattleMenu::RowPath(group), SoliderItem::Path::SelfBtn)));
  }
}

// Fighters who all fall before the headquarters does: the fight starts again with four new ones, and the player who
// follows the guide still wins and goes home.
TEST_F(GuideStepsTest, AGuidedBattleLostStartsTheFightAgainAndThePlayerStillFinishesTheStep) {
  ASSERT_TRUE(StartRich());
  OfferTheBattleStep();
  ASSERT_TRUE(Running());
  PlayUntil([] { return ActiveTask<GuideWaitFightDone>() != nullptr; }, 120);
  ASSERT_NE(ActiveTask<GuideWaitFightDone>(), nullptr) << "stuck at " << StuckAt();
  const auto first = Mgr().GuideFighters;
  ASSERT_EQ(first.size(), 4u);
  for (const auto& h : first) {
    auto* fighter = h.get() ? h->getComponent<SoldierControl>() : nullptr;
    ASSERT_NE(fighter, nullptr);
    // Struck down as the enemy strikes (a wave monster of the first headquarters).
    fighter->SetPlayerHp(1);
    for (int n = 0; n < 1000 && !fighter->IsDead(); ++n) fighter->SetPlayerBeHit("attack", 1, 1, {});
    ASSERT_TRUE(fighter->IsDead());
  }
  const auto again =
      PlayUntil([&] { return Mgr().GuideFighters.size() == 4 && Mgr().GuideFighters.front() != first.front(); }, 30);
  ASSERT_EQ(Mgr().GuideFighters.size(), 4u) << "stuck at " << StuckAt();
  EXPECT_TRUE(Mgr().GuideFighters.front() != first.front()) << "four new fighters";
  EXPECT_FALSE(EnemyBuildMgr::Instance->IsBoxWaiting()) << "the headquarters still stands";
  const auto taps = PlayStep(600);
  EXPECT_FALSE(Running()) << "stuck at " << StuckAt() << " after " << taps.size() << " taps";
  EXPECT_TRUE(Done(GuideStep::GuideBattlefield));
  EXPECT_FALSE(BuildMgr::IsFighting);
}

}  // namespace
