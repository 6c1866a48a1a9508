// The runner's host answering the bridge through the host channel: adverts, payments and the history.
#include "bridge/StandInHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/bridge/BridgeFixture.h"

namespace {

class StandInHostTest : public BridgeFixture {
 protected:
  // The base fixture is built first, so its recording host is taken off the channel here. The
  // destructor puts it back before standIn is destroyed, leaving no pointer to a host that is
  // gone.
  StandInHostTest() { Hosts::Install(nullptr); }
  ~StandInHostTest() override { Hosts::Install(&host); }
  // The stand-in replaces the recording host; the bridge's fixture stays.
  void Use(StandInHost::Options o) {
    // May be called again within a test to change the options; the new host then takes the former
    // one's place.
    standIn = std::make_unique<StandInHost>(std::move(o));
    Hosts::Install(standIn.get());
  }
  void Frame() { runtime.step(0); }
  std::unique_ptr<StandInHost> standIn;
};

TEST_F(StandInHostTest, AnAdvertIsShownAndRewardedToTheHandlerThatAsked) {
  Use({});
  std::vector<std::string> results;
  bridge->TryPlayRewardAd(AdsPage::subsidy, [&](const std::string& r) { results.push_back(r); });
  // The reward never arrives inside the call itself, so the handler's captures must live until the
  // frame has run.
  EXPECT_TRUE(results.empty());
  Frame();
  EXPECT_EQ(results, std::vector<std::string>{"success"});
  EXPECT_EQ(NativeBridge::platformName, "stand-in");
  EXPECT_EQ(profile.watched, 1);
  EXPECT_DOUBLE_EQ(NativeBridge::LtvScore(), 0.01);
}

TEST_F(StandInHostTest, AdvertsFailOrAreMissingWhenTold) {
  StandInHost::Options failing;
  failing.advertsSucceed = false;
  Use(failing);
  std::vector<std::string> results;
  bridge->TryPlayRewardAd(AdsPage::study, [&](const std::string& r) { results.push_back(r); });
  Frame();
  EXPECT_TRUE(results.empty());  // a failed advert grants nothing
  // A failed advert still counts as watched, but leaves no score in the store.
  EXPECT_EQ(profile.watched, 1);
  EXPECT_FALSE(prefs.hasKey("LtvScore"));

  StandInHost::Options none;
  none.adverts = false;
  Use(none);
  bridge->TryPlayRewardAd(AdsPage::study, [&](const std::string& r) { results.push_back(r); });
  Frame();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(screens.tips, std::vector<std::string>{"key_notfindad"});
}

TEST_F(StandInHostTest, APaymentSucceedsForTheProductAskedForAndTheHistoryListsLastingOnes) {
  Use({});
  std::vector<std::string> granted;
  // Declared after the list its handler fills, so the connection ends before the list does.
  engine::Lifetime shop;
  BillingManager::PaySuccessCallBack.connect(shop, [&](const std::string& id, bool) { granted.push_back(id); });
  std::string gems = BillingManager::ProductId("80gems.099"), pack = BillingManager::ProductId("superpack.2999");
  BillingManager::OnPay(gems);
  BillingManager::OnPay(pack);
  Frame();
  // Both payments were asked for before the frame, and are granted in the order asked.
  EXPECT_EQ(granted, (std::vector<std::string>{gems, pack}));
  EXPECT_EQ(screens.purchaseWindows, (std::vector<int>{1, 16}));
  EXPECT_EQ(BillingManager::PendingCount(), 0u);
  // The two prices add up: 0.99 + 29.99 = 30.98.
  EXPECT_DOUBLE_EQ(NativeBridge::LtvIap(), 30.98);

  // A restore reaches the same handler as a purchase, so the list is emptied to tell them apart.
  granted.clear();
  NativeBridge::queryHistoryHandler = [](const std::string& skus) { BillingManager::RestoreFromHistory(skus); };
  bridge->QueryHistoryInApp();
  Frame();
  EXPECT_EQ(granted, std::vector<std::string>{pack});  // gem packs are used up, not restored
}

TEST_F(StandInHostTest, WritesEveryAnalyticsCallOfAPurchaseAsJsonLines) {
  auto path = std::filesystem::path(::testing::TempDir()) / "standin-purchase.jsonl";
  std::filesystem::remove(path);
  StandInHost::Options o;
  o.analyticsLog = path;
  Use(o);
  BillingManager::OnPay(BillingManager::ProductId("80gems.099"));
  Frame();
  standIn.reset();
  Hosts::Install(nullptr);
  std::ifstream in(path);
  std::vector<std::string> methods;
  for (std::string line; std::getline(in, line);) methods.push_back(nlohmann::json::parse(line)["method"]);
  ASSERT_FALSE(methods.empty());
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "Event_purchase"), 1);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "Event_UserAddD"), 1);  // total_iap_revenue
}

}  // namespace
