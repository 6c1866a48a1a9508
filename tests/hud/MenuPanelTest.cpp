/*
 * Checks the main menu panel: shortage messages, the list of open windows, the first window after
 * a start, flying icons, and the edge panels. Most tests run the whole game through StartGame and
 * call the panel or the service ports that lead to it, then read probes, toasts or records. The
 * tests of the first window use StartAfter instead, which writes the time of the last focus loss
 * as the game scene is set up. That time decides between the offline window, the sign-in check and
 * neither.
 */
#include "hud/MenuPanel.h"

#include <gtest/gtest.h>

#include "core/effects/UIEffectMgr.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/values/DateTime.h"
#include "hud/rewards/OffLineWindow.h"
#include "hud/rewards/SignInWindow.h"
#include "tests/hud/HudFixture.h"

namespace {

class MenuPanelTest : public HudFixture {};

// Counts toasts that are still in use: a toast being destroyed can remain a child of the canvas
// for a while and is left out, as are inactive ones. Without a canvas the result is 0.
int Toasts() {
  int n = 0;
  auto* canvas = engine::GameObject::findGlobal(std::string(GameScenes::UIRootName) + "/Canvas");
  for (int i = 0; canvas && i < canvas->childCount(); ++i)
    if (auto* c = canvas->child(i); c->name().starts_with("GameTips") && c->activeSelf() && !c->isDestroying()) ++n;
  return n;
}

TEST_F(MenuPanelTest, FourGoldShortagesOpenTheOnlineRevenueWindowThreeTimesThenOnlyTheToast) {
  Probes({"OnlineRevenueWindow", "AdvertWindow"});
  ASSERT_TRUE(StartGame());
  auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
  ASSERT_EQ(player->TodayOpenPurchaseCoinWindowTimes(), 3);
  // The gold advert must be off here, because with it on screen a gold shortage takes the other
  // branch and opens the advert window.
  ASSERT_FALSE(MenuPanel::Instance->RewardCoinAd->activeInHierarchy());
  std::vector<int> counts;
  // The count goes 3, 2, 1, 0, and the fourth shortage finds nothing left to spend, so it stays at
  // 0 and opens no window. No frame is stepped between the calls, so all four toasts are still
  // there to be counted.
  for (int i = 0; i < 4; ++i) {
    HudServices::ShowGameTips(InfoIconEnum::COINS);  // the port the screens call
    counts.push_back(player->TodayOpenPurchaseCoinWindowTimes());
  }
  EXPECT_EQ((std::vector<int>{2, 1, 0, 0}), counts);
  EXPECT_EQ(Probe("OnlineRevenueWindow")->opened.size(), 3u);
  EXPECT_TRUE(Probe("AdvertWindow")->opened.empty());
  EXPECT_EQ(Toasts(), 4);

  // With the gold advert on screen the advert window opens instead, and the day's count is left alone.
  player->SetTodayOpenPurchaseCoinWindowTimes(3);
  // The count was put back to 3, so an opening that wrongly drew on it would show up as 2.
  MenuPanel::Instance->RewardCoinAd->setActive(true);
  MenuPanel::ShowGameTips(InfoIconEnum::COINS);
  ASSERT_EQ(Probe("AdvertWindow")->opened.size(), 1u);
  EXPECT_EQ(WindowArgInt(Probe("AdvertWindow")->opened[0], 0), 2);
  EXPECT_EQ(player->TodayOpenPurchaseCoinWindowTimes(), 3);
  EXPECT_EQ(Probe("OnlineRevenueWindow")->opened.size(), 3u);
}

TEST_F(MenuPanelTest, OtherShortagesShowTheirTextAndOpenNothing) {
  Probes({"OnlineRevenueWindow", "AdvertWindow"});
  ASSERT_TRUE(StartGame());
  struct Case {
    InfoIconEnum kind;
    std::string key;
  };
  // NONE is included because it still raises a toast, which makes the total five.
  for (const Case& c : {Case{InfoIconEnum::GEMS, "key_zuanshibuzu"}, Case{InfoIconEnum::SOLIDERSOUL, "key_zhanhunbuzu"},
                        Case{InfoIconEnum::RUNNS, "key_fuwnbuzu"}, Case{InfoIconEnum::HONRO, "key_156"},
                        Case{InfoIconEnum::NONE, ""}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(HudServices::ShortageText(c.kind), c.key.empty() ? "" : GameServices::GetLanguage(c.key));
    MenuPanel::ShowGameTips(c.kind);
  }
  EXPECT_NE(HudServices::ShortageText(InfoIconEnum::GEMS), "key_zuanshibuzu") << "the shipped text, not the key";
  EXPECT_TRUE(Probe("OnlineRevenueWindow")->opened.empty());
  EXPECT_TRUE(Probe("AdvertWindow")->opened.empty());
  EXPECT_EQ(Toasts(), 5);
}

TEST_F(MenuPanelTest, TheOpenWindowListHoldsEachNameOnceAndTheFocusLossStoresTheOfflineTime) {
  Probes({"SettingWindow", "ShopWindow"});
  ASSERT_TRUE(StartGame());
  Probe("SettingWindow")->ShowWindow();
  // Showing a window that is already open must not add its name a second time, or one close would
  // leave a stale entry in the list.
  Probe("SettingWindow")->ShowWindow();
  Probe("ShopWindow")->ShowWindow({4});
  Run(0.1);
  EXPECT_EQ((std::vector<std::string>{"SettingWindow", "ShopWindow"}), MenuPanel::OpenWindow());
  Probe("SettingWindow")->CloseWindow();
  EXPECT_EQ((std::vector<std::string>{"ShopWindow"}), MenuPanel::OpenWindow());
  EXPECT_EQ((std::vector<std::string>{"ShopWindow"}), WindowRegistry::ShownWindows());

  // Moving the clock first sets the stored time apart from any time written during the start.
  engine::Clock::advance(engine::TimeSpan::fromSeconds(30));
  runtime->focus(false);
  EXPECT_EQ(prefs->saved().count("offlinetime"), 1u) << "written and flushed";
  // The texts are compared tick for tick, which relies on the clock standing still between the
  // focus loss and this line.
  EXPECT_EQ(prefs->getString("offlinetime"), engine::Clock::now().toTickText());
}

// A new start with "offlinetime" some seconds in the past, or absent.
class FirstWindowsTest : public HudFixture {
 protected:
  // Starts the game with a chosen absence and notes what happens in the first quarter second after
  // the panel has started. A negative value puts the stored time in the future, and no value
  // leaves the key unwritten. It returns void because ASSERT_TRUE can be used just in such
  // functions, so the results go into the members below.
  void StartAfter(std::optional<double> secondsAgo) {
    prefs->setInt("Guide1", 1);
    // The hook stands in for opening the sign-in window and notes when it was called. It captures
    // this test object, and the fixture's destructor clears it.
    MenuPanel::SignInAutoOpen = [this] { signInAt.push_back(engine::Time::time() - started); };
    // The last focus loss, measured from the game scene's start (the loading screen takes its own time).
    GameScenes::AddToGameScene([this, secondsAgo](engine::GameObject&) {
      if (secondsAgo)
        prefs->setString("offlinetime",
                         (engine::Clock::now() - engine::TimeSpan::fromSeconds(*secondsAgo)).toTickText());
    });
    // The log is captured from before the scene loads, as the offline minutes are logged during
    // the start. The answer is copied to minutesLogged because the capture ends with this method.
    engine::Log::Capture log;
    AcademyScene::Register();
    HudScene::Register();
    for (const auto& name : probes)
      GameScenes::AddWindow([name](engine::GameObject& lists) {
        engine::RectTransform::create(name, &lists)->gameObject()->addComponent<ProbeWindow>();
      });
    GameScenes::Register({.isSkipGuide = true});
    engine::Scenes::load("Star");
    // The panel is built and started in the frame the game scene is activated.
    ASSERT_TRUE(runtime->runUntil(20, [] { return MenuPanel::Instance && MenuPanel::Instance->hasStarted(); }));
    started = engine::Time::time();
    minutesLogged = log.contains("离线时间");
    Run(0.05);
    // The sign-in check is due 0.1 s after the start. The count taken at 0.05 s should still be 0,
    // and the wait up to 0.25 s takes in the check.
    beforeCheck = signInAt.size();
    Run(0.2);
  }
  // Seconds from the panel's start to each call of the sign-in hook. Its size serves as the number
  // of calls.
  std::vector<double> signInAt;
  double started = 0;
  std::size_t beforeCheck = 0;
  bool minutesLogged = false;
};

TEST_F(FirstWindowsTest, SixtyOneSecondsAwayAsksForTheOfflineWindowWithTheSpan) {
  StartAfter(61);
  auto* offline = OffLineWindow::Instance;
  ASSERT_TRUE(offline->IsWindowShowed);
  // 61 s are about 1.017 minutes, and the tolerance of 0.01 minutes allows 0.6 s of drift.
  EXPECT_NEAR(offline->OffLineTime.totalMinutes(), 61.0 / 60, 0.01);
  EXPECT_TRUE(minutesLogged);
  EXPECT_TRUE(signInAt.empty());
}

TEST_F(FirstWindowsTest, ExactlyAMinuteAwayAsksForTheOfflineWindow) {
  StartAfter(60);
  auto* offline = OffLineWindow::Instance;
  ASSERT_TRUE(offline->IsWindowShowed);
  // Exactly one minute is the lowest absence that counts. Comparing ticks makes sure the case is
  // really the limit and not a little above it through time lost in loading.
  EXPECT_EQ(offline->OffLineTime.ticks(), engine::TimeSpan::TicksPerMinute) << "the check saw the minute itself";
  EXPECT_TRUE(signInAt.empty());
}

TEST_F(FirstWindowsTest, FiftyNineSecondsAwayRunsTheSignInCheckAfterATenthOfASecond) {
  StartAfter(59);
  EXPECT_FALSE(OffLineWindow::Instance->IsWindowShowed);
  // Just under a minute takes the sign-in branch instead, and these two counts place the call
  // between 0.05 s and 0.25 s.
  EXPECT_EQ(beforeCheck, 0u);
  EXPECT_EQ(signInAt.size(), 1u);
}

// A leave time from the future pays no offline income however far ahead it lies; one no game wrote is kept aside.
class FutureLeaveTime : public FirstWindowsTest, public ::testing::WithParamInterface<double> {};

TEST_P(FutureLeaveTime, AsksForNoOfflineWindow) {
  const double ahead = GetParam();
  StartAfter(-ahead);
  EXPECT_FALSE(OffLineWindow::Instance->IsWindowShowed);
  // The limit of 366 days is 31,622,400 s. One hour and 300 days (25,920,000 s) lie below it and
  // leave no corrupt key, while two years (63,072,000 s) and 7000 years lie above it and do.
  EXPECT_EQ(engine::Prefs::current().hasKey("offlinetime.corrupt"), ahead > 366 * 24 * 3600);
}

INSTANTIATE_TEST_SUITE_P(Ahead, FutureLeaveTime,
                         ::testing::Values(3600.0, 300.0 * 24 * 3600, 2.0 * 365 * 24 * 3600, 7000.0 * 365 * 24 * 3600));

// A missing time is not read as an absence of zero seconds, which would lead to the sign-in check.
// Neither branch runs and no minutes are logged.
TEST_F(FirstWindowsTest, NoOfflineTimeAsksForNeither) {
  StartAfter(std::nullopt);
  EXPECT_FALSE(OffLineWindow::Instance->IsWindowShowed);
  EXPECT_TRUE(signInAt.empty());
  EXPECT_FALSE(minutesLogged);
}

TEST_F(MenuPanelTest, TheSignInCheckAtStartOpensTheSignInWindowWhenADayIsDue) {
  prefs->setInt("Guide1", 1);
  prefs->setInt("ShowSignIn", 1);
  // Five seconds is below the minute, so the start goes to the sign-in check and not to the
  // offline window. No hook is set in this test, so the real window has to open.
  prefs->setString("offlinetime", (engine::Clock::now() - engine::TimeSpan::fromSeconds(5)).toTickText());
  engine::Log::Capture log;
  ASSERT_TRUE(StartGame());
  Run(0.3);
  EXPECT_TRUE(SignInWindow::Instance->IsWindowShowed);
  EXPECT_FALSE(log.contains(engine::LogLevel::Info, "window not built yet"));
}

TEST_F(MenuPanelTest, FlyingIconsLandOnTheirCounters) {
  ASSERT_TRUE(StartGame());
  auto* menu = MenuPanel::Instance;
  struct Case {
    IconType type;
    std::string path;
  };
  for (const Case& c :
       {Case{IconType::Coin, "TopMenu/FirstMenu/Jinbi"}, Case{IconType::Exp, "TopMenu/FirstMenu/Jinbi"},
        Case{IconType::Gem, "TopMenu/FirstMenu/Zuanshi"}, Case{IconType::Honor, "TopMenu/FirstMenu/Chengjiu"},
        Case{IconType::Rune, "BottomMenu/FuWenBtn/IconRunesEndPos"},
        Case{IconType::Soul, "BottomMenu/TuJianBtn/IconSolderSoulEndPos"}}) {
    SCOPED_TRACE(c.path);
    // Without this check a wrong path and a missing target would both be null and compare equal.
    ASSERT_NE(Hud(c.path), nullptr);
    EXPECT_EQ(menu->EndPos(c.type), Hud(c.path));
  }
  // A burst in the scene flies on to the counter instead of ending where it scattered.
  auto* obj = engine::GameObject::create("UIEffectMgr");
  auto* effects = obj->addComponent<UIEffectMgr>();
  auto* icon = engine::GameObject::create("IconCoin", obj);
  icon->addComponent<engine::Image>();
  // The template is inactive and keeps its plain name. The copies end in (Clone), so the count
  // below does not include it.
  icon->setActive(false);
  effects->iconFlyCoins = icon;
  UIEffectMgr::FlyIcon(IconType::Coin, 50);
  // Half a second is long enough for the burst to have scattered. Icons that ended there would be
  // gone by now, so a full count means they are still on their way to the counter.
  Run(0.5);
  int flying = 0;
  for (int i = 0; i < obj->childCount(); ++i) flying += obj->child(i)->name() == "IconCoin(Clone)" ? 1 : 0;
  EXPECT_EQ(flying, UIEffectMgr::IconsPerBurst);
}

}  // namespace

namespace {

std::string LastToastText() {
  auto* canvas = engine::GameObject::findGlobal(std::string(GameScenes::UIRootName) + "/Canvas");
  std::string text;
  // The loop does not stop at the first match, so the text of the last toast on the canvas wins.
  // With no toast the result stays empty.
  for (int i = 0; canvas && i < canvas->childCount(); ++i)
    if (auto* c = canvas->child(i); c->name() == "GameTips(Clone)" && !c->isDestroying())
      text = c->getComponent<GameTips>()->InfoTxt->text;
  return text;
}

TEST_F(MenuPanelTest, TheBridgeToastOfAMissingAdvertShowsItsText) {
  ASSERT_TRUE(StartGame());
  BridgeServices::ShowTipKey("key_notfindad");
  std::string text = LastToastText();
  EXPECT_EQ(text, GameServices::GetLanguage("key_notfindad"));
  EXPECT_NE(text, "key_notfindad") << "the shipped text, not the key";
}

TEST_F(MenuPanelTest, TheNoAdsButtonHidesOnceEitherNoAdsItemIsBoughtAndTheSpeedBarShowsOnItsNotice) {
  prefs->setInt("ShowIcons", 1);
  ASSERT_TRUE(StartGame());
  auto* noAds = MenuPanel::Instance->NoAdsBtn.get();
  EXPECT_TRUE(noAds->activeSelf());
  DatasManager::GetUserData<BeanShop>()->SetShopPacakgeIsBuy(17, true);
  MenuPanel::Instance->ShowHideNoAdsBtn();
  EXPECT_FALSE(noAds->activeSelf());

  auto* bar = MenuPanel::Instance->AdSpeedBar.get();
  EXPECT_FALSE(bar->activeSelf());
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);
  EXPECT_FALSE(bar->activeSelf());
  // Shown on the notice; the bar itself hides again when no speed-up is stored.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin);
  // The same notice is sent twice with different results: without a stored ADSPEED the bar hides
  // again, and with an end time 90 s ahead it stays.
  EXPECT_FALSE(bar->activeSelf());
  prefs->setString("ADSPEED", engine::Clock::now().addSeconds(90).toTickText());
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin);
  EXPECT_TRUE(bar->activeSelf());
}

TEST_F(MenuPanelTest, TheEdgePanelsSlideOutAndBackByTheirOwnSize) {
  ASSERT_TRUE(StartGame());
  auto* menu = MenuPanel::Instance;
  // With false the panels come to rest on screen, half their size in from their edges: positive
  // for left and bottom, negative for right and top. A left panel 200 wide stands at 100, and the
  // ShowWindow notice below sends it to -100.
  menu->ShowHideMenu(false);
  Run(0.3);
  EXPECT_FLOAT_EQ(menu->LeftMenu->anchoredX(), 0.5f * menu->LeftMenu->size().x);
  EXPECT_FLOAT_EQ(menu->RightMenu->anchoredX(), -0.5f * menu->RightMenu->size().x);
  EXPECT_FLOAT_EQ(menu->TopMenu->anchoredY(), -0.5f * menu->TopMenu->size().y);
  EXPECT_FLOAT_EQ(menu->BottomMenu->anchoredY(), 0.5f * menu->BottomMenu->size().y);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::ShowWindow);
  Run(0.3);
  EXPECT_FLOAT_EQ(menu->LeftMenu->anchoredX(), -0.5f * menu->LeftMenu->size().x);
  EXPECT_FLOAT_EQ(menu->BottomMenu->anchoredY(), -0.5f * menu->BottomMenu->size().y);
}

}  // namespace

namespace {

TEST_F(MenuPanelTest, ThePurchaseConfirmationOpensWithItsGroupAndForCoinGroupsTheCoins) {
  Probes({"PurchaseSucessWindow", "ShopWindow"});
  ASSERT_TRUE(StartGame());
  auto* confirm = Probe("PurchaseSucessWindow");
  BridgeServices::ShowPurchaseSuccess(13);  // the bridge's call after a payment
  HudServices::ShowPurchaseSuccess(101, 5400);
  ASSERT_EQ(confirm->opened.size(), 2u);
  EXPECT_EQ(confirm->opened[0].size(), 1u);
  EXPECT_EQ(WindowArgInt(confirm->opened[0], 0), 13);
  ASSERT_EQ(confirm->opened[1].size(), 2u);
  EXPECT_EQ(WindowArgInt(confirm->opened[1], 0), 101);
  // The cast to double throws for any other stored type, so the coins must be passed as a double
  // and not as an integer.
  EXPECT_EQ(std::any_cast<double>(confirm->opened[1][1]), 5400);
  HudServices::ShowShop(3);
  ASSERT_EQ(Probe("ShopWindow")->opened.size(), 1u);
  EXPECT_EQ(WindowArgInt(Probe("ShopWindow")->opened[0], 0), 3);
}

}  // namespace
