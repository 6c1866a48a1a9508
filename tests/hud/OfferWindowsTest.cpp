// The offer windows in the running game scene, reached by their real taps and calls: each shows its product,
// buys it through the host, grants once on the host's confirmation (also after a restart) and never again.
#include <gtest/gtest.h>

#include <map>

#include "academy/offers/DoubleIncome.h"
#include "academy/offers/OfferPurchases.h"
#include "bridge/BillingManager.h"
#include "bridge/NativeBridge.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSystemInfo.h"
#include "data/tables/DataShop.h"
#include "engine/kernel/HostChannel.h"
#include "engine/values/Format.h"
#include "hud/offers/DoubleIncomeWindow.h"
#include "hud/offers/NewbiePackWindow.h"
#include "hud/offers/NoAdsWindow.h"
#include "hud/offers/OnlineRevenueWindow.h"
#include "hud/offers/PurchaseSucessWindow.h"
#include "tests/hud/HudFixture.h"

namespace {

// Each test starts the whole game, opens a window by tapping its HUD button or calling its opener,
// and reads texts, buttons and images from the scene nodes. Payments and adverts run in two
// halves: a tap makes the game ask the host, whose calls are counted, and Host() then posts the
// answer a device would send. What was granted is read from the records behind DatasManager rather
// than from the window. Game time moves only as the tests run or set it, so closings, countdowns
// and pop-ins need a Run before they are checked. Pending payments are reached through static
// calls and are therefore cleared around every test and between restarts.
class OfferWindowsTest : public HudFixture {
 protected:
  OfferWindowsTest() {
    // Answered in the constructor, so that it already holds when a test calls StartGame; the
    // advert taps below count on a loaded advert.
    host.Answer("IsRewardAdLoaded", true);
    BillingManager::ClearPending();
    // The clearing is repeated after teardown, so a payment left open by one test cannot be
    // confirmed in the next. The lambda captures nothing and so does not depend on the fixture
    // still being alive.
    AfterTeardown([] { BillingManager::ClearPending(); });
  }
  // A missing node reads as not shown instead of crashing. The flag is the window's own: a hidden
  // parent would not turn it false.
  static bool Shown(std::string_view window) {
    auto* n = WindowNode(window, "");
    return n && n->activeSelf();
  }
  static std::string Text(std::string_view window, std::string_view path) {
    return TextAt(WindowNode(window, path), path);
  }
  void Tap(std::string_view window, std::string_view path) { TapNode(WindowNode(window, path), path); }
  // Speaks as the host: the message goes to the bridge's receiver under the host's method name.
  // The short run gives the game frames to handle it, so callers can check the result on the next
  // line.
  void Host(const std::string& method, const std::string& text) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), method, text);
    Run(0.05);
  }
  // A restart on what the store holds, the payments the new process reads from it.
  void RestartGame() {
    // The order matters: the old game goes first, then the payments held by BillingManager, and
    // only then does the new game start. Otherwise a request from before the restart could still
    // be remembered in this same process. A failing ASSERT leaves just this helper, and the
    // calling test runs on.
    Restart();
    BillingManager::ClearPending();
    ASSERT_TRUE(StartGame());
  }
  static BeanShop& ShopRecord() { return *DatasManager::GetUserData<BeanShop>(); }
  static BeanPlayerInfo& Profile() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }
  static const DataShop& ShopTable() { return *DatasManager::GetUserData<DataShop>(); }
  // False also when the path or its Button is missing, so an expected false says less than an
  // expected true.
  static bool Interactable(std::string_view window, std::string_view path) {
    auto* n = WindowNode(window, path);
    auto* b = n ? n->getComponent<engine::Button>() : nullptr;
    return b && b->interactable;
  }
};

// ---- online revenue ----

TEST_F(OfferWindowsTest, AGoldShortageOffersTheOnlineRevenueAndItsPurchaseGrantsTheShownGoldOnce) {
  Probes({"ShopWindow"});
  ASSERT_TRUE(StartGame());
  // One opening is left for today. Showing the window spends it, which is why the count is 0 below
  // and the shortage at the end of the test brings no window.
  Profile().SetTodayOpenPurchaseCoinWindowTimes(1);
  HudServices::ShowGameTips(InfoIconEnum::COINS);
  Run(0.1);
  ASSERT_TRUE(Shown("OnlineRevenueWindow"));
  EXPECT_EQ(Profile().TodayOpenPurchaseCoinWindowTimes(), 0);
  // Kept from the window itself, as the later grant has to match this number and not one computed
  // at the time of purchase.
  const double shown = OnlineRevenueWindow::Instance->_purchaseCoinValue;
  EXPECT_DOUBLE_EQ(shown, DatasManager::OnLineInComeByMinute(12));
  using P = OnlineRevenueWindow::Path;
  // The label drops the fraction before shortening the number, while the grant further down is
  // compared with the full value.
  EXPECT_EQ(Text("OnlineRevenueWindow", P::tIncome), "+" + Utils::BigNumberToString(engine::truncateToInt64(shown)));
  EXPECT_EQ(Text("OnlineRevenueWindow", P::tPrice), "$0.99");
  EXPECT_EQ(Text("OnlineRevenueWindow", P::tDiscount), "30%");

  // The income rises between showing and buying: the purchase grants what was shown.
  DatasManager::SetPlayerGold(100);
  (*DatasManager::GetUserData<BeanChapter>())
      .SetBuilderLevel(5, (*DatasManager::GetUserData<BeanChapter>()).GetBuilderLevel(5) + 5);
  // Without a real change in income the test could not tell the shown amount from a freshly
  // computed one.
  ASSERT_NE(DatasManager::OnLineInComeByMinute(12), shown);
  Tap("OnlineRevenueWindow", P::btOnPay);
  EXPECT_EQ(host.count("OnPay"), 1u);
  EXPECT_TRUE(BillingManager::IsPending(OfferPurchases::OnlineRevenueSku()));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 100);  // nothing before the host confirms
  Host("PaySuccessCallBack", OfferPurchases::OnlineRevenueSku());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 100 + shown);
  // Closing takes time, so the window is checked a second later; by then the confirmation has
  // taken its place.
  Run(1);
  EXPECT_FALSE(Shown("OnlineRevenueWindow"));
  EXPECT_TRUE(Shown("PurchaseSucessWindow"));
  EXPECT_EQ(PurchaseSucessWindow::Instance->Group, OfferPurchases::OnlineRevenueGroup);

  // A repeated confirmation, and one after a restart, grant nothing more; the grant was saved.
  Host("PaySuccessCallBack", OfferPurchases::OnlineRevenueSku());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 100 + shown);
  // No save is called here: the gold has to survive because the grant itself stored it.
  RestartGame();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 100 + shown);
  Host("PaySuccessCallBack", OfferPurchases::OnlineRevenueSku());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 100 + shown);
  // The day's openings are used up: the shortage is the bare toast now.
  HudServices::ShowGameTips(InfoIconEnum::COINS);
  Run(0.1);
  EXPECT_FALSE(Shown("OnlineRevenueWindow"));
}

TEST_F(OfferWindowsTest, TheDiscountReadsAsTenthsPaidInChineseAndJapanese) {
  ASSERT_TRUE(StartGame());
  struct Case {
    int language;
    const char* text;
  };
  // The same discount is written in two ways: 30% off leaves 70% to pay, which is 7 tenths. Codes
  // 22, 40, 41 and 6 expect "7", while 10 and 15 expect "30%".
  for (const Case& c : {Case{10, "30%"}, Case{22, "7"}, Case{40, "7"}, Case{41, "7"}, Case{6, "7"}, Case{15, "30%"}}) {
    SCOPED_TRACE(c.language);
    // The language is stored before the window opens, and each pass closes the window and waits,
    // so every text comes from a fresh opening.
    DatasManager::GetUserData<BeanSystemInfo>()->SetLanguage(c.language);
    ASSERT_TRUE(OpenOnlineRevenue());
    Run(0.1);
    EXPECT_EQ(Text("OnlineRevenueWindow", OnlineRevenueWindow::Path::tDiscount), c.text);
    OnlineRevenueWindow::Instance->CloseWindow();
    Run(1);
  }
}

// ---- no-ads ----

TEST_F(OfferWindowsTest, TheNoAdsPackShowsItsTimeLeftAndItsPurchaseMarksBothItemsAndPaysTheGemsOnce) {
  ASSERT_TRUE(StartGame());
  // The clock is placed 5 h 3 min 2.5 s before the offer ends. The label drops the fraction and
  // shows 05:03:02; the half second keeps the few frames of opening from crossing into the next
  // second, and one second later it reads 05:03:01.
  engine::Clock::set(Profile().NoadsPackTimeLeft() - engine::TimeSpan::fromSeconds(5 * 3600 + 3 * 60 + 2.5));
  auto* button = Hud("LeftMenu/NoAdBtn");
  // Switched on by hand, so the tap does not depend on whether the HUD is showing the button at
  // this moment.
  button->setActive(true);
  TapNode(button, "LeftMenu/NoAdBtn");
  Run(0.1);
  ASSERT_TRUE(Shown("NoAdsWindow"));
  using P = NoAdsWindow::Path;
  EXPECT_EQ(Text("NoAdsWindow", P::tTime), ResourcesManager::Text("key_timeleft") + ": 05:03:02");
  EXPECT_EQ(Text("NoAdsWindow", P::GemsNum), "x300");
  EXPECT_EQ(Text("NoAdsWindow", P::PayNum), "$15.99");
  EXPECT_TRUE(Interactable("NoAdsWindow", P::OnPay));
  Run(1);
  EXPECT_EQ(Text("NoAdsWindow", P::tTime), ResourcesManager::Text("key_timeleft") + ": 05:03:01");

  // Read before buying, as the checks below are relative: exactly 300 more, matching the x300 on
  // the window, however often the confirmation comes.
  const double gems = DatasManager::PlayerGems();
  Tap("NoAdsWindow", P::OnPay);
  Host("OnPurchaseSuccess", "2|" + OfferPurchases::NoAdsSku() + "|15.99|USD|order-1|0");  // the player quit
  Host("PaySuccessCallBack", OfferPurchases::NoAdsSku());  // cancelled: nothing was asked any more
  EXPECT_FALSE(ShopRecord().GetShopPackageIsBuy(10));
  // The cancelled request is gone, so a new tap has to create another before a confirmation
  // counts. A grant needs both halves, the request and its confirmation.
  Tap("NoAdsWindow", P::OnPay);
  Host("PaySuccessCallBack", OfferPurchases::NoAdsSku());
  // One purchase marks two shop items, 10 and 17; checking only one would miss half of the
  // entitlement.
  EXPECT_TRUE(ShopRecord().GetShopPackageIsBuy(10));
  EXPECT_TRUE(ShopRecord().GetShopPackageIsBuy(17));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 300);
  Run(1);
  EXPECT_FALSE(Shown("NoAdsWindow"));
  EXPECT_FALSE(button->activeSelf());  // the HUD button goes with the entitlement
  EXPECT_FALSE(Hud("LeftMenu/NoAdsBar")->activeSelf());

  RestartGame();
  EXPECT_TRUE(ShopRecord().GetShopPackageIsBuy(10));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 300);
  Host("PaySuccessCallBack", OfferPurchases::NoAdsSku());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 300);
  // The window can still be opened after the purchase, so the disabled pay button is what stops a
  // second one.
  ASSERT_TRUE(OpenNoAds());
  Run(0.1);
  EXPECT_FALSE(Interactable("NoAdsWindow", P::OnPay));
  EXPECT_FALSE(Hud("LeftMenu/NoAdsBar")->activeSelf());
}

TEST_F(OfferWindowsTest, TheNoAdsWindowOpenedAfterTheOfferClosesAtOnce) {
  ASSERT_TRUE(StartGame());
  // One second past the end the time left would be negative; the label must stop at 00:00:00. The
  // window is still up for this first check and closes within the next second.
  engine::Clock::set(Profile().NoadsPackTimeLeft() + engine::TimeSpan::fromSeconds(1));
  ASSERT_TRUE(OpenNoAds());
  Run(0.1);
  EXPECT_EQ(Text("NoAdsWindow", NoAdsWindow::Path::tTime), ResourcesManager::Text("key_timeleft") + ": 00:00:00");
  Run(1);
  EXPECT_FALSE(Shown("NoAdsWindow"));
}

TEST_F(OfferWindowsTest, TheNoAdsBarLeadsToTheOfferWhileItLastsThenToTheShop) {
  Probes({"ShopWindow"});
  ASSERT_TRUE(StartGame());
  auto* bar = Hud("LeftMenu/NoAdsBar");
  ASSERT_TRUE(bar->activeInHierarchy());
  TapNode(bar, "LeftMenu/NoAdsBar");
  Run(0.1);
  EXPECT_TRUE(Shown("NoAdsWindow"));
  NoAdsWindow::Instance->CloseWindow();
  Run(1);
  // The same bar is tapped again with only the clock moved, so the different target comes from the
  // expired offer alone.
  engine::Clock::set(Profile().NoadsPackTimeLeft() + engine::TimeSpan::fromSeconds(1));
  TapNode(bar, "LeftMenu/NoAdsBar");
  Run(0.1);
  EXPECT_FALSE(Shown("NoAdsWindow"));
  // The probe stands where the shop would open and keeps the arguments of each opening, so both
  // the single call and its first argument can be checked.
  auto* shop = Probe("ShopWindow");
  ASSERT_EQ(shop->opened.size(), 1u);
  EXPECT_EQ(WindowArgInt(shop->opened[0], 0), 1950);
}

// ---- the confirmation ----

TEST_F(OfferWindowsTest, TheConfirmationShowsGemsAPacksNameOrGold) {
  ASSERT_TRUE(StartGame());
  using P = PurchaseSucessWindow::Path;
  struct Case {
    int group;
    double coins;
    std::string_view view, label, icon;
    std::string text;
  };
  // Built after StartGame because some texts come from the loaded language. Groups 2, 3 and 13
  // take the icon with their own number, while gold group 105 takes PurchaseCoin5 and shows the
  // amount passed as coins; the other groups pass 0.
  const Case cases[] = {
      {2, 0, P::viewRewardGem, P::tGemValue, "PurchaseIcon2", "+500"},
      {3, 0, P::viewRewardGem, P::tGemValue, "PurchaseIcon3", "+1,200"},
      {13, 0, P::viewRewardPackage, P::tPackageName, "PurchaseIcon13", ResourcesManager::Text("key_shop13")},
      {105, 12345678, P::viewRewardCoin, P::tCoinValue, "PurchaseCoin5", "+" + Utils::BigNumberToString(12345678)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    HudServices::ShowPurchaseSuccess(c.group, c.coins);
    // Long enough for the pop-in, since the icon's background checked below appears only after it.
    Run(0.3);
    ASSERT_TRUE(Shown("PurchaseSucessWindow"));
    // All three views are checked each time, so one left on from the previous case fails too.
    for (auto view : {P::viewRewardGem, P::viewRewardPackage, P::viewRewardCoin})
      EXPECT_EQ(WindowNode("PurchaseSucessWindow", view)->activeSelf(), view == c.view) << view;
    EXPECT_EQ(Text("PurchaseSucessWindow", c.label), c.text);
    EXPECT_EQ(WindowNode("PurchaseSucessWindow", P::imgRewardIcon)->getComponent<engine::Image>()->sprite, c.icon);
    EXPECT_TRUE(WindowNode("PurchaseSucessWindow", P::imgIconBack)->activeSelf());  // once the pop-in has grown
    Tap("PurchaseSucessWindow", P::btConfirm);
    Run(1);
    EXPECT_FALSE(Shown("PurchaseSucessWindow"));
  }
}

// ---- the newbie pack ----

TEST_F(OfferWindowsTest, TheNewbiePackBuysItsProductAndClosesOnItsConfirmationOnly) {
  // Set before StartGame, so the game comes up with the pack's button already visible.
  prefs->setInt("ShowNewbiePack", 1);
  ASSERT_TRUE(StartGame());
  auto* button = Hud("LeftMenu/NewbiePack");
  ASSERT_TRUE(button->activeInHierarchy());
  TapNode(button, "LeftMenu/NewbiePack");
  Run(0.1);
  ASSERT_TRUE(Shown("NewbiePackWindow"));
  using P = NewbiePackWindow::Path;
  EXPECT_EQ(Text("NewbiePackWindow", P::BuyNumber), "$2.99");
  EXPECT_EQ(Text("NewbiePackWindow", P::GemsNumber), "+100");
  EXPECT_EQ(Text("NewbiePackWindow", P::OrgPrice), "$9.99");
  Tap("NewbiePackWindow", P::BuyBtn);
  EXPECT_TRUE(BillingManager::IsPending(NewbiePackWindow::Sku()));
  Host("PaySuccessCallBack", OfferPurchases::NoAdsSku());  // another product, never asked for
  EXPECT_TRUE(Shown("NewbiePackWindow"));
  Host("PaySuccessCallBack", NewbiePackWindow::Sku());
  Run(1);
  EXPECT_FALSE(Shown("NewbiePackWindow"));

  // Once the pack is bought the button says so and buys nothing.
  ShopRecord().SetShopPacakgeIsBuy(NewbiePackWindow::PackGroup, true);
  ASSERT_TRUE(OpenNewbiePack());
  Run(0.1);
  EXPECT_EQ(Text("NewbiePackWindow", P::BuyNumber), ResourcesManager::Text("key_yigoumai"));
  EXPECT_FALSE(Interactable("NewbiePackWindow", P::BuyBtn));
  // The earlier tap has already been counted, so the number is taken here and must stay unchanged.
  // OnBuy is called directly because a disabled button would hide whether the method itself
  // refuses.
  const auto asked = host.count("OnPay");
  NewbiePackWindow::Instance->OnBuy();
  EXPECT_EQ(host.count("OnPay"), asked);
}

// ---- double income ----

TEST_F(OfferWindowsTest, DoubleIncomeAddsTenMinutesOnlyForAnEarnedAdvertAndCountsDownWhileShown) {
  prefs->setInt("ShowDoubleIncomeIcon", 1);
  ASSERT_TRUE(StartGame());
  auto* button = Hud("LeftMenu/DoubleIncome");
  TapNode(button, "LeftMenu/DoubleIncome");
  Run(0.1);
  ASSERT_TRUE(Shown("DoubleIncomeWindow"));
  using P = DoubleIncomeWindow::Path;
  EXPECT_EQ(Text("DoubleIncomeWindow", P::tDoubleIncomeTime), "00:00");
  EXPECT_EQ(Text("DoubleIncomeWindow", P::tAddition), "+100%");
  EXPECT_FALSE(WindowNode("DoubleIncomeWindow", P::tAdditionTime)->activeSelf());

  Tap("DoubleIncomeWindow", P::btDoubleIncome);
  // A failed advert must leave the stock at 0 seconds; the same tap answered with success adds
  // 600, which is ten minutes.
  Host("OnRewardGet", "failed");
  EXPECT_EQ(Profile().DoubleIncomeTime(), 0);
  Tap("DoubleIncomeWindow", P::btDoubleIncome);
  Host("OnRewardGet", "success");
  EXPECT_EQ(Profile().DoubleIncomeTime(), 600);
  EXPECT_TRUE(WindowNode("DoubleIncomeWindow", P::transTips)->activeSelf());
  Run(1);
  // One second of the 600 has run, leaving 599: 09:59 on the label, and 599 / 3600 of the bar,
  // which stands for a full hour.
  EXPECT_EQ(Text("DoubleIncomeWindow", P::tDoubleIncomeTime), "09:59");
  EXPECT_TRUE(WindowNode("DoubleIncomeWindow", P::tAdditionTime)->activeSelf());
  EXPECT_FLOAT_EQ(WindowNode("DoubleIncomeWindow", P::imgTimeProgress)->getComponent<engine::Image>()->fillAmount(),
                  599.0f / 3600.0f);
  Run(3);
  EXPECT_FALSE(WindowNode("DoubleIncomeWindow", P::transTips)->activeSelf());

  // A bought income package replaces the boost.
  ShopRecord().SetShopPacakgeIsBuy(11, true);
  Run(1);
  EXPECT_EQ(Text("DoubleIncomeWindow", P::tAddition), "+50%");
  EXPECT_FALSE(Interactable("DoubleIncomeWindow", P::btDoubleIncome));
}

TEST_F(OfferWindowsTest, TheFingerInvitesEveryMinuteForFiveSecondsWhileNoBoostIsLeft) {
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(OpenDoubleIncome());
  auto* finger = WindowNode("DoubleIncomeWindow", DoubleIncomeWindow::Path::skeletonFinger);
  EXPECT_FALSE(finger->activeSelf());
  // The extra half second puts the check inside the time the finger is shown. Running for exactly
  // that time then lands half a second after it has gone.
  Run(DoubleIncomeWindow::FingerEverySeconds + 0.5);
  EXPECT_TRUE(finger->activeSelf());
  Run(DoubleIncomeWindow::FingerShownSeconds);
  EXPECT_FALSE(finger->activeSelf());
  // With boost in stock the minute passes without it.
  Profile().SetDoubleIncomeTime(DoubleIncome::TotalTime);
  Run(DoubleIncomeWindow::FingerEverySeconds);
  EXPECT_FALSE(finger->activeSelf());
}

TEST_F(OfferWindowsTest, TheGemBoxPaysOnceADayAndARestartKeepsItClaimed) {
  ASSERT_TRUE(StartGame());
  using P = DoubleIncomeWindow::Path;
  // The count climbs 1, 2, 3, 4, as it would over four adverts. Index 3 is therefore the expected
  // fill, and the marks 0 to 3 are lit.
  for (int i = 0; i < 4; ++i) Profile().SetTotalTodayWatchAdCount(i + 1);
  ASSERT_TRUE(OpenDoubleIncome());
  Run(0.1);
  EXPECT_FLOAT_EQ(WindowNode("DoubleIncomeWindow", P::imgRewardProgress)->getComponent<engine::Image>()->fillAmount(),
                  DoubleIncomeWindow::rewardProgressFills[3]);
  for (int i = 0; i < DoubleIncome::Steps; ++i)
    EXPECT_EQ(WindowNode("DoubleIncomeWindow", DoubleIncomeWindow::MarkPath(i))->activeSelf(), i < 4) << i;
  EXPECT_FALSE(Interactable("DoubleIncomeWindow", P::btGetReward));

  // The window stays open while the count jumps to 6, so the finger below appears through its own
  // refresh. State 1 means the box can be claimed; after the claim it is 2.
  Profile().SetTotalTodayWatchAdCount(6);
  ASSERT_EQ(DoubleIncome::GemBoxState(), 1);
  Run(1);
  EXPECT_TRUE(WindowNode("DoubleIncomeWindow", P::skeletonFinishFinger)->activeSelf());
  const double gems = DatasManager::PlayerGems();
  const int reward = DoubleIncome::GemBoxReward();
  // With a reward of 0, a claim that pays nothing would pass the checks below.
  ASSERT_GT(reward, 0);
  Tap("DoubleIncomeWindow", P::btGetReward);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + reward);
  EXPECT_TRUE(WindowNode("DoubleIncomeWindow", P::objMark)->activeSelf());
  EXPECT_FALSE(Interactable("DoubleIncomeWindow", P::btGetReward));
  DoubleIncomeWindow::Instance->ClickGetReward();  // a second claim, past the disabled button
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + reward);

  // Saved explicitly, so the restart reads the claimed state and the gems from the store.
  DatasManager::Instance->SaveBeanEntity();
  RestartGame();
  EXPECT_EQ(DoubleIncome::GemBoxState(), 2);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + reward);
}

// ---- every HUD window ----

TEST_F(OfferWindowsTest, EveryHudWindowResolvesItsPathsAnswersItsButtonsAndShowsNoRawKey) {
  host.Answer("RequestConfig", true);  // the debug window opens only with the host's switch
  ASSERT_TRUE(StartGame());
  // These two windows need an argument to have something to show; the others open with none.
  const std::map<std::string, WindowArgs> openings = {{"AdvertWindow", {1}}, {"PurchaseSucessWindow", {13}}};
  // Keeps the loop below from passing on an empty or nearly empty list of windows.
  ASSERT_GE(WindowKit::Windows().size(), 10u);
  for (const auto& w : WindowKit::Windows()) {
    SCOPED_TRACE(w.name);
    auto* root = WindowNode(w.name, "");
    ASSERT_NE(root, nullptr) << "placed in the game scene";
    for (const auto& path : w.paths) EXPECT_NE(root->find(path), nullptr) << path;
    auto it = openings.find(w.name);
    ASSERT_TRUE(WindowRegistry::ShowWindow(w.name, it == openings.end() ? WindowArgs{} : it->second));
    Run(0.1);
    ASSERT_TRUE(root->activeSelf());
    // A button with no listener would do nothing when tapped; the message names it and its parent
    // so it can be found in the scene.
    for (auto* b : root->getComponentsInChildren<engine::Button>(true))
      EXPECT_GT(b->onClick.listenerCount(), 0)
          << b->gameObject()->name() << " under " << b->gameObject()->parent()->name();
    // A text that still begins with key_ or Key_ was never replaced by its translation.
    for (auto* t : root->getComponentsInChildren<engine::Text>(true))
      EXPECT_FALSE(t->text.starts_with("key_") || t->text.starts_with("Key_"))
          << t->gameObject()->name() << ": " << t->text;
    // Closed before the next one opens, so each window is checked by itself.
    if (auto* window = root->getComponent<Window>()) window->CloseWindow();
    Run(1);
  }
}

}  // namespace
