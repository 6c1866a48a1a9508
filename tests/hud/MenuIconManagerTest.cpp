/*
 * Checks which HUD icons are visible before and after the first guide step, and how the settings
 * button moves while windows are open. Before that step the manager hides the icons at its start
 * unless a saved flag reveals them, and its Show methods both show an icon and save its flag. The
 * first test therefore goes through two starts: one in the full game to write the flags, and one
 * with a manager built by hand to read them.
 */
#include "hud/MenuIconManager.h"

#include <gtest/gtest.h>

#include "tests/hud/HudFixture.h"

namespace {

class MenuIconManagerTest : public HudFixture {
 protected:
  // The result follows the order of MenuIcons, with the three separately held buttons appended.
  // Comparisons with whole lists depend on that order.
  static std::vector<std::string> Visible() {
    std::vector<std::string> out;
    for (auto& h : MenuIconManager::Instance->MenuIcons)
      if (h->activeSelf()) out.push_back(h->name());
    for (auto* h : {&MenuIconManager::Instance->btDoubleIncome, &MenuIconManager::Instance->btNewbiePack,
                    &MenuIconManager::Instance->btSignIn})
      if ((*h)->activeSelf()) out.push_back((*h)->name());
    return out;
  }
  // What the guide's GuideShowIcon reveals, in its order.
  static void GuideShowIcon() {
    auto* m = MenuIconManager::Instance;
    m->ShowTopResMenu();
    m->ShowTaskIcon();
    m->ShowIcons();
    m->ShowDoubleIncomeIcon();
    m->ShowNewbiePack();
    m->ShowSignIn();
    m->ShowSoliderIcon();
  }
};

// Listed in the order Visible returns, not in the order of the reveal calls: seven entries from
// MenuIcons, then the three separate buttons.
const std::vector<std::string> kRevealed = {"FirstMenu", "TaskBtn", "TuJianBtn",    "ShopBtn",    "NoAdBtn",
                                            "Guanli",    "Setting", "DoubleIncome", "NewbiePack", "SignIn"};

TEST_F(MenuIconManagerTest, BeforeTheFirstGuideStepEveryIconStartsHiddenAndRevealsWriteTheirFlags) {
  ASSERT_TRUE(StartGame(/*skipGuide=*/false));
  ASSERT_EQ(prefs->getInt("Guide1", 0), 0);
  EXPECT_TRUE(Visible().empty());
  GuideShowIcon();
  EXPECT_EQ(kRevealed, Visible()) << "the map and the adverts stay hidden";
  for (const char* flag : {"ShowTopResMenu", "ShowTaskIcon", "ShowIcons", "ShowDoubleIncomeIcon", "ShowNewbiePack",
                           "ShowSignIn", "ShowSoliderIcon"}) {
    SCOPED_TRACE(flag);
    // Looking in the saved values rather than asking getInt shows that the flag has reached the
    // store and would survive the end of the process.
    auto it = prefs->saved().find(flag);
    ASSERT_NE(it, prefs->saved().end()) << "flushed at once";
  }
  EXPECT_EQ(prefs->getInt("ShowRuneIcon", 0), 0);

  // The next start still before the guide's end reads the flags: the map shows with the shop buttons now.
  Restart();
  prefs->setInt("Guide1", 0);
  auto* canvas = engine::RectTransform::create("Canvas");
  canvas->gameObject()->addComponent<engine::Canvas>();
  auto* mgr = canvas->gameObject()->addComponent<MenuIconManager>();
  // The four names cover different outcomes: FirstMenu has its own flag, Map follows the flag of
  // the shop buttons, FuWenBtn stays hidden because ShowRuneIcon was not written, and Unknown is
  // hidden as a name without a flag.
  for (const char* n : {"FirstMenu", "Map", "FuWenBtn", "Unknown"})
    mgr->MenuIcons.emplace_back(engine::RectTransform::create(n, canvas->gameObject())->gameObject());
  mgr->btSignIn = engine::RectTransform::create("SignIn", canvas->gameObject())->gameObject();
  // The first frame runs the manager's start, so the icons and btSignIn had to be filled in before
  // it.
  runtime->step(1.0 / 60);
  std::vector<std::string> shown;
  for (auto& h : mgr->MenuIcons)
    if (h->activeSelf()) shown.push_back(h->name());
  EXPECT_EQ((std::vector<std::string>{"FirstMenu", "Map"}), shown);
  EXPECT_TRUE(mgr->btSignIn->activeSelf());
}

TEST_F(MenuIconManagerTest, OnceTheFirstStepIsDoneAStartHidesNothing) {
  ASSERT_TRUE(StartGame(/*skipGuide=*/true));
  EXPECT_EQ(prefs->getInt("Guide1", 0), 1);
  std::vector<std::string> visible = Visible();
  EXPECT_NE(std::find(visible.begin(), visible.end(), "Map"), visible.end());
  EXPECT_NE(std::find(visible.begin(), visible.end(), "FirstMenu"), visible.end());
}

TEST_F(MenuIconManagerTest, TheSettingsButtonSlidesOutWhileWindowsAreOpen) {
  Probes({"SettingWindow", "ShopWindow"});
  ASSERT_TRUE(StartGame());
  auto* setting = MenuIconManager::Instance->btSetting.get();
  float home = setting->anchoredX();
  Probe("SettingWindow")->ShowWindow();
  Probe("ShopWindow")->ShowWindow(WindowArgs{0});
  Run(0.3);
  EXPECT_FLOAT_EQ(setting->anchoredX(), MenuIconManager::SettingOutX);
  Probe("SettingWindow")->CloseWindow();
  Run(0.3);
  // One of the two windows is still open, so the button must stay out. It returns to 0 after the
  // last one closes, not after the first.
  EXPECT_FLOAT_EQ(setting->anchoredX(), MenuIconManager::SettingOutX);
  Probe("ShopWindow")->CloseWindow();
  Run(0.3);
  EXPECT_FLOAT_EQ(setting->anchoredX(), 0);
  (void)home;
}

}  // namespace
