/*
 * Drives windows through opening, filling, appearing and closing inside a started game scene,
 * using two small window types registered with GameScenes. The fixture installs fakes, starts the
 * game and steps one frame, after which the windows exist and are hidden; running time further
 * lets the delayed show and the tweens finish. ProbeWindow writes its hooks into one list, so
 * tests can compare their order, while the fakes record what a window asks of the menu, the icons,
 * the guide and the sounds. Tests that start the game twice have to reset the shared state between
 * rounds.
 */
#include <algorithm>
#include "core/windows/Window.h"

#include <gtest/gtest.h>

#include "core/windows/BaseWindow.h"
#include "core/windows/UIManager.h"
#include "core/windows/WindowRegistry.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/Log.h"
#include "tests/core/CoreFixture.h"

namespace {

// A window that writes down the steps it hears.
class ProbeWindow : public BaseWindow<ProbeWindow> {
 public:
  std::vector<std::string> steps;
  // The data changes that reached this window, in order; a closed window must add none.
  std::vector<ChangeNotifys> heard;
  // The gold read during the last fill; -1 until the window has been opened once.
  double drawnGold = -1;

 protected:
  void OnShowSetData(const WindowArgs& args) override {
    // The first argument becomes part of the step, so opening with {7} writes set7 and shows that
    // the arguments arrived.
    steps.push_back("set" + std::to_string(WindowArgInt(args, 0)));
    drawnGold = DatasManager::PlayerGold();
  }
  void WindowShowed() override { steps.push_back("showed"); }
  void OnBeforeHide(const WindowArgs&) override { steps.push_back("beforeHide"); }
  void WindowHided() override { steps.push_back("hided"); }
  void OnDataModifyNotify(ChangeNotifys kind) override { heard.push_back(kind); }
};

class OtherWindow : public BaseWindow<OtherWindow> {
 protected:
  // Takes only arguments that read as integers.
  bool AcceptArgs(const WindowArgs& args, std::string& why) const override {
    // Stops at the first entry that does not read as an integer: {5, 2.5} is refused at 2.5, {5,
    // 2.0} passes. An empty list passes too. The text in why ends up in the logged refusal.
    for (auto& a : args)
      if (!WindowArgAsInt(a)) {
        why = "not an integer";
        return false;
      }
    return true;
  }
  void OnDataModifyNotify(ChangeNotifys) override {}
};

// A row inside a window: its start hook must run with the scene, not at the window's first show.
class RowProbe : public engine::Component {
 public:
  bool started = false;

 protected:
  void onStarted() override { started = true; }
};

// Builds the backdrop, the shield image and the panel with one row, then adds the window type that
// the tag names. Nothing here assigns Panel or ShieldBg, although a test reads both from the
// window later, so keep the child names.
void BuildWindow(engine::GameObject& lists, const char* name, bool animated, auto tag) {
  auto* obj = engine::RectTransform::create(name, &lists)->gameObject();
  auto* bg = engine::RectTransform::create("ShieldBg", obj)->gameObject();
  bg->addComponent<engine::Image>();
  bg->addComponent<engine::Button>();
  auto* img = engine::RectTransform::create("ShieldImg", obj)->gameObject();
  img->addComponent<engine::Image>();
  img->addComponent<engine::Button>();
  auto* panel = engine::RectTransform::create("Panel", obj)->gameObject();
  engine::RectTransform::create("Row", panel)->gameObject()->addComponent<RowProbe>();
  auto* w = obj->addComponent<typename decltype(tag)::type>();
  // Set while the scene is being built, before the window is first shown; it chooses between the
  // tweened and the immediate show and hide.
  w->useShowAction = animated;
}

// Carries a type as an empty value, so that a plain function argument can tell BuildWindow which
// component to add.
template <class T>
struct Tag {
  using type = T;
};

class WindowTest : public CoreFixture {
 protected:
  // The fakes and both window builders must be in place before StartGame, which builds the scene.
  // The order of the two AddWindow calls becomes the order of the windows in UIManager's list.
  void Start(bool animated) {
    HudServices::InstallMenuPanel(&menu);
    HudServices::InstallMenuIconManager(&icons);
    GameScenes::AddWindow(
        [animated](engine::GameObject& l) { BuildWindow(l, "ProbeWindow", animated, Tag<ProbeWindow>{}); });
    GameScenes::AddWindow(
        [animated](engine::GameObject& l) { BuildWindow(l, "OtherWindow", animated, Tag<OtherWindow>{}); });
    ASSERT_TRUE(StartGame());
    runtime->step(1.0 / 60);  // the windows' started hooks have hidden them
    ASSERT_NE(ProbeWindow::Instance, nullptr);
  }
  // The condition is never true, so the whole time passes.
  void Run(double s) {
    runtime->runUntil(s, [] { return false; });
  }
  FakeMenuPanel menu;
  FakeIconManager icons;
};

TEST_F(WindowTest, WindowsStartHiddenAndAreListedInChildOrder) {
  Start(false);
  EXPECT_FALSE(ProbeWindow::Instance->gameObject()->activeSelf());
  ASSERT_EQ(UIManager::Instance->WindowsLists.size(), 2u);
  EXPECT_EQ(UIManager::Instance->WindowsLists[0].get(), ProbeWindow::Instance);
  EXPECT_EQ(UIManager::Instance->WindowsLists[1].get(), OtherWindow::Instance);
  EXPECT_FALSE(UIManager::Instance->IsOpenWindow());
}

TEST_F(WindowTest, ShowFillsAtOnceAndAppearsAfterTwoHundredthsOfASecond) {
  // Runs the same story without and with the animation; each round starts its own game and clears
  // up at its end.
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated);
    Start(animated);
    auto* w = ProbeWindow::Instance;
    w->ShowWindow({7});
    // Before any time has passed the data is set and the menu panel knows the window's name, yet
    // the window does not count as shown.
    EXPECT_EQ((std::vector<std::string>{"set7"}), w->steps);
    EXPECT_FALSE(w->IsWindowShowed);
    EXPECT_EQ((std::vector<std::string>{"ProbeWindow"}), menu.open);
    Run(0.02);
    EXPECT_TRUE(w->IsWindowShowed);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_TRUE(UIManager::Instance->IsOpenWindow());
    // The showed step is checked only now, when the opening animation has had time to end.
    Run(0.4);
    EXPECT_EQ((std::vector<std::string>{"set7", "showed"}), w->steps);
    w->steps.clear();
    w->CloseWindow();
    w->CloseWindow();  // a second close while closing is ignored
    // Without the animation the hide finishes inside CloseWindow, so no time is run before the
    // check. With it the window still counts as shown until the shrink has ended.
    if (!animated) {
      // The hide begins before it ends, animated or not.
      EXPECT_EQ((std::vector<std::string>{"beforeHide", "hided"}), w->steps);
    } else {
      EXPECT_EQ((std::vector<std::string>{"beforeHide"}), w->steps);
      EXPECT_TRUE(w->IsWindowShowed);
      Run(0.4);
      EXPECT_EQ((std::vector<std::string>{"beforeHide", "hided"}), w->steps);
    }
    EXPECT_FALSE(w->IsWindowShowed);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_TRUE(menu.open.empty());
    w->steps.clear();
    w->CloseWindow();  // not shown: nothing
    EXPECT_TRUE(w->steps.empty());
    // The next round registers both windows again; without ClearExtensions the scene would get the
    // builders of this round as well.
    NewProcess();
    prefs = &engine::Prefs::useMemory();
    menu.open.clear();
    GameScenes::ClearExtensions();
  }
}

TEST_F(WindowTest, AnimatedWindowPopsItsPanelAndFadesItsBackdropThroughTheSharedTweens) {
  Start(true);
  auto* w = ProbeWindow::Instance;
  auto* panel = w->Panel.get();
  auto* bg = w->ShieldBg.get();
  ASSERT_TRUE(panel && bg);
  panel->setActive(false);  // a panel left hidden by its content still pops open
  panel->transform().setLocalPosition({40, 10, 0});
  w->ShowWindow(WindowArgs{});
  // Stops at the first frame in which the window counts as shown, so the scale is still near its
  // start of 0.5 and the backdrop nearly clear.
  ASSERT_TRUE(runtime->runUntil(0.1, [w] { return w->IsWindowShowed; }));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_LT(panel->transform().localScale().x, 0.7f);  // popping from half size
  EXPECT_LT(bg->alpha(), 0.1f);
  Run(0.4);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(bg->alpha(), Window::ShieldAlpha);
  w->CloseWindow();
  // In the middle of the close, which the other tests give 0.4 s to finish.
  Run(0.2);
  // Reopened while the close is shrinking the panel: the close's hide never comes.
  w->ShowWindow(WindowArgs{});
  // Long enough for the interrupted close to have ended: had its tweens or its hide survived, the
  // window would now be hidden, small or without its backdrop.
  Run(0.6);
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_TRUE(w->IsWindowShowed);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(bg->alpha(), Window::ShieldAlpha) << "the close's fade-out is over too";
  w->CloseWindow();  // and it closes again
  Run(0.4);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bg->alpha(), 0);
  // The close leaves the panel at 0.4, so the next opening has to set its own starting scale.
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.4f);
}

TEST_F(WindowTest, SettingsButtonSlidesBackOnlyWhenTheLastWindowCloses) {
  Start(false);
  ProbeWindow::Instance->ShowWindow();
  OtherWindow::Instance->ShowWindow();
  Run(0.05);
  // Each opening asks for the hide, so two windows give two entries. Closing the first adds
  // nothing, because the other is still open.
  EXPECT_EQ((std::vector<std::string>{"hide", "hide"}), icons.calls);
  ProbeWindow::Instance->CloseWindow();
  EXPECT_EQ(icons.calls.size(), 2u);
  OtherWindow::Instance->CloseWindow();
  EXPECT_EQ((std::vector<std::string>{"hide", "hide", "show"}), icons.calls);
}

TEST_F(WindowTest, ClosingAsksTheGuideForItsStepsByGoldAndSoldierTwo) {
  Start(false);
  FakeGuide guide;
  GuideServices::Install(&guide);
  // One opening and closing; the guide is asked at the close, with the gold and the soldiers as
  // they are then.
  auto cycle = [&] {
    ProbeWindow::Instance->ShowWindow();
    Run(0.05);
    ProbeWindow::Instance->CloseWindow();
  };
  // One below the limit asks nothing; exactly 3000 asks for the room step.
  DatasManager::SetPlayerGold(2999);
  cycle();
  EXPECT_TRUE(guide.asked.empty());
  DatasManager::SetPlayerGold(3000);
  cycle();
  EXPECT_EQ((std::vector<GuideStep>{GuideStep::GuideBuildS1Room2}), guide.asked);
  guide.asked.clear();
  // Gold is still 3000, so both conditions hold and both steps are asked, the room before the
  // battlefield.
  DatasManager::GetUserData<BeanSolider>()->SetSoliderIsUnlock(2, true);
  cycle();
  EXPECT_EQ((std::vector<GuideStep>{GuideStep::GuideBuildS1Room2, GuideStep::GuideBattlefield}), guide.asked);
}

TEST_F(WindowTest, BackdropTapClosesOnceWithTheBackSoundAndAHiddenWindowHearsNothing) {
  Start(true);
  auto* w = ProbeWindow::Instance;
  // Sent straight through ChangeNotify, with no data changed, to test the subscription alone.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);
  EXPECT_TRUE(w->heard.empty()) << "hidden since the start";
  w->ShowWindow();
  Run(0.5);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::HonorChange);
  EXPECT_EQ((std::vector<ChangeNotifys>{ChangeNotifys::HonorChange}), w->heard) << "shown";
  // The second tap falls into the running close, so the sound is played once.
  w->OnShieldClick();
  w->OnShieldClick();
  EXPECT_EQ((std::vector<std::string>{"ClickBack"}), effects.played);
  Run(0.5);
  EXPECT_FALSE(w->IsWindowShowed);
  // With this off a tap on the backdrop does nothing, but HideAllWindow still closes the window.
  w->CanClickShieldClose = false;
  w->ShowWindow();
  Run(0.5);
  w->OnShieldClick();
  EXPECT_TRUE(w->IsWindowShowed);
  UIManager::HideAllWindow();
  Run(0.5);
  EXPECT_FALSE(w->IsWindowShowed);
  EXPECT_EQ(1u, w->heard.size()) << "nothing while hidden between the openings";
}

TEST_F(WindowTest, AHiddenWindowHearsNothingAndShowsTheCurrentStateWhenShownAgain) {
  Start(true);
  auto* w = ProbeWindow::Instance;
  // Other parts of the game may listen too, so the count is compared with this starting value and
  // not with a fixed number.
  const std::size_t listeners = ChangeNotify::DataModifyHandleSingle().size();
  w->ShowWindow();
  Run(0.5);
  // A second opening while shown keeps the one subscription.
  w->ShowWindow();
  Run(0.5);
  EXPECT_EQ(listeners + 1, ChangeNotify::DataModifyHandleSingle().size());
  DatasManager::SetPlayerGold(10);
  EXPECT_EQ((std::vector<ChangeNotifys>{ChangeNotifys::GoldChange}), w->heard) << "once";
  w->CloseWindow();
  // Still closing: it hears until the close has finished.
  DatasManager::SetPlayerGold(20);
  // The animated close is still running, so this change arrives as the second one; with an
  // immediate hide the window would already have stopped listening.
  EXPECT_EQ(2u, w->heard.size());
  Run(0.5);
  EXPECT_EQ(listeners, ChangeNotify::DataModifyHandleSingle().size());
  DatasManager::SetPlayerGold(30);
  EXPECT_EQ(2u, w->heard.size()) << "hidden";
  w->ShowWindow();
  // The change to 30 was not heard while hidden, so the value can only come from the fill at this
  // opening.
  EXPECT_EQ(30, w->drawnGold) << "drawn from the state at the opening";
}

// The guide's close checks record into the window's own step list, so the order is visible.
struct OrderGuide : IGuide {
  // Ignores which step is asked. With 5000 gold and soldier 2 locked one step is asked, which
  // gives the single guide entry in the expected list.
  void DoStartGuide(GuideStep) override { ProbeWindow::Instance->steps.push_back("guide"); }
};

TEST_F(WindowTest, TheHideBeginsBeforeTheGuideLooksAtTheClose) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated);
    Start(animated);
    OrderGuide guide;
    GuideServices::Install(&guide);
    DatasManager::SetPlayerGold(5000);
    auto* w = ProbeWindow::Instance;
    w->ShowWindow();
    Run(0.5);
    w->steps.clear();
    w->CloseWindow();
    Run(0.5);
    EXPECT_EQ((std::vector<std::string>{"beforeHide", "guide", "hided"}), w->steps);
    // The guide lives in this round's scope, so it is taken out before the next round starts and
    // its pointer goes stale.
    GuideServices::Install(nullptr);
    NewProcess();
    prefs = &engine::Prefs::useMemory();
    menu.open.clear();
    GameScenes::ClearExtensions();
  }
}

TEST_F(WindowTest, RowsInsideAWindowStartWithTheSceneWhileTheWindowStaysHidden) {
  Start(false);
  // Looked up through the window's own object, which is inactive; the row has started all the
  // same, though no window was ever opened.
  auto* row = ProbeWindow::Instance->gameObject()->find("Panel/Row")->getComponent<RowProbe>();
  EXPECT_TRUE(row->started);
  EXPECT_FALSE(ProbeWindow::Instance->gameObject()->activeSelf());
  EXPECT_FALSE(ProbeWindow::Instance->IsWindowShowed);
}

// Numbers count when they are whole and fit an int: 3.0 reads as 3, 3.5 does not, and 1e12 is
// whole but too large. A bool and an empty entry are refused, as is text that is empty or not a
// whole number.
TEST(WindowArgs, AnEntryReadsAsAnIntegerOnlyWhenItsTextWouldParse) {
  struct Case {
    std::any arg;
    std::optional<int> want;
  };
  const Case cases[] = {
      {3, 3},
      {3.0, 3},
      {3.0f, 3},
      {std::string("3"), 3},
      {std::string("-12"), -12},
      {(long long)7, 7},
      {3.5, std::nullopt},
      {std::string("3.5"), std::nullopt},
      {std::string(""), std::nullopt},
      {std::string("x"), std::nullopt},
      {1e12, std::nullopt},
      {true, std::nullopt},
      {std::any{}, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The entries have no common printable form, so a failure is named by its index in the table.
    SCOPED_TRACE(i);
    EXPECT_EQ(WindowArgAsInt(cases[i].arg), cases[i].want);
  }
  // The fallback is used both for an entry that does not read as an integer and for an index past
  // the end of the list.
  EXPECT_EQ(WindowArgInt({1, std::string("x")}, 1, -1), -1);
  EXPECT_EQ(WindowArgInt({1}, 4, -1), -1);
}

TEST_F(WindowTest, ArgumentsAWindowRefusesAreLoggedAndOpenNothing) {
  Start(false);
  engine::Log::Capture log;
  // The refusal comes before any effect: neither the menu panel nor the icons hear of the opening,
  // and only the log shows it.
  OtherWindow::Instance->ShowWindow({5, 2.5});
  Run(0.1);
  EXPECT_FALSE(OtherWindow::Instance->IsWindowShowed);
  EXPECT_TRUE(menu.open.empty());
  EXPECT_TRUE(icons.calls.empty());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OtherWindow.ShowWindow refused: not an integer"));
  // The same window opens once its arguments read as integers, so a refusal leaves nothing behind
  // that blocks it.
  OtherWindow::Instance->ShowWindow({5, 2.0});
  Run(0.1);
  EXPECT_TRUE(OtherWindow::Instance->IsWindowShowed);
}

TEST_F(WindowTest, TheRegistryOpensWindowsByNameAndReportsAMissingOneOnce) {
  Start(false);
  engine::Log::Capture log;
  EXPECT_EQ(WindowRegistry::Find("OtherWindow"), OtherWindow::Instance);
  EXPECT_TRUE(WindowRegistry::ShowWindow("ProbeWindow", {9}));
  Run(0.05);
  EXPECT_EQ((std::vector<std::string>{"set9", "showed"}), ProbeWindow::Instance->steps);
  EXPECT_EQ((std::vector<std::string>{"ProbeWindow"}), WindowRegistry::ShownWindows());
  bool ran = false;
  // This form also takes a callback, which is kept in NoParaAction; the test calls it itself to
  // see that it is the one passed in.
  WindowRegistry::ShowWindow("OtherWindow", [&ran] { ran = true; }, {});
  Run(0.05);
  ASSERT_TRUE(OtherWindow::Instance->NoParaAction);
  OtherWindow::Instance->NoParaAction();
  EXPECT_TRUE(ran);
  EXPECT_EQ((std::vector<std::string>{"ProbeWindow", "OtherWindow"}), WindowRegistry::ShownWindows());
  EXPECT_TRUE(WindowRegistry::CloseWindow("ProbeWindow"));
  EXPECT_EQ((std::vector<std::string>{"OtherWindow"}), WindowRegistry::ShownWindows());

  // An unknown name gives false for opening and closing alike. Three attempts follow, with
  // different arguments, and leave one line in the log.
  EXPECT_FALSE(WindowRegistry::ShowWindow("ShopWindow", {3}));
  EXPECT_FALSE(WindowRegistry::ShowWindow("ShopWindow", {4}));
  EXPECT_FALSE(WindowRegistry::CloseWindow("ShopWindow"));
  // Once, and as information: a window still to come is no warning on a clean run's stderr.
  const auto& lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) {
                            return l.level == engine::LogLevel::Info && l.text == "window not built yet: ShopWindow";
                          }),
            1);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

}  // namespace
