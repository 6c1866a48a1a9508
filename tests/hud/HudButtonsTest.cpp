/*
 * Drives the running HUD with taps and game time and checks which windows its buttons open and
 * when its dots, fingers, task bar and offer buttons come and go. The tests start the game, look
 * nodes up by path, change the player's records directly and then let more than a second pass, so
 * that the periodic checks of the red dots can see the change. Windows are replaced by probes
 * named before the start, and a probe's list of openings tells which window a tap reached and with
 * which arguments. Tests that loop over cases restart the process between passes, because a dot
 * that has stopped checking does not begin again.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "core/services/GuideServices.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "data/tables/DataTasks.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Templates.h"
#include "engine/ui/Input.h"
#include "hud/MainTaskTips.h"
#include "hud/MenuPanelButton.h"
#include "hud/RedDot.h"
#include "hud/TaskBar.h"
#include "tests/hud/HudFixture.h"

namespace {

class HudButtonsTest : public HudFixture {
 protected:
  static RedDot* TaskDot() { return Hud("BottomMenu/TaskBtn/RedDot")->getComponent<RedDot>(); }
  static engine::GameObject* Finger() { return Hud("BottomMenu/TaskBtn/TaskFinger"); }
  // The task the quest stands on: the chain's row at the chapter's position.
  static MainTaskAttr& CurrentTask() {
    // The position is an index into the rows, while the record is looked up by the row's Group, so
    // the two numbers must not be mixed. The index is not checked: the quest has to stand on an
    // existing row when this is called. The result is a reference, so setting IsFinish on it
    // changes the record itself.
    auto* chapter = DatasManager::GetUserData<BeanChapter>();
    auto* tasks = DatasManager::GetUserData<DataTasks>();
    return *chapter->GetMainTaskAttr(tasks->GetAllTasks()[chapter->GetChapterCurrentMainTask()].Group);
  }
};

TEST_F(HudButtonsTest, EachButtonOpensItsWindowByName) {
  struct Case {
    const char* button;
    const char* window;
    std::vector<int> args;
  };
  // ShopWindow is the target of three buttons, which differ just in their argument: 0, 4 and 3.
  // For them the check of the arguments is what tells the buttons apart.
  const Case cases[] = {
      {"TopMenu/Setting", "SettingWindow", {}},
      {"BottomMenu/ShopBtn", "ShopWindow", {0}},
      {"BottomMenu/TuJianBtn", "WarriorGalleryWindow", {}},
      {"BottomMenu/FuWenBtn", "RunesGalleryWindow", {}},
      {"BottomMenu/Guanli", "GeneralInformationWindow", {}},
      {"BottomMenu/Map", "SceneChangeWindow", {}},
      {"BottomMenu/TaskBtn", "MainTaskWindow", {}},
      {"LeftMenu/NoAdBtn", "NoAdsWindow", {}},
      {"LeftMenu/DoubleIncome", "DoubleIncomeWindow", {}},
      {"LeftMenu/NewbiePack", "NewbiePackWindow", {}},
      {"LeftMenu/SignIn", "SignInWindow", {}},
      {"Debug", "DebugWindow", {}},
      {"TopMenu/FirstMenu/Jinbi", "ShopWindow", {4}},
      {"TopMenu/FirstMenu/Zuanshi", "ShopWindow", {3}},
  };
  // Names are collected without repeats, so the fourteen cases give twelve probes. Two probes
  // under one name would make it unclear which of them Probe finds.
  std::vector<std::string> names;
  for (auto& c : cases)
    if (std::find(names.begin(), names.end(), c.window) == names.end()) names.emplace_back(c.window);
  Probes(names);
  ASSERT_TRUE(StartGame());
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto* button = Hud(c.button);
    ASSERT_NE(button, nullptr);
    // Some buttons stand hidden until their offer or the debug switch shows them.
    button->setActive(true);
    auto* probe = Probe(c.window);
    // Probes keep their openings across the cases, so the count is compared with the one before
    // the tap. ShopWindow has already been opened once when Jinbi is tapped, and the check then
    // expects 2.
    std::size_t before = probe->opened.size();
    engine::Input::tap(button);
    runtime->step(1.0 / 60);
    auto* rt = button->getComponent<engine::RectTransform>();
    // The raycast and the rectangles serve the failure message: they name what lies at the
    // button's centre, so a button covered by another node can be recognised from the test output.
    auto* hit = engine::Input::raycastUI({rt->worldRect().centerX(), rt->worldRect().centerY()});
    auto wr = [](engine::GameObject* o) {
      auto r = o->getComponent<engine::RectTransform>()->worldRect();
      return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
             std::to_string(r.height);
    };
    ASSERT_EQ(probe->opened.size(), before + 1)
        << (hit ? hit->name() + " " + wr(hit) : "nothing") << " button " << wr(button);
    std::vector<int> args;
    // The fallback of -1 matches no expected argument, so one that cannot be read as an integer
    // fails the comparison instead of passing for a 0.
    for (std::size_t i = 0; i < probe->opened.back().size(); ++i)
      args.push_back(WindowArgInt(probe->opened.back(), i, -1));
    EXPECT_EQ(args, c.args);
    // The window is closed and given a moment before the next case, since one left open could take
    // the next tap.
    probe->CloseWindow();
    Run(0.05);
  }
}

TEST_F(HudButtonsTest, AButtonWhoseWindowIsNotBuiltLogsOnceAndATypeOutOfRangeIsAnError) {
  ASSERT_TRUE(StartGame());
  // Capturing begins after the start, so the counts below cover the taps and not the loading of
  // the game.
  engine::Log::Capture log;
  auto* manage = Hud("BottomMenu/Guanli");
  engine::Input::tap(manage);
  runtime->step(1.0 / 60);
  engine::Input::tap(manage);
  runtime->step(1.0 / 60);
  // Once, and as information: a window still to come is no warning on a clean run's stderr.
  const auto& lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) {
                            return l.level == engine::LogLevel::Info &&
                                   l.text == "window not built yet: GeneralInformationWindow";
                          }),
            1);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
  auto* group = Hud("BottomMenu")->getComponent<MenuPanelButton>();
  MenuButton bad;
  // The cast makes a value outside the handled button types. The handler is called directly and
  // has to throw for it rather than ignore the click.
  bad.ButtonType = ButtonTypes(17);
  EXPECT_THROW(group->OnButtonClick(bad, nullptr), std::out_of_range);
}

TEST_F(HudButtonsTest, AFinishedTaskShowsItsDotWithinASecondWithTheBannerAndTheFinger) {
  ASSERT_TRUE(StartGame());
  auto* dot = TaskDot();
  // The dot is checked about once a second, so 1.1 s holds at least one check. The other waits of
  // this length in the tests have the same reason.
  Run(1.1);
  ASSERT_FALSE(dot->gameObject()->activeSelf());
  EXPECT_TRUE(HudScene::ShownDots().empty());
  CurrentTask().IsFinish = true;
  // Waiting for the very frame in which the dot shows gives the times below a common start. A
  // fixed wait could let the bar slide too far for the check near StartY, whose tolerance of 10
  // allows for movement already begun.
  ASSERT_TRUE(runtime->runUntil(1.0, [dot] { return dot->gameObject()->activeSelf(); }));
  EXPECT_EQ((std::vector<std::string>{"Task"}), HudScene::ShownDots());
  auto* bar = MenuPanel::Instance->TaskBar.get();
  EXPECT_TRUE(bar->IsShow);
  EXPECT_TRUE(Finger()->activeSelf());
  auto* rt = bar->getComponent<engine::RectTransform>();
  EXPECT_NEAR(rt->anchoredY(), TaskBar::StartY, 10);
  Run(1.0);
  EXPECT_GT(rt->anchoredY(), TaskBar::StartY);
  EXPECT_FLOAT_EQ(bar->canvasGroup->alpha, 1) << "the fade waits 2 s";
  // Now 2.7 s have passed since the dot showed: the fade that waited 2 s is over and the bar has
  // switched itself off at EndY. The finger has a longer life and is still there.
  Run(1.7);
  EXPECT_FALSE(bar->IsShow);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(rt->anchoredY(), TaskBar::EndY);
  EXPECT_FLOAT_EQ(bar->canvasGroup->alpha, 0);
  EXPECT_TRUE(Finger()->activeSelf());
  // The waits add up to 1.0 + 1.7 + 3.5 = 6.2 s, just past the finger's six seconds.
  Run(3.5);  // 6 s after it showed
  EXPECT_FALSE(Finger()->activeSelf());

  // Claimed: the dot goes and the idle mark shows.
  CurrentTask().IsFinish = false;
  Run(1.1);
  EXPECT_FALSE(dot->gameObject()->activeSelf());
  EXPECT_TRUE(dot->taskMark->activeSelf());
}

TEST_F(HudButtonsTest, TenIdleSecondsBelowThreeHundredHonorShowTheIdleFingerAndAnyInputHidesIt) {
  // The two values stand on either side of the limit: 299 still brings the idle finger, while 300
  // already counts as enough.
  for (double honor : {299.0, 300.0}) {
    SCOPED_TRACE(honor);
    ASSERT_TRUE(StartGame());
    DatasManager::SetPlayerHonor(honor);
    CurrentTask().IsFinish = true;  // shown, then claimed: the idle mark stands
    Run(1.1);
    // The finished task brought up the finger too. It is put away here so that a finger seen after
    // the idle wait can come from idleness alone.
    TaskDot()->TaskDisableFinger();
    CurrentTask().IsFinish = false;
    Run(1.1);
    ASSERT_TRUE(TaskDot()->taskMark->activeSelf());
    ASSERT_FALSE(Finger()->activeSelf());
    // No input is sent during this wait, so the idle time passes ten seconds in both passes.
    Run(10.5);
    if (honor >= 300) {
      EXPECT_FALSE(Finger()->activeSelf());
    } else {
      EXPECT_TRUE(Finger()->activeSelf());
      engine::Input::tap(engine::Vec2{5, 900});  // anywhere
      Run(1.1);
      EXPECT_FALSE(Finger()->activeSelf());
    }
    Restart();
  }
}

TEST_F(HudButtonsTest, OfferButtonsGoForGoodOnceTheirOfferIsUsed) {
  ASSERT_TRUE(StartGame());
  auto* signIn = Hud("LeftMenu/SignIn");
  auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
  signIn->setActive(true);
  Run(1.1);
  ASSERT_TRUE(signIn->activeSelf());
  player->SetIsTodaySign(true);
  Run(1.1);
  EXPECT_FALSE(signIn->activeSelf());
  auto* dot = Hud("LeftMenu/SignIn/RedDot")->getComponent<RedDot>();
  // The dot is what watches the offer. When the offer is used it hides the button and also ends
  // its own periodic check.
  EXPECT_FALSE(dot->IsChecking());
  player->SetIsTodaySign(false);
  signIn->setActive(true);
  Run(2.1);
  EXPECT_TRUE(signIn->activeSelf()) << "a stopped watcher stays stopped";
}

// The sign-in runs seven days: the button stays while a day is left to claim, and goes once the seventh is claimed
// or today's claim is made.
TEST_F(HudButtonsTest, TheSignInButtonStaysThroughTheSeventhDayAndGoesAfterIt) {
  struct Case {
    int signedDays;
    bool signedToday;
    bool stays;
  };
  // With 6 days signed and today open, the seventh is left and the button stays. With 7 nothing is
  // left, and 8 is treated like 7. With 6 signed and today's claim made, the button goes although
  // a day remains.
  for (const Case& c : {Case{0, false, true}, Case{6, false, true}, Case{7, false, false}, Case{8, false, false},
                        Case{6, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.signedDays << " days, today " << c.signedToday);
    ASSERT_TRUE(StartGame());
    auto* signIn = Hud("LeftMenu/SignIn");
    signIn->setActive(true);
    auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
    player->SetSignDays(c.signedDays);
    player->SetIsTodaySign(c.signedToday);
    Run(1.1);
    EXPECT_EQ(signIn->activeSelf(), c.stays);
    EXPECT_EQ(Hud("LeftMenu/SignIn/RedDot")->getComponent<RedDot>()->IsChecking(), c.stays);
    // Cases that hide the button also stop its watcher for the rest of the process, so the next
    // case needs a new one. Both sign-in values are written again in each pass and do not depend
    // on what was saved.
    Restart();
  }
}

TEST_F(HudButtonsTest, TheHideUiButtonShowsAndHidesItsGroup) {
  ASSERT_TRUE(StartGame());
  auto* group = Hud("DevTools")->getComponent<MenuPanelButton>();
  MenuButton hide;
  hide.ButtonType = ButtonTypes::HideUI;
  // The same click type works as a switch: the first call turns IsHold on and shows the group, the
  // second undoes both.
  group->OnButtonClick(hide, nullptr);
  EXPECT_TRUE(group->IsHold);
  EXPECT_TRUE(group->gameObject()->activeSelf());
  group->OnButtonClick(hide, nullptr);
  EXPECT_FALSE(group->IsHold);
  EXPECT_FALSE(group->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, TheNoAdsOfferCountsDownAndItsButtonGoesWhenItEnds) {
  ASSERT_TRUE(StartGame());
  auto* button = Hud("LeftMenu/NoAdBtn");
  auto* dot = Hud("LeftMenu/NoAdBtn/RedDot")->getComponent<RedDot>();
  // Despite its name, NoadsPackTimeLeft is used here as a moment, the end of the offer, from which
  // spans are subtracted to set the clock.
  auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
  // 80 h 5 min 9 s left.
  engine::Clock::set(player->NoadsPackTimeLeft() - engine::TimeSpan::fromSeconds(80 * 3600 + 5 * 60 + 9.5));
  // Calling the check directly fills the text without waiting for the next period. The clock
  // stands 80:05:09.5 before the end, and the half second is dropped in the text. Hours run on
  // past 24 instead of turning into days.
  dot->Checking();
  EXPECT_EQ(dot->tTime->text, "80:05:09");
  EXPECT_FALSE(dot->gameObject()->activeSelf()) << "the dot itself never shows";
  EXPECT_TRUE(button->activeSelf());
  engine::Clock::set(player->NoadsPackTimeLeft() + engine::TimeSpan::fromSeconds(1));
  Run(1.05);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(dot->IsChecking());
}

TEST_F(HudButtonsTest, WhileAGuideStepRunsAFinishedTaskShowsNoFinger) {
  struct RunningGuide : IGuide {
    bool IsRunGuide() const override { return true; }
    bool IsPauseProgress() const override { return false; }
    void SendEvent(std::string_view) override {}
  } guide;
  ASSERT_TRUE(StartGame());
  GuideServices::Install(&guide);
  CurrentTask().IsFinish = true;
  Run(1.1);
  EXPECT_TRUE(TaskDot()->gameObject()->activeSelf());
  EXPECT_FALSE(Finger()->activeSelf());
  // The installed guide is a local object, so it has to be taken out before the test body ends and
  // the fixture shuts the game down. The checks above are EXPECTs, so a failed one still reaches
  // this line.
  GuideServices::Install(nullptr);
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, TheGalleryDotShowsExactlyWhileASoldierCanBeLevelled) {
  ASSERT_TRUE(StartGame());
  auto* dot = Hud("BottomMenu/TuJianBtn/RedDot");
  auto* soldiers = DatasManager::GetUserData<BeanSolider>();
  auto* table = DatasManager::GetUserData<DataSolider>();
  ASSERT_FALSE(soldiers->GetSoldierAttrs().empty());
  Run(1.1);
  // The dot stands for the whole list, so no soldier may be ready yet. Otherwise the change made
  // to the first one below would prove nothing.
  ASSERT_FALSE(soldiers->ShowLvUpMark());
  EXPECT_FALSE(dot->activeSelf());
  SoliderAttr& first = soldiers->GetSoldierAttrs().front();
  int level = first.Level;
  // Raising Level to the LvStage of the soldier's own group and star row is what makes
  // ShowLvUpMark true. The old level is kept and put back later to see the dot go off again.
  first.Level = table->GetSolderByStarLv(first.Group, first.StarLv)->LvStage;
  ASSERT_TRUE(soldiers->ShowLvUpMark());
  Run(1.05);
  EXPECT_TRUE(dot->activeSelf());
  std::vector<std::string> dots = HudScene::ShownDots();
  EXPECT_NE(std::find(dots.begin(), dots.end(), "Tujian"), dots.end());
  first.Level = level;
  Run(1.05);
  EXPECT_FALSE(dot->activeSelf());
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, TheTaskDotFollowsTheRowAtTheQuestsPositionAndStaysOffPastTheLastTask) {
  ASSERT_TRUE(StartGame());
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  auto* tasks = DatasManager::GetUserData<DataTasks>();
  const auto& rows = tasks->GetAllTasks();
  ASSERT_GE(rows.size(), 2u);
  // The shipped chain counts its groups from 1: position 0 is the row of group 1.
  chapter->GetMainTaskAttr(rows[0].Group)->IsFinish = true;
  Run(1.1);
  EXPECT_TRUE(TaskDot()->gameObject()->activeSelf());
  // This position is one past the last row: with 2 rows it is 2, while the valid ones are 0 and 1.
  // The dot has to turn off along with the idle mark, without reading a row.
  chapter->SetChapterCurrentMainTask(int(rows.size()));
  Run(1.1);
  EXPECT_FALSE(TaskDot()->gameObject()->activeSelf());
  EXPECT_FALSE(TaskDot()->taskMark->activeSelf());
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, TheMainQuestTipRemovesItselfFourAndAHalfSecondsAfterItStarts) {
  ASSERT_TRUE(StartGame());
  auto* canvas = engine::GameObject::findGlobal(std::string(GameScenes::UIRootName) + "/Canvas");
  // A handle can still be asked whether its object lives after the tip has destroyed itself, which
  // a plain pointer cannot.
  engine::Handle<engine::GameObject> tip(engine::instantiate(MainTaskTips::TemplatePath, canvas));
  ASSERT_TRUE(tip.alive());
  ASSERT_NE(tip->find("Text"), nullptr);
  // The two waits end at 4.4 s and 4.6 s and so enclose the moment of removal at 4.5 s.
  Run(4.4);
  EXPECT_TRUE(tip.alive());
  Run(0.2);
  EXPECT_FALSE(tip.alive());
}

}  // namespace
