// Products, payments, purchase reports, restore and lifetime value.
#include "bridge/BillingManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/PlayerState.h"
#include "engine/kernel/Log.h"
#include "engine/store/Resources.h"
#include "engine/values/Culture.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

// Drives purchases, restores and lifetime value from both ends: a test calls a billing or bridge
// entry point, plays the host's answer through Callback, then reads the outcome from the recorded
// host calls, the in-memory prefs and the fake screens. A payment confirmation or a history counts
// when it was asked for first, so call order matters in the granting tests. Product ids, handlers
// and the player state are set through static calls, so a test or its fixture has to reset them.
// The lifetime-value tests feed advert revenue or stored text and check which tokens go out.
struct Row : IPlayerState {
  int CurrentScene() const override { return 1; }
  // Purchase events carry this as a whole number, cut rather than rounded: 480.9 is expected as
  // 480, not 481.
  double PlayerHonor() const override { return 480.9; }
  double PlayerGold() const override { return 0; }
  double PlayerGems() const override { return 0; }
  double PlayerSoliderSoul() const override { return 0; }
  double PlayerRunes() const override { return 0; }
};

class BillingManagerTest : public BridgeFixture {
 protected:
  // The body runs once row is constructed, and the destructor body runs before row is destroyed,
  // so the installed address stays valid for as long as it is installed.
  BillingManagerTest() { PlayerState::Install(&row); }
  ~BillingManagerTest() override { PlayerState::Install(nullptr); }
  static std::string Id(std::string_view kind) { return BillingManager::ProductId(kind); }
  // A screen selling one product: grants only its own id, counting purchases and restores apart.
  struct Seller {
    std::string id;
    int granted = 0;
    int restored = 0;
    // The connection is bound to this member and its callback captures this, so a Seller has to
    // stay at the address where it was built.
    engine::Lifetime life;
    explicit Seller(std::string productId) : id(std::move(productId)) {
      BillingManager::PaySuccessCallBack.connect(life, [this](const std::string& got, bool restore) {
        // Each connected Seller hears each payment, hence the id check. The conditional yields the
        // counter itself, so the increment lands on restored or granted.
        if (got == id) ++(restore ? restored : granted);
      });
    }
  };
  Row row;
};

TEST_F(BillingManagerTest, TheTableHoldsEighteenProductsUnderTheirConfiguredIds) {
  const auto& skus = BillingManager::InAppSkus();
  EXPECT_EQ(skus.size(), 18u);
  // Find is keyed by the configured id, not by the kind, so the kind goes through ProductId first.
  const PurchaseData* gems = BillingManager::Find(Id("80gems.099"));
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->GroupId, 1);
  EXPECT_EQ(gems->Name, "80钻石");
  EXPECT_DOUBLE_EQ(gems->Price, 0.99);
  EXPECT_EQ(BillingManager::Find(Id("noads.1599"))->GroupId, 17);
  EXPECT_EQ(BillingManager::RestoreList().size(), 11u);
  // A product may have no token of its own: the name is then empty, while an unknown kind makes
  // ProductId throw.
  EXPECT_EQ(BillingManager::TokenName(Id("noads.1599")), "");
  EXPECT_EQ(BillingManager::TokenName(Id("online50per.799")), "Adjust_assistant_pack_iap_799");
  EXPECT_THROW(BillingManager::ProductId("1000gems.999"), std::invalid_argument);
}

TEST_F(BillingManagerTest, ConfiguredIdsReplacePlaceholdersAndBadEntriesAreSkipped) {
  engine::Log::Capture log;
  // Of the six entries one is taken. The other five each cost one warning: two claim the same
  // store id, one names an unknown kind, one has an empty id and one is a number instead of text.
  int taken = BillingManager::LoadProductIdsText(
      R"({"80gems.099":"store.a","500gems.499":"store.b","6500gems.4999":"store.b","9gems.1":"x",)"
      R"("1200gems.999":"","2500gems.1999":3})",
      "t");
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(Id("80gems.099"), "store.a");
  // A store id claimed twice goes to neither product. Letting the first claim win would make
  // 500gems.499 answer to store.b here.
  EXPECT_EQ(Id("500gems.499"), "academy.placeholder.500gems.499");
  EXPECT_EQ(Id("6500gems.4999"), "academy.placeholder.6500gems.4999");
  EXPECT_EQ(BillingManager::Find("store.a")->GroupId, 1);
  EXPECT_EQ(BillingManager::Find("store.b"), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 5u);
  // The reset also has to drop store.a from the lookup, not just restore the placeholder, or a
  // payment for the old id would still find a product.
  BillingManager::ResetProductIds();
  EXPECT_EQ(BillingManager::Find("store.a"), nullptr);
}

TEST_F(BillingManagerTest, TheShippedIdsAreNeutralPlaceholders) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  // 18 matches the size of the product table, so no shipped entry was skipped.
  EXPECT_EQ(BillingManager::LoadProductIds(), 18);
  for (const auto& [id, data] : BillingManager::InAppSkus()) EXPECT_TRUE(id.starts_with("academy.placeholder.")) << id;
  engine::Resources::setRoot("");
  BillingManager::ResetProductIds();
}

TEST_F(BillingManagerTest, BuyingGrantsOnlyTheScreenThatSellsTheIdAndOpensTheConfirmation) {
  AdjustTokens::Set("Adjust_1_all_iap_act", "iap001");
  AdjustTokens::Set("Adjust_2_all_iap_act", "iap002");
  Seller gems80(Id("80gems.099")), gems500(Id("500gems.499"));
  int handled = 0;
  engine::Lifetime hud;
  BillingManager::PaySuccessHandle.connect(hud, [&] { ++handled; });
  engine::Log::Capture log;
  // Asking for a payment logs, calls the host and leaves the id pending. The grant waits for the
  // host's confirmation, which is why granted is still 0 below.
  BillingManager::OnPay(Id("80gems.099"));
  EXPECT_TRUE(log.contains("OnPay: " + Id("80gems.099")));
  EXPECT_EQ(Lines("OnPay"), std::vector<std::string>{"OnPay(\"" + Id("80gems.099") + "\")"});
  EXPECT_EQ(gems80.granted, 0);  // nothing until the host confirms

  // The confirmation uses up the pending id, then reaches the seller of that id, the general
  // handler and the confirmation window, which gets the product's group number, 1.
  Callback("PaySuccessCallBack", Id("80gems.099"));
  EXPECT_EQ(gems80.granted, 1);
  EXPECT_EQ(gems500.granted, 0);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(screens.purchaseWindows, std::vector<int>{1});
  // Both tokens go out on the first purchase, in this order. The second purchase further down
  // sends just iap002.
  EXPECT_EQ(Lines("OnEvent"), (std::vector<std::string>{R"(OnEvent("","","iap001"))", R"(OnEvent("","","iap002"))"}));
  EXPECT_EQ(prefs.saved().at("LtvIap"), engine::Prefs::Value(std::string("0.99")));

  // The second purchase counts again but is no longer the first.
  host.clear();
  // A second grant needs a second request, because the earlier confirmation consumed the first
  // one.
  BillingManager::OnPay(Id("80gems.099"));
  Callback("PaySuccessCallBack", Id("80gems.099"));
  EXPECT_EQ(gems80.granted, 2);
  EXPECT_EQ(Lines("OnEvent"), std::vector<std::string>{R"(OnEvent("","","iap002"))"});
  // Purchase value adds up list prices: 0.99 + 0.99 = 1.98.
  EXPECT_DOUBLE_EQ(NativeBridge::LtvIap(), 1.98);
}

TEST_F(BillingManagerTest, APaymentNobodyAskedForGrantsNothing) {
  Seller gems(Id("80gems.099"));
  engine::Log::Capture log;
  // Nothing is pending at this point, so the confirmation is logged and dropped without a grant, a
  // window or revenue.
  Callback("PaySuccessCallBack", Id("80gems.099"));
  BillingManager::OnPay(Id("500gems.499"));
  Callback("PaySuccessCallBack", Id("80gems.099"));  // paid for another product
  EXPECT_EQ(gems.granted, 0);
  EXPECT_TRUE(screens.purchaseWindows.empty());
  EXPECT_FALSE(prefs.hasKey("LtvIap"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no payment was asked for " + Id("80gems.099")));
  // The mismatched confirmation must not use up the other product's request: 500gems.499 is still
  // pending and can be confirmed next.
  EXPECT_EQ(BillingManager::PendingCount(), 1u);
  // One payment confirms once.
  Callback("PaySuccessCallBack", Id("500gems.499"));
  Callback("PaySuccessCallBack", Id("500gems.499"));
  // Two confirmations arrived for one request, yet a single window opened, for group 2. The second
  // found nothing pending.
  EXPECT_EQ(screens.purchaseWindows, std::vector<int>{2});
}

TEST_F(BillingManagerTest, AnUnknownProductIsNeverSentToTheHost) {
  engine::Log::Capture log;
  // The id is checked against the table before anything is recorded, so neither a host call nor a
  // pending entry results.
  BillingManager::OnPay("pq_somebody.else.099");
  EXPECT_EQ(host.count("OnPay"), 0u);
  EXPECT_EQ(BillingManager::PendingCount(), 0u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OnPay: unknown product pq_somebody.else.099"));
}

TEST_F(BillingManagerTest, ASuccessfulReportSendsThePurchaseAnalyticsInOrder) {
  AdjustTokens::Set("Adjust_gem80_iap_099", "gem080");
  // With a decimal comma as the current culture, the report's 4.99 must still be read with a
  // point.
  engine::Culture::Scope comma(engine::Culture::commaDecimal());
  std::string id = Id("80gems.099");
  // The fields between the bars are result, product id, price paid, currency, order and a closing
  // number that is passed through as the last argument of the purchase event.
  Callback("OnPurchaseSuccess", "0|" + id + "|4.99|EUR|order-7|0");
  std::vector<std::string> got;
  for (const auto& c : host.calls())
    got.push_back(c.method == "Event_purchase" ? WithoutRow(c) : RecordingHost::line(c));
  // Time queries to the host are mixed in with the events. They are taken out so that the
  // comparison covers the order of the events alone.
  std::erase_if(got, [](const std::string& l) { return l.starts_with("GetTimeStamp"); });
  // Two prices are in play: the event carries the reported 4.99 next to the table's 0.99, and
  // total_iap_revenue grows by the table's 0.99.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "Event_purchase(\"" + id + "\",\"success\",4.99,\"EUR\",\"order-7\",0.99,0)",
                     R"(Event_UserSetOnce("first_purchase_date",1700000000000L))",
                     R"(Event_UserSetOnce("first_purchase_map",1))",
                     R"(Event_UserSetOnce("first_purchase_rank",480))",
                     R"(Event_UserSetOnce("first_purchase_dollar",4.99))",
                     "Event_UserSetOnce(\"first_purchase_id\",\"" + id + "\")",
                     R"(Event_UserSetOnce("first_purchase_type","0"))",
                     R"(Event_UserAdd("total_purcharse_count",1))",
                     R"(Event_UserSet("last_purchase_date",1700000000000L))",
                     R"(Event_UserSet("last_purchase_rank",480))",
                     R"(Event_UserSet("last_purchase_map",1))",
                     R"(Event_UserAddD("total_iap_revenue",0.99))",
                     R"(OnEvent("","","gem080"))",
                 }));
  host.clear();
  Callback("OnPurchaseSuccess", "0|" + id + "|4.99|EUR|order-8|0");
  EXPECT_EQ(host.count("OnEvent"), 0u);  // the product token counts once per device
}

TEST_F(BillingManagerTest, FailedOrQuitReportsSendOnlyThePurchaseEvent) {
  std::string id = Id("proppack.499");
  // Result 1 is sent as "failed" and 2 as "quit". The order field may be empty, and the report
  // still counts as readable.
  Callback("OnPurchaseSuccess", "1|" + id + "|4.99|USD||1");
  Callback("OnPurchaseSuccess", "2|" + id + "|4.99|USD||1");
  // Exactly two calls for two reports: no first-purchase, last-purchase or revenue properties
  // follow, and no time is asked for.
  ASSERT_EQ(host.calls().size(), 2u);
  EXPECT_EQ(WithoutRow(host.calls()[0]), "Event_purchase(\"" + id + "\",\"failed\",4.99,\"USD\",\"\",4.99,1)");
  EXPECT_EQ(WithoutRow(host.calls()[1]), "Event_purchase(\"" + id + "\",\"quit\",4.99,\"USD\",\"\",4.99,1)");
}

TEST_F(BillingManagerTest, UnreadableReportsAreIgnored) {
  std::string id = Id("proppack.499");
  // One broken rule per text: five fields instead of six, a result that is no number, a price with
  // a comma, a result outside the known ones, a closing field that is no number, and nothing at
  // all.
  for (const std::string& report :
       std::vector<std::string>{"0|" + id + "|4.99|USD|o", "x|" + id + "|4.99|USD|o|0", "0|" + id + "|4,99|USD|o|0",
                                "7|" + id + "|4.99|USD|o|0", "0|" + id + "|4.99|USD|o|t", std::string()}) {
    host.clear();
    engine::Log::Capture log;
    Callback("OnPurchaseSuccess", report);
    EXPECT_TRUE(host.calls().empty()) << report;
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "OnPurchaseSuccess: unreadable report")) << report;
  }
}

TEST_F(BillingManagerTest, AReportForAnIdOutsideTheTableSendsAListPriceOfNothingAndNoToken) {
  // An unknown id does not silence the report. The event still goes out with 0.0 as list price,
  // and revenue grows by 0.0.
  Callback("OnPurchaseSuccess", "0|other.product|1.5|USD|o|0");
  EXPECT_EQ(WithoutRow(host.calls("Event_purchase")[0]),
            R"(Event_purchase("other.product","success",1.5,"USD","o",0.0,0))");
  EXPECT_EQ(Lines("Event_UserAddD"), std::vector<std::string>{R"(Event_UserAddD("total_iap_revenue",0.0))"});
  EXPECT_EQ(host.count("OnEvent"), 0u);
}

TEST_F(BillingManagerTest, RestoreGrantsTheLastingProductsNamedInTheHistory) {
  Seller pack(Id("noadspack.1599")), noads(Id("noads.1599")), offline(Id("offline1h.199"));
  std::vector<std::string> handed;
  // This handler plays the game's part and passes the list on to billing. It refers to locals of
  // this test; the fixture clears it before the next bridge is created.
  NativeBridge::queryHistoryHandler = [&](const std::string& skus) {
    handed.push_back(skus);
    BillingManager::RestoreFromHistory(skus);
  };
  // The history must be asked for first, or the response below would be dropped.
  bridge->QueryHistoryInApp();
  EXPECT_EQ(host.calls("QueryHistoryInApp")[0].kind, HostCallKind::FreshObject);
  // The added "x" makes the third id contain a real product id without being equal to it. A plain
  // text search in the history would restore offline1h.199 here.
  nlohmann::json skus = {Id("noadspack.1599"), Id("noads.1599"), Id("offline1h.199") + "x"};
  // The list is encoded twice: "skus" holds a text that is itself a JSON array, so the handler
  // receives that text and not a parsed list.
  Callback("OnPurchaseHistoryResponse", nlohmann::json{{"skus", skus.dump()}, {"other", "1"}}.dump());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(pack.restored, 1);
  EXPECT_EQ(pack.granted, 0);      // handed on as a restore, not as a new purchase
  EXPECT_EQ(noads.restored, 0);    // not a restored product
  EXPECT_EQ(offline.restored, 0);  // only a longer id contains it
  EXPECT_EQ(grants.commits, 1);    // the restored entitlements saved at once
  EXPECT_EQ(screens.purchaseWindows, std::vector<int>{10});
  EXPECT_FALSE(prefs.hasKey("LtvIap"));  // restores are not revenue
}

TEST_F(BillingManagerTest, AHistoryNobodyAskedForOrWithoutSkusIsIgnored) {
  int calls = 0;
  NativeBridge::queryHistoryHandler = [&](const std::string&) { ++calls; };
  engine::Log::Capture log;
  Callback("OnPurchaseHistoryResponse", R"({"skus":"[]"})");
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no history was asked for"));
  // The three shapes are text that is not JSON, JSON that is not an object, and an object without
  // skus. The history is asked for before each one, so it is the shape that stops the handler.
  for (const std::string bad : {"not json", "[1]", R"({"other":"x"})"}) {
    bridge->QueryHistoryInApp();
    Callback("OnPurchaseHistoryResponse", bad);
  }
  EXPECT_EQ(calls, 0);
  bridge->QueryHistoryInApp();
  // An empty list is still a valid answer and reaches the handler, and the bad answers before it
  // do not block a new request.
  Callback("OnPurchaseHistoryResponse", R"({"skus":"[]"})");
  EXPECT_EQ(calls, 1);
}

// ---- lifetime value ----

class LifetimeValueTest : public BridgeFixture {
 protected:
  LifetimeValueTest() {
    // Each token's value becomes its own name without the seven characters of "Adjust_", so
    // Adjust_iaa_ltv01 sends iaa_ltv01. The prefix also covers the iaaiap names.
    for (auto n : AdjustTokens::Names())
      if (n.starts_with("Adjust_iaa")) AdjustTokens::Set(n, std::string(n.substr(7)));
  }
  std::vector<std::string> Tokens() const {
    std::vector<std::string> out;
    for (const auto& c : host.calls("OnEvent")) out.push_back(std::get<std::string>(c.args[2].value));
    return out;
  }
};

TEST_F(LifetimeValueTest, AdvertRevenueOfTheFirstDayReachesSinglePrecisionThresholds) {
  Callback("OnAdsltv", "0.05");
  Callback("OnAdsltv", "0.05");
  EXPECT_TRUE(Tokens().empty());  // 0.1 is below 0.10000000149011612
  Callback("OnAdsltv", "0.05");
  EXPECT_EQ(Tokens(), std::vector<std::string>{"iaa_ltv01"});
  // Revenue is reported for each callback, including the two that stayed below the first
  // threshold.
  EXPECT_EQ(Lines("Event_UserAddD").size(), 3u);
  EXPECT_EQ(Lines("Event_UserAddD")[0], R"(Event_UserAddD("total_ad_price",0.05))");
}

TEST_F(LifetimeValueTest, ThresholdTable) {
  struct Case {
    std::string score;
    std::string token;
  };
  // The edges follow from single precision. 0.3 as a float is about 0.30000001, so a score of 0.3
  // falls short and gives ltv02, while 0.7 as a float is about 0.69999999, so 0.7 reaches ltv07.
  // 40 stays in the top band.
  for (const auto& c : std::vector<Case>{{"0.3", "iaa_ltv02"},
                                         {"0.31", "iaa_ltv03"},
                                         {"0.69", "iaa_ltv05"},
                                         {"0.7", "iaa_ltv07"},
                                         {"2.5", "iaa_ltv2"},
                                         {"40", "iaa_ltv3"}}) {
    // Wiping the store makes each case start without anything the previous case saved, and has to
    // come before the score is written.
    prefs.deleteAll();
    host.clear();
    prefs.setString("LtvScore", c.score);
    // Thirty hours after the first entry the 0.01 is no longer added, so the token depends on the
    // stored score alone.
    engine::Clock::set(profile.first + engine::TimeSpan::fromHours(30));  // frozen score
    Callback("OnAdsltv", "0.01");
    ASSERT_FALSE(Tokens().empty()) << c.score;
    EXPECT_EQ(Tokens()[0], c.token) << c.score;
    EXPECT_EQ(prefs.getString("LtvScore"), c.score);
  }
}

TEST_F(LifetimeValueTest, RevenueAfterTheFirstDayIsReportedButNotScored) {
  // The fixture starts one hour after the first entry, where revenue is scored. Twenty-five hours
  // is past the first day.
  engine::Clock::set(profile.first + engine::TimeSpan::fromHours(25));
  Callback("OnAdsltv", "2");
  EXPECT_EQ(Lines("Event_UserAddD"), std::vector<std::string>{R"(Event_UserAddD("total_ad_price",2.0))"});
  EXPECT_FALSE(prefs.hasKey("LtvScore"));
  EXPECT_TRUE(Tokens().empty());
}

TEST_F(LifetimeValueTest, AdvertScoreAndPurchasesCombine) {
  prefs.setString("LtvScore", "0.4");
  BillingManager::OnPay(BillingManager::ProductId("rookiepack.299"));
  Callback("PaySuccessCallBack", BillingManager::ProductId("rookiepack.299"));
  // 0.4 from adverts plus the pack's 2.99 gives 3.39. A purchase sends the combined token and no
  // advert-only one.
  EXPECT_EQ(Tokens(), std::vector<std::string>{"iaaiap_ltv3"});  // 3.39
}

TEST_F(LifetimeValueTest, StoredValuesAreWrittenWithAPointAndOldDeviceTextStillReads) {
  engine::Culture::setDevice(engine::Culture::commaDecimal());
  engine::Culture::Scope comma(engine::Culture::commaDecimal());
  Callback("OnAdsltv", "0.25");
  EXPECT_EQ(prefs.getString("LtvScore"), "0.25");
  // Text with the device's decimal comma is still accepted on reading, though new values are
  // written with a point.
  prefs.setString("LtvIap", "2,5");
  EXPECT_DOUBLE_EQ(NativeBridge::LtvIap(), 2.5);
  engine::Culture::setDevice(engine::Culture::invariant());
  engine::Log::Capture log;
  prefs.setString("LtvIap", "lots");
  // Text that is no number under either reading counts as 0 with a warning, so a damaged value
  // does not raise an error.
  EXPECT_EQ(NativeBridge::LtvIap(), 0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "LtvIap is not a number"));
}

TEST_F(LifetimeValueTest, AnUnreadableRevenueIsIgnored) {
  engine::Log::Capture log;
  // The decimal comma is tolerated in stored text but not from the host: the callback is dropped
  // before any revenue event is sent.
  Callback("OnAdsltv", "0,5");
  EXPECT_TRUE(host.calls().empty());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "OnAdsltv: unreadable revenue 0,5"));
}

}  // namespace
