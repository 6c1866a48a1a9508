// Rewarded adverts through the bridge: offers, play, the host's callbacks and the ad-free entitlement.
#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

// Plays rewarded adverts from the tap to the reward: a test calls TryPlayRewardAd or
// EventShowAdsButton, then sends the host's callbacks in turn and checks the handler's results,
// the watch count and the recorded events. One request can be pending at a time; the bridge keeps
// its page and handler until OnRewardGet ends it. The callbacks themselves carry no page, so the
// order of request and callback decides what is reported and who is rewarded. Most refusals show
// up as a toast and an empty results list.
class NativeBridgeAdverts : public BridgeFixture {
 protected:
  // Leaves out the player-state arguments at the front, so each line reads page, network, action
  // and price.
  std::vector<std::string> VideoAds() const {
    std::vector<std::string> out;
    for (const auto& c : host.calls("Event_video_ads")) out.push_back(WithoutRow(c));
    return out;
  }
  std::vector<std::string> results;
  // The returned handler appends to results, so an empty results list means that it was not
  // called.
  NativeBridge::TextHandler Record() {
    return [this](const std::string& r) { results.push_back(r); };
  }
};

TEST_F(NativeBridgeAdverts, OfferShownAsksTheHostAndReportsTheKnownNetwork) {
  bridge->EventShowAdsButton(AdsPage::subsidy);
  // The host names its network separately from any advert. The bridge remembers the name and uses
  // it for later offers.
  Callback("OnAdPlatformName", "netA");
  bridge->EventShowAdsButton(AdsPage::study);
  // With no advert ready the remembered netA is not used: the third offer carries the empty text.
  host.Answer("IsRewardAdLoaded", false);
  bridge->EventShowAdsButton(AdsPage::sign_in);
  EXPECT_EQ(host.count("IsRewardAdLoaded"), 3u);
  // Before the host named a network the platform is absent; with no advert ready it is the empty text.
  EXPECT_EQ(VideoAds(), (std::vector<std::string>{R"(Event_video_ads("subsidy",null,"show_button","0"))",
                                                  R"(Event_video_ads("study","netA","show_button","0"))",
                                                  R"(Event_video_ads("sign_in","","show_button","0"))"}));
}

TEST_F(NativeBridgeAdverts, PlayedAdvertReachesTheHandlerThatAskedWithTheHostsResult) {
  AdjustTokens::Set("Adjust_2_watch_video_ad", "wat001");
  std::vector<std::string> order;
  engine::Log::Capture log;
  // The start callback runs inside TryPlayRewardAd, before it returns. The reward handler is kept
  // for the host's later answer.
  bridge->TryPlayRewardAd(AdsPage::offline_double, Record(), [&] { order.push_back("start"); });
  EXPECT_EQ(order, std::vector<std::string>{"start"});
  EXPECT_TRUE(log.contains("ShowRewardAD"));
  ASSERT_EQ(host.count("ShowRewardAd"), 1u);
  EXPECT_EQ(host.calls("ShowRewardAd")[0].kind, HostCallKind::FreshObject);
  EXPECT_EQ(Lines("ShowRewardAd"), std::vector<std::string>{R"(ShowRewardAd(""))"});
  EXPECT_EQ(Lines("OnEvent"), std::vector<std::string>{R"(OnEvent("","","wat001"))"});
  EXPECT_TRUE(results.empty());  // the reward comes later, from the host

  Callback("OnAdsShow", "netA");
  Callback("OnAdsClick", "netA");
  // The report is network, bar, price. The price goes on to the complete_ad event, while the other
  // actions send "0".
  Callback("OnAdsComplete", "netA|0.0125");
  Callback("OnRewardGet", "success");
  EXPECT_EQ(results, std::vector<std::string>{"success"});
  EXPECT_EQ(profile.watched, 1);
  EXPECT_EQ(VideoAds(),
            (std::vector<std::string>{R"(Event_video_ads("offline_double","netA","show_ad","0"))",
                                      R"(Event_video_ads("offline_double","netA","click_ad","0"))",
                                      R"(Event_video_ads("offline_double","netA","complete_ad","0.0125"))"}));
  EXPECT_EQ(Lines("Event_UserAdd"), std::vector<std::string>{R"(Event_UserAdd("total_complete_ad",1))"});
  EXPECT_EQ(Lines("Event_UserSet"), std::vector<std::string>{R"(Event_UserSet("last_complete_ad",1700000000000L))"});

  // The handler is spent: a second reward counts but grants nothing.
  Callback("OnRewardGet", "success");
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(profile.watched, 2);
}

TEST_F(NativeBridgeAdverts, OnlyAnEarnedAdvertReachesItsHandler) {
  // Placements that granted on any text granted on a failed advert too: the handler now hears only "success".
  for (const std::string result : {"failed", "", "Success", "success "}) {
    results.clear();
    bridge->TryPlayRewardAd(AdsPage::double_income, Record());
    Callback("OnRewardGet", result);
    EXPECT_TRUE(results.empty()) << "'" << result << "'";
    // An unsuccessful result also ends the request. If it stayed pending, the next round's advert
    // would be refused.
    EXPECT_FALSE(NativeBridge::IsAdvertPending()) << "'" << result << "'";
  }
  EXPECT_EQ(profile.watched, 4);  // every watched advert still counts
  bridge->TryPlayRewardAd(AdsPage::sign_in, Record());
  Callback("OnRewardGet", "success");
  EXPECT_EQ(results, std::vector<std::string>{"success"});
}

TEST_F(NativeBridgeAdverts, NoAdvertReadyShowsTheToastAndRunsNothing) {
  host.Answer("IsRewardAdLoaded", false);
  bool started = false;
  // The advert is refused before the request is stored, so the start callback does not run and the
  // reward sent next has no handler to reach.
  bridge->TryPlayRewardAd(AdsPage::taskreward, Record(), [&] { started = true; });
  Callback("OnRewardGet", "success");  // a stray reward finds no handler of this request
  EXPECT_FALSE(started);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(host.count("ShowRewardAd"), 0u);
  EXPECT_EQ(screens.tips, std::vector<std::string>{"key_notfindad"});
  EXPECT_EQ(VideoAds(), std::vector<std::string>{R"(Event_video_ads("taskreward","","unloaded_ad","0"))"});
}

TEST_F(NativeBridgeAdverts, AdFreeEntitlementGrantsAtOnceWithoutTheHost) {
  profile.noAds = true;
  AdjustTokens::Set("Adjust_2_watch_video_ad", "wat001");
  bool started = false;
  bridge->TryPlayRewardAd(AdsPage::study, Record(), [&] { started = true; });
  EXPECT_TRUE(started);
  // The grant is made inside the call, with the same "success" text the host would send, so
  // handlers need no separate case for ad-free players.
  EXPECT_EQ(results, std::vector<std::string>{"success"});  // before TryPlayRewardAd returned
  EXPECT_EQ(profile.watched, 1);
  EXPECT_TRUE(host.calls().empty());  // no host question, no show, no watch token, no analytics
}

TEST_F(NativeBridgeAdverts, ASecondAdvertWhileOneIsPendingIsRefused) {
  std::vector<std::string> first;
  bool secondStarted = false;
  bridge->TryPlayRewardAd(AdsPage::subsidy, [&](const std::string& r) { first.push_back(r); });
  // Accepting this request would replace the first handler, and the player would lose the reward
  // for the advert already on screen. It is refused with the same toast as a missing advert.
  bridge->TryPlayRewardAd(AdsPage::study, Record(), [&] { secondStarted = true; });
  EXPECT_FALSE(secondStarted);
  EXPECT_EQ(host.count("ShowRewardAd"), 1u);
  EXPECT_EQ(screens.tips, std::vector<std::string>{"key_notfindad"});
  Callback("OnRewardGet", "success");
  EXPECT_EQ(first, std::vector<std::string>{"success"});  // the first keeps its reward
  EXPECT_TRUE(results.empty());
  // Once the reward is in, the next advert plays.
  bridge->TryPlayRewardAd(AdsPage::study, Record());
  Callback("OnRewardGet", "success");
  EXPECT_EQ(results, std::vector<std::string>{"success"});
}

TEST_F(NativeBridgeAdverts, AHandlerWhoseOwnerIsGoneIsSkipped) {
  auto* window = engine::GameObject::create("Window");
  // This overload ties the handler to the window's lifetime. Once the window is gone the reward is
  // skipped, but the watched advert still counts.
  bridge->TryPlayRewardAd(AdsPage::subsidy, window->lifetime(), Record());
  engine::destroy(window);
  // Gives the destruction a frame to finish before the reward is posted.
  runtime.step(0);
  Callback("OnRewardGet", "success");
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(profile.watched, 1);
}

TEST_F(NativeBridgeAdverts, HostFailuresDuringATapAreLoggedAndToldNeverRaised) {
  // IsRewardAdLoaded fails in both calls below, ShowRewardAd just in TryPlayRewardAd, after the
  // host has said that an advert is ready.
  for (const char* method : {"IsRewardAdLoaded", "ShowRewardAd"}) {
    host.clear();
    screens.tips.clear();
    results.clear();
    host.Fail(method, "service down");
    engine::Log::Capture log;
    EXPECT_NO_THROW(bridge->TryPlayRewardAd(AdsPage::subsidy, Record())) << method;
    EXPECT_NO_THROW(bridge->EventShowAdsButton(AdsPage::subsidy)) << method;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "service down")) << method;
    // One toast from two calls: the failed tap tells the player, while a failed offer query is
    // logged without a toast.
    EXPECT_EQ(screens.tips, std::vector<std::string>{"key_notfindad"}) << method;
    // No advert is on screen: nothing stays pending, and a stray reward grants nothing.
    EXPECT_FALSE(NativeBridge::IsAdvertPending()) << method;
    Callback("OnRewardGet", "success");
    EXPECT_TRUE(results.empty()) << method;
    // Healing the method keeps this failure out of the next round, which has to get past the ready
    // check to reach ShowRewardAd.
    host.Heal(method);
  }
}

TEST_F(NativeBridgeAdverts, UnreadableCompletionIsReportedWithNoNetworkAndNoPrice) {
  // A missing bar, a price that is no number, an empty text and "nan", which some number parsers
  // accept, are treated alike. Even a readable netA is dropped, and the page is "None" as no
  // advert was requested here.
  for (const std::string text : {"netA", "netA|abc", "", "netA|nan"}) {
    host.clear();
    engine::Log::Capture log;
    Callback("OnAdsComplete", text);
    EXPECT_EQ(VideoAds(), std::vector<std::string>{R"(Event_video_ads("None","","complete_ad","0"))"}) << text;
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "OnAdsComplete: unreadable report")) << text;
  }
}

TEST_F(NativeBridgeAdverts, IgnoredCallbacksChangeNothing) {
  bridge->TryPlayRewardAd(AdsPage::subsidy, Record());
  host.clear();
  // Starting the advert may already have written to the store, so the count is taken afterwards
  // and compared, not expected to be zero.
  auto writes = prefs.writes().size();
  Callback("OnPurchaseFailed", "x");
  Callback("RewardAdLoaded", "y");
  Callback("OnNetTime", "z");
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(prefs.writes().size(), writes);
  // The request from the start of the test is still open here, so an ignored callback that ended
  // it with a reward would show up in results.
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(profile.watched, 0);
}

TEST_F(NativeBridgeAdverts, TheBridgeStopsReceivingWhenDestroyed) {
  bridge->TryPlayRewardAd(AdsPage::subsidy, Record());
  // Destroying the game object takes the receiver away with the component. The reward posted
  // afterwards finds no one, so it is logged and not even counted as watched.
  engine::destroy(bridge->gameObject());
  runtime.step(0);
  engine::Log::Capture log;
  Callback("OnRewardGet", "success");
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no receiver NativeBridge"));
  EXPECT_EQ(profile.watched, 0);
}

}  // namespace
