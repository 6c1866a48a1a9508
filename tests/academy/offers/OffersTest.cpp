// The offers below their windows, on the shipped chapter-1 tables: advert rewards, the training speed-up, double
// income and the gem box, the products the offers sell and what a restart or a restore does to them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "academy/offers/AdvertRewards.h"
#include "academy/offers/DoubleIncome.h"
#include "academy/offers/OfferPurchases.h"
#include "academy/offers/OffersMgr.h"
#include "academy/offers/TrainingSpeedUp.h"
#include "bridge/BillingManager.h"
#include "bridge/NativeBridge.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/tables/DataShop.h"
#include "engine/kernel/HostChannel.h"
#include "tests/academy/AcademyFixture.h"

namespace {

// A test starts an advert or a purchase, plays the host's answer through Callback, then reads the
// balances, the flags or the saved prefs. The fixture has the host report a loaded advert, drops
// pending payments before and after the test, and records three kinds of change notice with the
// gold at that moment. Countdowns in play and grants of confirmed payments need MakeOffers; a test
// that goes on using the host after Restart must build the bridge, and then the offers, again.
class OffersTest : public AcademyFixture {
 protected:
  OffersTest() {
    host.Answer("IsRewardAdLoaded", true);
    BillingManager::ClearPending();
    MakeBridge();
    // The gold is read inside the handler, so an entry shows the balance at the moment of the
    // notice and a test can tell whether the announcement came before or after the payment. Other
    // kinds are dropped, so the size checks on heard count these three alone.
    notices = ChangeNotify::DataModifyHandleSingle().connect(life, [this](ChangeNotifys kind) {
      if (kind == ChangeNotifys::TrainingSpeedBegin || kind == ChangeNotifys::TrainingSpeedEnd ||
          kind == ChangeNotifys::Expand)
        heard.push_back({kind, DatasManager::PlayerGold()});
    });
  }
  ~OffersTest() override { BillingManager::ClearPending(); }

  // The handler is static and outlives the bridge object, so it is cleared first; one left set by
  // an earlier test could otherwise answer this test's adverts.
  void MakeBridge() {
    NativeBridge::rewardAdHandler = nullptr;
    engine::GameObject::create("GameManager")->addComponent<NativeBridge>(false);
  }
  // The game scene's offers part: grants and the double-income countdown.
  OffersMgr* MakeOffers() {
    // The 0.05 s step lets the new component run while staying well short of a second, so a
    // countdown test keeps its whole stock: 10 s set before this call and Step(3) after it leave
    // 7.
    auto* mgr = engine::GameObject::create("OffersMgr")->addComponent<OffersMgr>();
    Step(0.05);
    return mgr;
  }
  // The message is only queued by post; the zero-length step has the runtime deliver it before the
  // caller's next check, without asking for play time to pass.
  void Callback(const std::string& method, const std::string& text) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), method, text);
    runtime->step(0);
  }
  static BeanPlayerInfo& Profile() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }
  static BeanShop& Shop() { return *DatasManager::GetUserData<BeanShop>(); }
  // Reads the balance from the record's JSON text in a prefs store, not from the live record, so a
  // test can tell saved gems from gems held in memory. A missing record or field throws and fails
  // the test instead of reading as zero.
  static double Gems(const engine::Prefs::Entries& store) {
    return nlohmann::json::parse(std::get<std::string>(store.at("BeanPlayerInfo"))).at("PlayerGems").get<double>();
  }

  struct Heard {
    ChangeNotifys kind;
    double gold;
    bool operator==(const Heard&) const = default;
  };
  engine::Lifetime life;
  engine::Connection notices;
  std::vector<Heard> heard;
};

// ---- advert rewards ----

TEST_F(OffersTest, AnOfferPaysItsFixedAmountPlusAShareOfTheIncome) {
  // The ratio is a percentage of the income, added to the fixed part: 100 + 50% of 1000 is 600,
  // 300% of 1080 is 3240, and with a ratio of 0 the income of 5000 plays no part, leaving 200.
  struct Case {
    int extra, ratio;
    double income, gold;
  };
  for (const Case& c : {Case{100, 50, 1000, 600}, Case{0, 300, 1080, 3240}, Case{200, 0, 5000, 200},
                        // the ratio is single precision: 0.1f of 1000 is a hair above 100
                        Case{0, 10, 1000, 1000 * double(0.1f)}}) {
    Advert row;
    row.ExtraMoney = c.extra;
    row.Rewardratio = c.ratio;
    EXPECT_DOUBLE_EQ(AdvertRewards::OfferGold(row, c.income), c.gold) << c.extra << " " << c.ratio;
  }
}

TEST_F(OffersTest, TheCoinOfferPaysOnlyAnEarnedAdvert) {
  const double before = DatasManager::PlayerGold();
  int paid = 0;
  AdvertRewards::Watch(AdvertType::RewardCoin, 600, [&] { ++paid; });
  // A failed result uses up the attempt, so Watch has to be called again before a success can pay.
  Callback("OnRewardGet", "failed");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), before);
  AdvertRewards::Watch(AdvertType::RewardCoin, 600, [&] { ++paid; });
  Callback("OnRewardGet", "success");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), before + 600);
  // Both attempts raise the same counter, so 1 shows that the failed one did not run its callback,
  // although both reached the host.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(sounds.count("getcoins"), 1);
  EXPECT_EQ(host.count("ShowRewardAd"), 2u);
  EXPECT_EQ(NativeBridge::Instance->_tempAdsPage, AdsPage::subsidy);
}

TEST_F(OffersTest, TheExpandRewardAnnouncesItselfBeforeTheGoldChanges) {
  const double before = DatasManager::PlayerGold();
  AdvertRewards::Pay(AdvertType::Expand, 250);
  // A listener to Expand can still read the old balance. If Pay added the gold first, the entry
  // would hold before + 250.
  EXPECT_EQ(heard, (std::vector<Heard>{{ChangeNotifys::Expand, before}}));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), before + 250);
  // This value names no payable offer, and Pay throws rather than returning as if it had paid.
  EXPECT_THROW(AdvertRewards::Pay(AdvertType::min, 1), std::out_of_range);
}

// ---- the training speed-up ----

TEST_F(OffersTest, TheSpeedUpIsStoredAtOnceAndAnnounced) {
  const double length = TrainingSpeedUp::Length();
  // The second Begin comes 60 s later and must fall inside the first speed-up, or the no-stacking
  // check would prove nothing.
  ASSERT_GT(length, 60);
  AdvertRewards::Pay(AdvertType::Speed, 999);  // the preview gold is never paid
  // What is stored is the moment of the end as tick text, not the time left. An exact comparison
  // works because the clock has not been advanced since Pay.
  const auto end = engine::Clock::now().addSeconds(length).toTickText();
  EXPECT_EQ(prefs->saved().at("ADSPEED"), engine::Prefs::Value(end));
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].kind, ChangeNotifys::TrainingSpeedBegin);
  // A second one restarts from now: no stacking.
  engine::Clock::advance(engine::TimeSpan::fromSeconds(60));
  TrainingSpeedUp::Begin();
  // The end moves on by just the 60 s that have passed. Adding a full length to the old end would
  // put it length - 60 seconds later than this.
  EXPECT_EQ(prefs->getString("ADSPEED"), engine::Clock::now().addSeconds(length).toTickText());
}

TEST_F(OffersTest, ANinetySecondSpeedUpCountsDownAndEnds) {
  prefs->setString("ADSPEED", engine::Clock::now().addSeconds(90).toTickText());
  // The small offset keeps every reading off a whole second. The first Tick has 89.98 s left and
  // shows 01:29, the thirtieth has 60.98 s and shows 01:00, the ninetieth has 0.98 s, and the next
  // one is past the end.
  engine::Clock::advance(engine::TimeSpan::fromSeconds(0.02));
  std::vector<std::string> shown;
  // The bound of 95 keeps a countdown that fails to end from looping for ever; the size check of
  // 90 then reports it.
  for (int s = 0; s < 95; ++s) {
    auto text = TrainingSpeedUp::Tick();
    if (!text) break;
    shown.push_back(*text);
    engine::Clock::advance(engine::TimeSpan::fromSeconds(1));
  }
  ASSERT_EQ(shown.size(), 90u);
  EXPECT_EQ(shown.front(), "01:29");
  EXPECT_EQ(shown[29], "01:00");
  EXPECT_EQ(shown.back(), "00:00");  // 0.98 s left
  // Ending writes "0" over the end moment, so a later Tick finds nothing running and sends no
  // second notice.
  EXPECT_EQ(prefs->saved().at("ADSPEED"), engine::Prefs::Value(std::string("0")));
  EXPECT_EQ(heard, (std::vector<Heard>{{ChangeNotifys::TrainingSpeedEnd, DatasManager::PlayerGold()}}));
  EXPECT_FALSE(TrainingSpeedUp::Tick());
  EXPECT_EQ(heard.size(), 1u);  // ended once
}

TEST_F(OffersTest, AClockMovedBackNeverLengthensTheSpeedUp) {
  TrainingSpeedUp::Begin();
  const double length = TrainingSpeedUp::Length();
  engine::Clock::advance(engine::TimeSpan::fromHours(-5));
  // The stored end is now length + 5 hours away. Remaining() does more than read: it cuts the rest
  // to length and keeps the earlier end, so the last check depends on this call being made while
  // the clock is back.
  auto left = TrainingSpeedUp::Remaining();
  ASSERT_TRUE(left);
  EXPECT_DOUBLE_EQ(left->totalSeconds(), length);
  // The end is pulled in for good: once the clock runs on, the speed-up ends at its length from the jump.
  engine::Clock::advance(engine::TimeSpan::fromSeconds(length + 1));
  EXPECT_FALSE(TrainingSpeedUp::Remaining());
}

TEST_F(OffersTest, ClockTextsShowMinutesAndSecondsOnly) {
  // The minutes are those within the hour, so 61 minutes and 39 seconds show as 01:39 and not
  // 61:39.
  EXPECT_EQ(TrainingSpeedUp::Clock(engine::TimeSpan::fromSeconds(3699)), "01:39");  // 1 h 1 min 39 s
  EXPECT_EQ(DoubleIncome::TimeText(599), "09:59");
  EXPECT_EQ(DoubleIncome::TimeText(0), "00:00");
}

// ---- double income and the gem box ----

TEST_F(OffersTest, AdvertBoostsAddTenMinutesUpToTheCapAndOnlyWhenEarned) {
  Profile().SetDoubleIncomeTime(3300);
  DoubleIncome::WatchAdvert();
  Callback("OnRewardGet", "failed");  // the boost used to come on any result
  EXPECT_EQ(Profile().DoubleIncomeTime(), 3300);
  DoubleIncome::WatchAdvert();
  Callback("OnRewardGet", "success");
  // 3300 + 600 would make 3900, and the cap holds it at 3600, the same figure the bar is measured
  // against below.
  EXPECT_EQ(Profile().DoubleIncomeTime(), 3600);
  EXPECT_EQ(DatasManager::AdditionAds(), 1);

  Profile().SetDoubleIncomeTime(0);
  EXPECT_EQ(DoubleIncome::AddAdvertTime(), 600);
  // One Tick uses up one second of the stock, here without any scene running.
  EXPECT_TRUE(DoubleIncome::Tick());
  EXPECT_EQ(Profile().DoubleIncomeTime(), 599);
  EXPECT_FLOAT_EQ(DoubleIncome::BarFill(599), 599.0f / 3600.0f);
}

TEST_F(OffersTest, TheStockCountsDownInPlayAndFreezesOnceAPackageReplacesIt) {
  Profile().SetDoubleIncomeTime(10);
  MakeOffers();
  Step(3);
  EXPECT_EQ(Profile().DoubleIncomeTime(), 7);
  Shop().SetShopPacakgeIsBuy(11, true);
  Step(1);
  // The stock is read after one more second, not assumed to be 7, so the test does not depend on
  // whether the package takes effect before or after that second is counted.
  const int frozen = Profile().DoubleIncomeTime();
  Step(5);
  EXPECT_EQ(Profile().DoubleIncomeTime(), frozen);
  // Seconds are still left in the stock, yet the advert bonus is 0: the package takes its place
  // and is not added to it.
  EXPECT_EQ(DatasManager::AdditionAds(), 0);
}

TEST_F(OffersTest, SixAdvertsADayFillTheGemBoxOnce) {
  // The state is checked before each advert, so five are shown to be too few. It reads 0 while
  // filling, 1 when the box can be claimed and 2 once it has been.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(DoubleIncome::GemBoxState(), 0) << i;
    NativeBridge::Instance->TryPlayRewardAd(AdsPage::sign_in, [](const std::string&) {});
    Callback("OnRewardGet", i % 2 ? "success" : "failed");  // every watched advert counts
  }
  EXPECT_EQ(DoubleIncome::GemBoxState(), 1);
  EXPECT_EQ(DoubleIncome::StepsShown(Profile().TotalTodayWatchAdCount()), DoubleIncome::Steps);
  const double gems = DatasManager::PlayerGems();
  const int reward = DoubleIncome::GemBoxReward();
  ASSERT_GT(reward, 0);
  EXPECT_TRUE(DoubleIncome::ClaimGems());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + reward);
  EXPECT_EQ(DoubleIncome::GemBoxState(), 2);
  EXPECT_FALSE(DoubleIncome::ClaimGems());
  // A seventh advert on the same day must not make the claimed box ready again.
  NativeBridge::Instance->TryPlayRewardAd(AdsPage::sign_in, [](const std::string&) {});
  Callback("OnRewardGet", "success");
  EXPECT_EQ(DoubleIncome::GemBoxState(), 2);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + reward);
  EXPECT_EQ(DoubleIncome::StepsShown(4), 4);
}

// ---- products ----

TEST_F(OffersTest, TheCoinOfferGrantsTheAmountShownAndARestoreNothing) {
  // This call also remembers the amount, and a later grant pays the remembered one.
  const double shown = OfferPurchases::ShowOnlineRevenue();
  ASSERT_GT(shown, 0);
  const double gold = DatasManager::PlayerGold();
  Chapter().SetBuilderHasBuilded(6, true);  // income changes after the window showed
  // The two amounts must differ, or the next check could not tell which of them was paid.
  ASSERT_NE(OfferPurchases::OnlineRevenueGold(), shown);
  EXPECT_TRUE(OfferPurchases::Grant(OfferPurchases::OnlineRevenueSku(), false));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + shown);
  // True means the product was recognised, not that something was paid: a restore of the coins
  // returns true and adds nothing, while a product from outside the offers returns false.
  EXPECT_TRUE(OfferPurchases::Grant(OfferPurchases::OnlineRevenueSku(), true));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + shown);
  EXPECT_FALSE(OfferPurchases::Grant("", false));
  EXPECT_FALSE(OfferPurchases::Grant(BillingManager::ProductId("80gems.099"), false));
}

TEST_F(OffersTest, ABoughtNoAdsPackIsSavedAtOnceAndSurvivesARestartWithoutPayingTwice) {
  MakeOffers();
  const double gems = DatasManager::PlayerGems();
  const double packGems = DatasManager::GetUserData<DataShop>()->ShopItemGems(OfferPurchases::NoAdsGroup);
  ASSERT_TRUE(OfferPurchases::BuyNoAdsPack());
  Callback("PaySuccessCallBack", OfferPurchases::NoAdsSku());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + packGems);
  EXPECT_TRUE(Shop().IsNoAds());
  // On disk at once, with the payment no longer pending.
  EXPECT_DOUBLE_EQ(Gems(prefs->saved()), gems + packGems);
  EXPECT_EQ(prefs->saved().at("PendingPayments"), engine::Prefs::Value(std::string("[]")));

  Restart();
  // Restart stays within the test's own process, so the static billing state is cleared by hand.
  BillingManager::ClearPending();
  MakeBridge();
  MakeOffers();
  Callback("PaySuccessCallBack", OfferPurchases::NoAdsSku());  // the host confirms again
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + packGems);
  EXPECT_TRUE(Shop().IsNoAds());
}

TEST_F(OffersTest, AConfirmationArrivingAfterARestartGrantsOnce) {
  ASSERT_TRUE(OfferPurchases::BuyNoAdsPack());
  const double gems = DatasManager::PlayerGems();
  Restart();
  BillingManager::ClearPending();
  MakeBridge();
  // Confirmed before the game scene can grant: held, then granted when the offers start.
  Callback("PaySuccessCallBack", OfferPurchases::NoAdsSku());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
  MakeOffers();
  Callback("PaySuccessCallBack", OfferPurchases::NoAdsSku());
  EXPECT_GT(DatasManager::PlayerGems(), gems);
  EXPECT_DOUBLE_EQ(Gems(prefs->saved()), DatasManager::PlayerGems());
  // The balance is taken after the held confirmation and a live repeat of it; the third one must
  // leave it unchanged.
  const double once = DatasManager::PlayerGems();
  Callback("PaySuccessCallBack", OfferPurchases::NoAdsSku());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), once);
}

TEST_F(OffersTest, ARestoreGivesBackEntitlementsNeverGemsOrGold) {
  MakeOffers();
  const double gems = DatasManager::PlayerGems(), gold = DatasManager::PlayerGold();
  // Takes the host's place for the history query, passing the listed products on to the billing
  // code. It is static, so it is reset below to keep it out of later tests.
  NativeBridge::queryHistoryHandler = [](const std::string& skus) { BillingManager::RestoreFromHistory(skus); };
  NativeBridge::Instance->QueryHistoryInApp();
  // Two plain strings in braces make a JSON array, as neither is a key and value pair. The
  // response carries that array as text inside an outer object, hence the two dumps.
  nlohmann::json skus = {OfferPurchases::NoAdsSku(), OfferPurchases::OnlineRevenueSku()};
  Callback("OnPurchaseHistoryResponse", nlohmann::json{{"skus", skus.dump()}}.dump());
  NativeBridge::queryHistoryHandler = nullptr;
  EXPECT_TRUE(Shop().GetShopPackageIsBuy(10));
  EXPECT_TRUE(Shop().GetShopPackageIsBuy(17));  // the pack's contents
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  // Saved at once, and an advert now grants without the host.
  Restart();
  EXPECT_TRUE(Shop().IsNoAds());
}

TEST_F(OffersTest, AClockMovedBackNeverLengthensTheNoAdsOffer) {
  auto left = OfferPurchases::NoAdsOfferLeft();
  ASSERT_TRUE(left);
  engine::Clock::advance(engine::TimeSpan::fromHours(-30));
  left = OfferPurchases::NoAdsOfferLeft();
  ASSERT_TRUE(left);
  // Thirty hours back would add 30 hours to the time left; it is cut to the offer's full length
  // instead.
  EXPECT_DOUBLE_EQ(left->totalSeconds(), OfferPurchases::NoAdsOfferHours * 3600);
  // Leaves 5 h 3 min 2 s of the full length. The six hours added afterwards go past the end, where
  // the text stays at zeros while the time left has no value.
  engine::Clock::advance(engine::TimeSpan::fromHours(OfferPurchases::NoAdsOfferHours) -
                         engine::TimeSpan::fromSeconds(5 * 3600 + 3 * 60 + 2));
  EXPECT_EQ(OfferPurchases::NoAdsOfferText("Time left"), "Time left: 05:03:02");
  engine::Clock::advance(engine::TimeSpan::fromHours(6));
  EXPECT_FALSE(OfferPurchases::NoAdsOfferLeft());
  EXPECT_EQ(OfferPurchases::NoAdsOfferText("Time left"), "Time left: 00:00:00");
}

TEST_F(OffersTest, TheIncomeBadgeShowsTheBoughtBonusAndNamesTheBiggerPack) {
  EXPECT_EQ(OfferPurchases::OnlineIncomePercent(), 0);
  EXPECT_EQ(OfferPurchases::OnlineIncomePack(), 0);
  Shop().SetShopPacakgeIsBuy(11, true);
  EXPECT_EQ(OfferPurchases::OnlineIncomeText(), "+50%");
  EXPECT_EQ(OfferPurchases::OnlineIncomePack(), 11);
  // The bonuses add up: 11 brings 50% and 12 a further 100%, while the pack named is 12 alone.
  Shop().SetShopPacakgeIsBuy(12, true);
  EXPECT_EQ(OfferPurchases::OnlineIncomeText(), "+150%");
  EXPECT_EQ(OfferPurchases::OnlineIncomePack(), 12);
}

// ---- content ----

TEST_F(OffersTest, EveryTextTheOffersNameIsShippedInAllTenLanguages) {
  std::ifstream in(std::string(ACADEMY_SOURCE_ASSETS) + "/lang/Language.json");
  std::map<std::string, nlohmann::json> rows;
  for (const auto& row : nlohmann::json::parse(in)) rows[row.at("Key").get<std::string>()] = row;
  std::vector<std::string> keys = {
      "key_notfindad", "key_payfailed", "key_restorefailed", "key_timeleft", "key_onlineincomeColor",
      "key_kuozhao",   "key_lingqu",    "key_speed",         "key_kz",       "key_jsxx"};
  // Names and descriptions come from the shipped table, so an advert row added there is checked
  // without a change here.
  for (const auto& row : DatasManager::GetUserData<DataAdvert>()->GetAdverts()) {
    keys.push_back(row.Name);
    keys.push_back(row.Describe);
  }
  for (int group : {10, 11, 12, 13, 18}) keys.push_back(DatasManager::GetUserData<DataShop>()->GetShop(group)->NameID);
  for (const auto& key : keys) {
    auto it = rows.find(key);
    // This one must stop the test, since the iterator is dereferenced on the next line.
    ASSERT_NE(it, rows.end()) << key;
    // Ten languages and the Key column make 11.
    EXPECT_EQ(it->second.size(), 11u) << key;
    for (auto& [column, text] : it->second.items()) {
      EXPECT_FALSE(text.get<std::string>().empty()) << key << column;
      if (column != "Key") {
        EXPECT_NE(text.get<std::string>(), key) << column << ": a placeholder, not a text";
      }
    }
  }
}

}  // namespace
