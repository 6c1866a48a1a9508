// The shop, offline income, daily sign-in and main quest windows in the running game scene: each reached by its
// real tap or start-up call, each paid or collected thing paid exactly once, and a restart keeping it.
#include <gtest/gtest.h>

#include "academy/build/BuildMgr.h"
#include "academy/offers/OffersMgr.h"
#include "academy/offers/ShopPurchases.h"
#include "academy/rewards/DailySignIn.h"
#include "academy/rewards/MainQuest.h"
#include "academy/rewards/OfflineIncome.h"
#include "academy/rooms/RoomBase.h"
#include "bridge/BillingManager.h"
#include "bridge/NativeBridge.h"
#include "core/effects/ZoomInOut.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataShop.h"
#include "data/tables/DataSignIn.h"
#include "engine/kernel/HostChannel.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "hud/quests/MainTaskWindow.h"
#include "hud/rewards/OffLineWindow.h"
#include "hud/rewards/SignInWindow.h"
#include "hud/shop/ShopWindow.h"
#include "kit/Layout.h"
#include "tests/hud/HudFixture.h"

namespace {

using ShopItem::OfflineMrg;
using ShopItem::ShopGemItem;
using ShopItem::ShopOnLimeTime;

// Fixture for these tests and, through `MainTaskWindowTest`, for the quest tests. Its helpers
// address a node by window name plus a path inside that window, so a test taps and reads the same
// nodes a player uses. The usual order is `LeftAgo` if needed, `StartGame`, then taps, with `Run`
// wherever an animation or a delayed opening must finish first.
class ShopAndRewardsTest : public HudFixture {
 protected:
  // Pending purchases are static state in `BillingManager` and outlive a test, so they are cleared
  // both before and after. Otherwise a purchase started in one test could be confirmed in the
  // next. The advert answer and the three flags are set here so that they are in place before any
  // test calls `StartGame`.
  ShopAndRewardsTest() {
    host.Answer("IsRewardAdLoaded", true);
    BillingManager::ClearPending();
    for (const char* flag : {"ShowIcons", "ShowTaskIcon", "ShowSignIn"}) prefs->setInt(flag, 1);
    AfterTeardown([] { BillingManager::ClearPending(); });
  }
  static engine::GameObject* Node(std::string_view window, std::string_view path) { return WindowNode(window, path); }
  static std::string Text(std::string_view window, std::string_view path) { return TextAt(Node(window, path), path); }
  // An empty path means the window's root node. A window that has no node counts as not shown,
  // just like an inactive one, so `EXPECT_FALSE(Shown(...))` also passes when the window was never
  // created.
  static bool Shown(std::string_view window) {
    auto* root = Node(window, "");
    return root && root->activeSelf();
  }
  // Advances no time by itself: a test that depends on an animation or a delayed opening has to
  // call `Run` afterwards.
  void Tap(std::string_view window, std::string_view path) { TapNode(Node(window, path), path); }
  // Laid out, as input lays the interface out before it hits a node.
  static engine::Rect WorldRect(std::string_view shopPath) {
    // Tests move the list with `setAnchoredY` and measure straight away. Without this rebuild the
    // rectangle could still be the one from before the move.
    engine::Layout::rebuildAll();
    auto* node = Node(Shop, shopPath);
    // A missing node is reported but does not stop the test; the caller then gets an empty
    // rectangle, so later position checks may fail as a consequence.
    EXPECT_NE(node, nullptr) << shopPath;
    return node ? node->getComponent<engine::RectTransform>()->worldRect() : engine::Rect{};
  }
  static engine::Rect ViewportRect() { return WorldRect(ShopWindow::Path::Viewport); }
  void TapHud(const std::string& path) {
    TapNode(Hud(path), path);
    Run(0.1);
  }
  // Plays the part of the host platform: the text goes to the bridge's receiver under the given
  // method name, and the short run lets it be handled. The text is the product's SKU for
  // `PaySuccessCallBack`, and "success" or "failed" for `OnRewardGet`.
  void Post(const std::string& method, const std::string& text) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), method, text);
    Run(0.05);
  }
  // The last leave time, `minutes` before the game scene starts (the loading screen takes its own time).
  void LeftAgo(double minutes) {
    // This merely registers a step for the building of the game scene, so it must be called before
    // `StartGame`. The clock is read inside the step, which keeps the loading time out of the
    // minutes away.
    GameScenes::AddToGameScene([this, minutes](engine::GameObject&) {
      prefs->setString("offlinetime", (engine::Clock::now() - engine::TimeSpan::fromMinutes(minutes)).toTickText());
    });
  }
  // Sets the offline limit of every scene row in the loaded table, casting away const to reach it.
  // An offline window that is already open keeps its old figures until `ResetIncome` is called.
  static void ChapterOfflineMinutes(int minutes) {
    for (auto& row : const_cast<DataScenes*>(DatasManager::GetUserData<DataScenes>())->ScenesList)
      row.OffLineTime = minutes;
  }
  static BeanPlayerInfo& Profile() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }
  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  // Joins the row's path, found from its item class and group number, with a path inside that row.
  // The class name must fit the group: in these tests coin packs are `ShopOnLimeTime`, gem packs
  // `ShopGemItem` and offers `OfflineMrg`.
  static std::string ShopRow(std::string_view cls, int group, std::string_view path) {
    return Layout::Under(ShopWindow::RowPath(cls, group), path);
  }
  static constexpr std::string_view Shop = "ShopWindow", Offline = "OffLineWindow", SignIn = "SignInWindow",
                                    Task = "MainTaskWindow";
};

// ---- the shop ----

TEST_F(ShopAndRewardsTest, TheShopButtonOpensTheFirstTabAndATabJumpsToItsSection) {
  ASSERT_TRUE(StartGame());
  TapHud("BottomMenu/ShopBtn");
  auto* shop = ShopWindow::Instance;
  ASSERT_TRUE(Shown(Shop));
  EXPECT_EQ(shop->selectedTab, 0);
  EXPECT_FLOAT_EQ(shop->ScrollY(), shop->packY[0]);
  EXPECT_TRUE(Node(Shop, ShopWindow::TabOnPath(0))->activeSelf());
  // Each tab puts its section's heading at the top of the list, or, near the end, as far as the list goes.
  Run(0.5);  // past the pop-in
  const engine::Rect view = ViewportRect();
  ASSERT_GT(shop->MaxScrollY(), 0);
  // The order jumps forward, back and forward again, so both scroll directions are covered. It
  // ends on tab 4 because the check of a tab that is already on, further down, needs 4 to be
  // selected.
  for (int tab : {1, 3, 2, 4}) {
    SCOPED_TRACE(tab);
    Tap(Shop, ShopWindow::TabPath(tab));
    EXPECT_EQ(shop->selectedTab, tab);
    // `packY` holds the scroll offset that brings a section to the top. A section too close to the
    // end cannot get there, so the expected offset is capped: with an offset of 3000 and a maximum
    // of 2600, the list stands at 2600.
    EXPECT_FLOAT_EQ(shop->ScrollY(), std::min(shop->packY[std::size_t(tab)], shop->MaxScrollY()));
    const engine::Rect heading = WorldRect(Layout::Under(ShopWindow::Path::Content, "Section" + std::to_string(tab)));
    EXPECT_GE(heading.yMin(), view.yMin());
    EXPECT_LE(heading.yMax(), view.yMax() + 0.5f);
    if (shop->packY[std::size_t(tab)] <= shop->MaxScrollY()) {
      EXPECT_NEAR(heading.yMax(), view.yMax(), 0.5f);
    }
  }
  // Makes sure the capped case really occurred in the loop; if the last section ever grew taller
  // than the view, the loop would no longer test it.
  EXPECT_GT(shop->packY[4], shop->MaxScrollY()) << "the last section is shorter than the list's view";
  EXPECT_NEAR(WorldRect(ShopWindow::RowPath("ShopOnLimeTime", 105)).yMin(), view.yMin(), 0.5f)
      << "the list ends at the view's bottom";
  EXPECT_FALSE(Node(Shop, ShopWindow::TabOnPath(0))->activeSelf());
  // The tab already on does not jump again.
  shop->viewContent->setAnchoredY(shop->packY[2]);
  // The list was moved by hand to section 2 while tab 4 stayed selected. A jump would therefore
  // show up as a changed offset.
  Tap(Shop, ShopWindow::TabPath(4));
  EXPECT_FLOAT_EQ(shop->ScrollY(), shop->packY[2]);
  Tap(Shop, ShopWindow::TabPath(3));
  // Opened again without arguments it shows the last section; a raw position leaves the tabs alone, and one past
  // the end stops at the end.
  shop->CloseWindow();
  Run(1);
  shop->ShowWindow();
  Run(0.5);
  EXPECT_FLOAT_EQ(shop->ScrollY(), shop->packY[3]);
  shop->CloseWindow();
  Run(1);
  // A number passed to `ShowWindow` is a scroll offset in list units, not a tab index. That is why
  // the selected tab is still 3 from the earlier tap.
  shop->ShowWindow({1950});
  Run(0.5);
  EXPECT_FLOAT_EQ(shop->ScrollY(), 1950);
  EXPECT_EQ(shop->selectedTab, 3);
  shop->CloseWindow();
  Run(1);
  shop->ShowWindow({100000});
  Run(0.5);
  EXPECT_FLOAT_EQ(shop->ScrollY(), shop->MaxScrollY());
}

// The list scrolls inside its panel: a row below the view is clipped and takes no tap until a drag brings it in,
// and a drag stops at either end of the list.
TEST_F(ShopAndRewardsTest, ARowScrolledOutOfViewTakesNoTapAndADragBringsItInWithinTheListsEnds) {
  ASSERT_TRUE(StartGame());
  const double price = DatasManager::GetUserData<DataShop>()->ShopItemSellingPriceOnGameCurrency(100);
  // Gems for three packs, so one purchase leaves exactly two prices. An unwanted purchase by the
  // drag or by the tap on the clipped button would show in the balance instead of being refused
  // for lack of gems.
  DatasManager::SetPlayerGems(price * 3);
  TapHud("BottomMenu/ShopBtn");
  Run(0.5);  // past the pop-in
  auto* shop = ShopWindow::Instance;
  const auto button = ShopRow("ShopOnLimeTime", 100, ShopOnLimeTime::Path::GemsBuyBtn);
  auto* buttonNode = Node(Shop, button);
  const engine::Rect view = ViewportRect();
  // World rectangles and scroll offsets use different scales, so distances are converted with this
  // factor. At 0.5, a drag of 300 screen units moves the list by 600 list units.
  const float unit = view.height / shop->scrollRect->viewport->size().y;  // screen units per list unit
  // The first coin row just below the view: its button lies on the panel, on the screen, under the list's mask.
  auto rowBelowTheView = [&] {
    // Scrolls to the coin section first, just to measure how far the row's top lies below the
    // view's top. No frame runs between this write and the next one.
    shop->viewContent->setAnchoredY(shop->packY[4]);
    const float top = view.yMax() - WorldRect(ShopWindow::RowPath("ShopOnLimeTime", 100)).yMax();
    // Adding the gap would put the row's top at the top of the view; subtracting the view's height
    // puts it at the bottom edge instead. With a gap of 60 and a view 1000 high, the offset is
    // `packY[4]` + 60 - 1000, and the whole row hangs just below the view.
    shop->viewContent->setAnchoredY(shop->packY[4] + top / unit - shop->scrollRect->viewport->size().y);
    const engine::Rect at = WorldRect(button);
    // These two checks keep the test meaningful. The button's centre must be outside the view yet
    // still over the panel, so that it is the clipping that keeps the tap away and not a point off
    // the window.
    EXPECT_LT(at.centerY(), view.yMin());
    EXPECT_GT(at.centerY(), WorldRect("Panel").yMin());
    return engine::Vec2{at.centerX(), at.centerY()};
  };
  const engine::Vec2 hidden = rowBelowTheView();
  EXPECT_NE(engine::Input::raycastUI(hidden), buttonNode) << "the clipped button is hit";

  // A drag up by a row's height from the middle of the view: the list follows the finger, the press buys nothing.
  const float before = shop->ScrollY();
  const engine::Vec2 from{view.centerX(), view.centerY()};
  engine::Input::drag(from, from + engine::Vec2{0, 300}, 0, 10);
  Run(0.05);
  // The drag distance is in screen units and the offset in list units, hence the division. Moving
  // the finger up raises the offset, which brings later rows into view.
  EXPECT_NEAR(shop->ScrollY(), before + 300 / unit, 0.5f);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), price * 3);
  const engine::Rect shown = WorldRect(button);
  // The tap below proves something only if the whole button has come above the view's lower edge,
  // so the test stops here if it has not.
  ASSERT_GT(shown.yMin(), view.yMin());
  EXPECT_EQ(engine::Input::raycastUI({shown.centerX(), shown.centerY()}), buttonNode);
  Tap(Shop, button);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), price * 2);
  // The coins flying to their counter are only seen: the next drag reaches the list under them.

  // Far past either end: the list stops with its end, then its top, in view.
  engine::Input::drag(from, from + engine::Vec2{0, 20000}, 0, 10);
  Run(0.05);
  EXPECT_FLOAT_EQ(shop->ScrollY(), shop->MaxScrollY());
  engine::Input::drag(from, from - engine::Vec2{0, 20000}, 0, 10);
  Run(0.05);
  EXPECT_FLOAT_EQ(shop->ScrollY(), 0);

  // A real tap on the clipped button buys nothing; it falls to what lies under the list there.
  engine::Input::tap(rowBelowTheView());
  Run(0.05);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), price * 2);
}

TEST_F(ShopAndRewardsTest, AGemShortageAnywhereOpensTheGemTab) {
  ASSERT_TRUE(StartGame());
  // With no gems at all the pack is refused whatever its price. `Apply` is called directly because
  // the row's button is not interactable when the gems fall short.
  DatasManager::SetPlayerGems(0);
  TapHud("BottomMenu/ShopBtn");
  ShopPurchases::CoinPackAction(100).Apply();  // the coin pack's own refusal, as a tap on a greyed row would
  Run(0.5);
  EXPECT_EQ(ShopWindow::Instance->category, 3);
  EXPECT_FLOAT_EQ(ShopWindow::Instance->ScrollY(), ShopWindow::Instance->packY[3]);
  EXPECT_TRUE(Node(Shop, ShopWindow::TabOnPath(3))->activeSelf());
}

TEST_F(ShopAndRewardsTest, TheFreeGemsAreClaimedOnceAndStayClaimedOverARestart) {
  ASSERT_TRUE(StartGame());
  TapHud("BottomMenu/ShopBtn");
  Tap(Shop, ShopWindow::TabPath(ShopWindow::Gems));
  const auto button = ShopRow("ShopGemItem", 0, ShopGemItem::Path::GemsBuyBtn);
  const auto label = ShopRow("ShopGemItem", 0, ShopGemItem::Path::GemsBuyNum);
  EXPECT_EQ(Text(Shop, label), ResourcesManager::Text("key_free"));
  const double gems = DatasManager::PlayerGems();
  Tap(Shop, button);
  // Group 0 is the free row, and its amount comes from the shop table, so the test follows a
  // change of the data. The balance was read before the tap, and the same sum is expected after
  // the second tap and after the restart.
  const double free = DatasManager::GetUserData<DataShop>()->ShopItemGems(0);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + free);
  EXPECT_EQ(Text(Shop, label), ResourcesManager::Text("key_getfreegems"));
  EXPECT_FALSE(Node(Shop, button)->getComponent<ButtonEx>()->interactable);
  Tap(Shop, button);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + free);
  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + free);
  EXPECT_TRUE(ShopPurchases::FreeGemsClaimed());
}

TEST_F(ShopAndRewardsTest, ACoinPackPaysItsExactPriceAndOneGemLessBuysNothing) {
  Probes({"PurchaseSucessWindow"});
  ASSERT_TRUE(StartGame());
  const double price = DatasManager::GetUserData<DataShop>()->ShopItemSellingPriceOnGameCurrency(101);
  // One gem below the price is the nearest refused balance, and the exact price set further down
  // is the lowest accepted one. Together they pin the comparison at its boundary.
  DatasManager::SetPlayerGems(price - 1);
  TapHud("BottomMenu/ShopBtn");
  Tap(Shop, ShopWindow::TabPath(ShopWindow::Coins));
  const auto button = ShopRow("ShopOnLimeTime", 101, ShopOnLimeTime::Path::GemsBuyBtn);
  EXPECT_FALSE(Node(Shop, button)->getComponent<ButtonEx>()->interactable);
  DatasManager::SetPlayerGems(price);
  Run(0.05);
  EXPECT_TRUE(Node(Shop, button)->getComponent<ButtonEx>()->interactable) << "redrawn on the gem change";
  const double gold = DatasManager::PlayerGold();
  // Pack 101 is worth sixty minutes of online income. The row shows that amount cut to a whole
  // number, while the purchase adds the uncut value: a worth of 1234.7 is formatted from 1234 but
  // raises the gold by 1234.7.
  const double worth = DatasManager::OnLineInComeByMinute(60);
  EXPECT_EQ(Text(Shop, ShopRow("ShopOnLimeTime", 101, ShopOnLimeTime::Path::OnLineInCome)),
            "x" + Utils::BigNumberToString(engine::truncateToInt64(worth)));
  Tap(Shop, button);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + worth);
  // The confirmation shows the pack and the gold it gave.
  auto* confirm = Probe("PurchaseSucessWindow");
  // Asserted before the arguments are read, since indexing an empty list would be undefined. The
  // count of one also shows that a single purchase gives a single confirmation.
  ASSERT_EQ(confirm->opened.size(), 1u);
  EXPECT_EQ(WindowArgInt(confirm->opened[0], 0), 101);
  // The gold must be passed as a `double`: `std::any_cast` throws on any other stored type, even a
  // number of equal value.
  EXPECT_DOUBLE_EQ(std::any_cast<double>(confirm->opened[0][1]), worth);
  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + worth);
}

TEST_F(ShopAndRewardsTest, ProductsBuyThroughThePaymentAndTheRowsShowTheirBoughtState) {
  ASSERT_TRUE(StartGame());
  TapHud("BottomMenu/ShopBtn");
  // A gem pack: its gems, each time.
  const double gems = DatasManager::PlayerGems();
  Tap(Shop, ShopWindow::TabPath(ShopWindow::Gems));
  Tap(Shop, ShopRow("ShopGemItem", 1, ShopGemItem::Path::GemsBuyBtn));
  // The tap merely starts the payment. The gems are checked after the host's confirmation arrives
  // with the same SKU.
  EXPECT_TRUE(BillingManager::IsPending(ShopPurchases::SkuOf(1)));
  Post("PaySuccessCallBack", ShopPurchases::SkuOf(1));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 80);
  // The pack of group 16: every offer row it includes shows bought.
  Tap(Shop, ShopWindow::TabPath(ShopWindow::Packs));
  Tap(Shop, ShopRow("OfflineMrg", 16, OfflineMrg::Path::BuyBtn));
  Post("PaySuccessCallBack", ShopPurchases::SkuOf(16));
  for (int g : {14, 15, 16, 12, 9})
    EXPECT_EQ(Text(Shop, ShopRow("OfflineMrg", g, OfflineMrg::Path::BuyNumber)), ResourcesManager::Text("key_yigoumai"))
        << g;
  // Row 7 is the counterexample: the pack does not mark it bought, so the loop above cannot pass
  // simply because all rows read the same.
  EXPECT_NE(Text(Shop, ShopRow("OfflineMrg", 7, OfflineMrg::Path::BuyNumber)), ResourcesManager::Text("key_yigoumai"));
  // A confirmation nobody asked for grants nothing.
  Post("PaySuccessCallBack", ShopPurchases::SkuOf(7));
  // Row 7 was never tapped, so no purchase of its SKU was pending when the confirmation came, and
  // the offer stays unbought.
  EXPECT_FALSE(ShopPurchases::IsBought(7));
  Restart();
  ASSERT_TRUE(StartGame());
  EXPECT_TRUE(ShopPurchases::IsBought(16));
  // 80 from the gem pack and 1500 from the pack of group 16, each counted once after the restart.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 80 + 1500);
}

// In languages 6 and 22 the text gives the part of the price still to pay, in tenths: 25 percent
// off leaves 75 percent, so "7.5". Language 10 shows the discount itself, "25%". The function
// needs no running game.
TEST_F(ShopAndRewardsTest, DiscountsReadAsTenthsInChineseAndJapanese) {
  EXPECT_EQ(ShopDiscountText(25, 6), "7.5");
  EXPECT_EQ(ShopDiscountText(25, 22), "7.5");
  EXPECT_EQ(ShopDiscountText(25, 10), "25%");
}

// ---- offline income ----

TEST_F(ShopAndRewardsTest, NinetyMinutesAwayFillsTheCapAndPaysOnce) {
  LeftAgo(90);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  ASSERT_TRUE(Shown(Offline));
  auto* w = OffLineWindow::Instance;
  // The limit is changed with the window already open, so `ResetIncome` has to follow to work out
  // the offer again. The bar then shows 90 of 480 minutes, which is 0.1875, and as 90 is below the
  // limit all of it is paid.
  ChapterOfflineMinutes(480);
  w->ResetIncome();
  EXPECT_FLOAT_EQ(w->offer.fill, 0.1875f);
  EXPECT_DOUBLE_EQ(w->InCome, DatasManager::OffLineInCome(90));
  EXPECT_EQ(Text(Offline, OffLineWindow::Path::InComeNum),
            "+" + Utils::BigNumberToString(engine::truncateToInt64(w->InCome)));
  // Both values are read before the tap, because collecting changes the gold. The income is kept
  // in full; only its label is cut to a whole number.
  const double gold = DatasManager::PlayerGold(), income = w->InCome;
  Tap(Offline, OffLineWindow::Path::Close);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + income);
  Run(1);
  EXPECT_FALSE(Shown(Offline));
  // A crash now, with no focus loss: the next start finds the same leave time and pays nothing more.
  Restart();
  ASSERT_TRUE(StartGame());
  Run(0.5);
  EXPECT_FALSE(Shown(Offline));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + income);
}

TEST_F(ShopAndRewardsTest, TheAdvertDoublesOnceAndOnlyWhenEarned) {
  LeftAgo(90);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  const double gold = DatasManager::PlayerGold(), income = OffLineWindow::Instance->InCome;
  // With an income of zero the gold checks would hold whether or not anything was paid, so the
  // test stops here in that case.
  ASSERT_GT(income, 0);
  Tap(Offline, OffLineWindow::Path::WhatAd);
  Post("OnRewardGet", "failed");
  EXPECT_TRUE(Shown(Offline));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  Tap(Offline, OffLineWindow::Path::WhatAd);
  Post("OnRewardGet", "success");
  // The repeated success has no advert tap behind it and must add nothing. With an income of 100
  // the gold rises by 200 in total, not by 400, and not by 300 either, as the doubled sum replaces
  // the plain one.
  Post("OnRewardGet", "success");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 2 * income);
  Run(1);
  EXPECT_FALSE(Shown(Offline));
}

TEST_F(ShopAndRewardsTest, TheTripleTakesExactlyItsGemsAndAShortageOpensTheGemShop) {
  LeftAgo(90);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  const int price = DatasManager::GetUserData<DataScenes>()->SceneOfflineGemCost();
  const double gold = DatasManager::PlayerGold(), income = OffLineWindow::Instance->InCome;
  // One gem short, so the tap must take neither gems nor the offer. The same window is used again
  // below with the exact price, which shows that the refusal left the offer open.
  DatasManager::SetPlayerGems(price - 1);
  Tap(Offline, OffLineWindow::Path::btTripleGet);
  Run(0.5);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), price - 1);
  EXPECT_TRUE(Shown(Offline)) << "stays open behind the shop";
  ASSERT_TRUE(Shown(Shop));
  EXPECT_EQ(ShopWindow::Instance->category, 3);
  ShopWindow::Instance->CloseWindow();
  Run(1);
  DatasManager::SetPlayerGems(price);
  Tap(Offline, OffLineWindow::Path::btTripleGet);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 3 * income);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0);
}

TEST_F(ShopAndRewardsTest, AManagerBoughtFromTheOfflineWindowsShopRaisesTheIncomeAtOnce) {
  // Ten hours is beyond the limit both before and after the purchase, so the counted minutes equal
  // the limit itself: 120 at first, 180 once offer 7 is bought. A shorter absence could hide the
  // difference.
  LeftAgo(600);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  auto* w = OffLineWindow::Instance;
  const double before = w->InCome;
  EXPECT_DOUBLE_EQ(w->offer.countedMinutes, 120);
  Tap(Offline, OffLineWindow::Path::GoShop);
  Run(0.5);
  ASSERT_TRUE(Shown(Shop));
  EXPECT_EQ(ShopWindow::Instance->category, 1);
  Tap(Shop, ShopRow("OfflineMrg", 7, OfflineMrg::Path::BuyBtn));
  Post("PaySuccessCallBack", ShopPurchases::SkuOf(7));
  Tap(Shop, ShopWindow::Path::Close);
  // The same window is read again without being reopened, so its offer must have been worked out
  // anew while it stood behind the shop.
  EXPECT_DOUBLE_EQ(w->offer.countedMinutes, 180);
  EXPECT_DOUBLE_EQ(w->InCome, DatasManager::OffLineInCome(180));
  EXPECT_GT(w->InCome, before);
}

TEST_F(ShopAndRewardsTest, ClosingWithoutCollectingPaysNothingAndGivesTheSignInItsChance) {
  LeftAgo(90);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  const double gold = DatasManager::PlayerGold();
  // Not the same as a tap on `Path::Close`, which collects the income, as the ninety-minute test
  // shows. `CloseWindow` called directly pays nothing, and the sign-in window follows once this
  // one has gone.
  OffLineWindow::Instance->CloseWindow();  // the backdrop
  Run(1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_TRUE(Shown(SignIn));
}

// ---- daily sign-in ----

TEST_F(ShopAndRewardsTest, ANewProfileSignsInDayOneOnceADay) {
  // After half a minute away the sign-in window is what comes up at the start, with no offline
  // offer to close first.
  LeftAgo(0.5);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  ASSERT_TRUE(Shown(SignIn));
  EXPECT_FALSE(Node(SignIn, Layout::Under(SignInWindow::CardPath(1), SignInItem::Path::viewLock))->activeSelf());
  for (int day = 2; day <= 7; ++day)
    EXPECT_TRUE(Node(SignIn, Layout::Under(SignInWindow::CardPath(day), SignInItem::Path::viewLock))->activeSelf());
  const double gold = DatasManager::PlayerGold();
  Tap(SignIn, SignInWindow::Path::GetBtn);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + DatasManager::GetUserData<DataSignIn>()->GetRewardValue(1));
  Run(1);
  EXPECT_FALSE(Shown(SignIn));

  Restart();  // the same day
  LeftAgo(0.5);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  EXPECT_FALSE(Shown(SignIn));
  EXPECT_FALSE(Hud("LeftMenu/SignIn")->activeSelf()) << "the HUD button goes once today's day is claimed";
  // Opened by hand after the claim: the cards alone.
  ASSERT_TRUE(WindowRegistry::ShowWindow(WindowNames::SignInWindow));
  Run(0.5);
  EXPECT_TRUE(Shown(SignIn));
  // Opening by hand works even when nothing is due, so the claim buttons must be hidden. The
  // finish mark on card 1 is what tells the player that the day was taken.
  EXPECT_FALSE(Node(SignIn, SignInWindow::Path::viewButton)->activeSelf());
  EXPECT_TRUE(Node(SignIn, Layout::Under(SignInWindow::CardPath(1), SignInItem::Path::viewFinish))->activeSelf());

  // The clock is moved between the restart and the next start, so the game starts up on the new
  // day. Just over 24 hours have passed and the date has changed too.
  Restart();
  // A day and some minutes after the first start (the harness starts its processes at 18:05:09 on March 7).
  engine::Clock::set(engine::DateTime::fromParts(2024, 3, 8, 18, 10, 0));
  LeftAgo(0.5);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  EXPECT_EQ(DailySignIn::NextDay(), 2);
  EXPECT_TRUE(DailySignIn::Due());
  ASSERT_TRUE(Shown(SignIn));
  EXPECT_TRUE(Node(SignIn, SignInWindow::Path::viewButton)->activeSelf());
}

TEST_F(ShopAndRewardsTest, TheAdvertClaimDoublesOnlyOnSuccess) {
  LeftAgo(0.5);
  ASSERT_TRUE(StartGame());
  Run(0.5);
  ASSERT_TRUE(Shown(SignIn));
  const double gold = DatasManager::PlayerGold();
  const int value = DatasManager::GetUserData<DataSignIn>()->GetRewardValue(1);
  Tap(SignIn, SignInWindow::Path::AdsBtn);
  Post("OnRewardGet", "failed");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_TRUE(Shown(SignIn));
  Tap(SignIn, SignInWindow::Path::AdsBtn);
  Post("OnRewardGet", "success");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 2 * value);
}

TEST_F(ShopAndRewardsTest, AfterTheSeventhDayTheWindowOpensByHandWithoutClaims) {
  ASSERT_TRUE(StartGame());
  Profile().SetSignDays(7);
  // Today is marked as not signed, so the seven finished days are the one thing left that can hold
  // back a claim.
  Profile().SetIsTodaySign(false);
  const double gold = DatasManager::PlayerGold(), gems = DatasManager::PlayerGems();
  ASSERT_TRUE(WindowRegistry::ShowWindow(WindowNames::SignInWindow));
  Run(0.5);
  EXPECT_TRUE(Shown(SignIn));
  EXPECT_FALSE(Node(SignIn, SignInWindow::Path::viewButton)->activeSelf());
  // The claim buttons are hidden, so the handler is called directly. It has to refuse on its own:
  // the day count stays at 7 and nothing is paid.
  SignInWindow::Instance->ClickGetReward(false);
  EXPECT_EQ(Profile().SignDays(), 7);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
}

// ---- main quest ----

class MainTaskWindowTest : public ShopAndRewardsTest {
 protected:
  // Gives the loaded quest table itself, with const cast away, so a change to a row is what the
  // game reads next. The tests change rows after `StartGame` and before the quest window is
  // opened.
  static std::vector<MainTask>& Rows() {
    return const_cast<DataTasks*>(DatasManager::GetUserData<DataTasks>())->AllMainTasks;
  }
};

TEST_F(MainTaskWindowTest, TheQuestLeadsTaskByTaskAndARestartKeepsItsPlace) {
  ASSERT_TRUE(StartGame());
  TapHud("BottomMenu/TaskBtn");
  ASSERT_TRUE(Shown(Task));
  EXPECT_EQ(Text(Task, MainTaskWindow::Path::Title), ResourcesManager::Text("key_6") + " 1");
  EXPECT_TRUE(Node(Task, MainTaskWindow::Path::Goto)->activeSelf());
  EXPECT_FALSE(Node(Task, MainTaskWindow::Path::GetReward)->activeSelf());
  // A copy, not a reference, because the reward is still needed after the claim and after the
  // restart.
  const MainTask first = Rows()[0];
  // 2.25 is exact in binary, so the label's "2.2" comes from the formatting and not from an
  // inexact value. Progress and the finished flag are separate records, and writing them directly
  // does not redraw the window, hence the `Refresh` below.
  Chapter().SetMainTaskProgress(first.Group, 2.25f);
  Chapter().SetMainTaskFinish(first.Group, true);
  MainTaskWindow::Instance->Refresh();
  EXPECT_EQ(Text(Task, MainTaskWindow::Path::MainTaskProgress), "2.2/" + MainQuest::NumberText(first.TaskTarget0));
  ASSERT_TRUE(Node(Task, MainTaskWindow::Path::GetReward)->activeSelf());
  const double gold = DatasManager::PlayerGold();
  Tap(Task, MainTaskWindow::Path::GetReward);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + first.RewardNumber);
  EXPECT_EQ(Text(Task, MainTaskWindow::Path::Title), ResourcesManager::Text("key_6") + " 2");
  EXPECT_TRUE(Node(Task, MainTaskWindow::Path::Goto)->activeSelf()) << "the next task is not finished";
  Restart();
  ASSERT_TRUE(StartGame());
  // Positions count from 0 while the title counts from 1, so position 1 is the task titled 2.
  EXPECT_EQ(MainQuest::Position(), 1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + first.RewardNumber);
}

TEST_F(MainTaskWindowTest, TheGoButtonOpensTheRoomTheTaskIsAbout) {
  Probes({"TrainingRoomWindow"});
  ASSERT_TRUE(StartGame());
  auto& row = Rows()[0];
  // Room numbers are separated by semicolons. With both rooms built, the button goes to 7, the
  // last one listed.
  row.BuildGroup = "6;7";
  row.FinishedType = int(MainTaskType::BuilderLevel);
  Chapter().SetBuilderHasBuilded(6, true);
  Chapter().SetBuilderHasBuilded(7, true);
  TapHud("BottomMenu/TaskBtn");
  Tap(Task, MainTaskWindow::Path::Goto);
  // Leaves time for the quest window to close and the room's window to open. The room number and
  // the task type are passed on to that window.
  Run(2);
  EXPECT_FALSE(Shown(Task));
  auto* probe = Probe("TrainingRoomWindow");
  ASSERT_EQ(probe->opened.size(), 1u);
  EXPECT_EQ(WindowArgInt(probe->opened[0], 0), 7);
  EXPECT_EQ(WindowArgInt(probe->opened[0], 1), int(MainTaskType::BuilderLevel));
}

TEST_F(MainTaskWindowTest, WithTheFirstListedRoomBuiltTheGoButtonFocusesTheNext) {
  Probes({"TrainingRoomWindow"});
  ASSERT_TRUE(StartGame());
  Rows()[0].BuildGroup = "6;7";
  Chapter().SetBuilderHasBuilded(6, true);
  Chapter().SetBuilderHasBuilded(7, false);
  TapHud("BottomMenu/TaskBtn");
  Tap(Task, MainTaskWindow::Path::Goto);
  RoomBase* room7 = BuildMgr::Instance->GetBuild(7);
  ASSERT_NE(room7, nullptr);
  ASSERT_NE(room7->CamLookPos(), nullptr);
  // Checked straight after the tap, before any time passes: the camera already has its target
  // while the rest of the move is still to come.
  EXPECT_EQ(ZoomInOut::Instance->TargetTransform.get(), room7->CamLookPos());
  Run(2);
  EXPECT_TRUE(Probe("TrainingRoomWindow")->opened.empty()) << "room 7 stands unbuilt: its window has nothing to show";
}

TEST_F(MainTaskWindowTest, TheRecruitmentTaskGoesToTheOfficeAndItsTab) {
  Probes({"GeneralInformationWindow"});
  ASSERT_TRUE(StartGame());
  Rows()[0].BuildGroup = "4";
  Rows()[0].FinishedType = int(MainTaskType::StaffLevel);
  TapHud("BottomMenu/TaskBtn");
  Tap(Task, MainTaskWindow::Path::Goto);
  Run(2);
  EXPECT_FALSE(Shown(Task));
  auto* info = Probe("GeneralInformationWindow");
  ASSERT_EQ(info->opened.size(), 1u);
  // The first argument selects the tab, here 2, and the second carries the task type, as it does
  // for a room's window.
  EXPECT_EQ(WindowArgInt(info->opened[0], 0), 2);
  EXPECT_EQ(WindowArgInt(info->opened[0], 1), int(MainTaskType::StaffLevel));
}

TEST_F(MainTaskWindowTest, AllDoneShowsOnlyTheAllDoneView) {
  ASSERT_TRUE(StartGame());
  // Valid positions run from 0 to `Count()` - 1, so `Count()` itself means that no task is left.
  // With ten tasks, 9 is the last one and 10 is all done.
  Chapter().SetChapterCurrentMainTask(MainQuest::Count());
  TapHud("BottomMenu/TaskBtn");
  EXPECT_FALSE(Node(Task, MainTaskWindow::Path::viewTaskInfo)->activeSelf());
  EXPECT_TRUE(Node(Task, MainTaskWindow::Path::viewTaskAllDone)->activeSelf());
}

// ---- every window of this set ----

TEST_F(ShopAndRewardsTest, EveryButtonAnswersAndNoTextIsARawKey) {
  ASSERT_TRUE(StartGame());
  for (auto window : {Shop, Offline, SignIn, Task}) {
    SCOPED_TRACE(window);
    WindowArgs args;
    // The offline window is given the time away as its argument; the other three are opened
    // without any.
    if (window == Offline) args = {engine::TimeSpan::fromMinutes(90)};
    ASSERT_TRUE(WindowRegistry::ShowWindow(window, args));
    Run(0.5);
    auto* root = Node(window, "");
    ASSERT_TRUE(root->activeSelf());
    // `true` includes inactive children, so buttons and texts in views hidden at the moment are
    // checked as well. `EXPECT` keeps the loop going, so one run names all the offenders.
    for (auto* b : root->getComponentsInChildren<engine::Button>(true))
      EXPECT_GT(b->onClick.listenerCount(), 0) << b->gameObject()->name();
    for (auto* t : root->getComponentsInChildren<engine::Text>(true))
      EXPECT_FALSE(t->text.starts_with("key_")) << t->gameObject()->name() << ": " << t->text;
    // Each window is closed and given a second to go before the next one opens, so they do not
    // pile up.
    root->getComponent<Window>()->CloseWindow();
    Run(1);
  }
}

}  // namespace
