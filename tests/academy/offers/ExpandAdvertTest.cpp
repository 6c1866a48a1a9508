// The expansion offer in the running game scene: an earned advert brings the airship, which drops the offer's
// recruits; a failed one brings nothing.
#include <gtest/gtest.h>

#include "academy/offers/AdvertRewards.h"
#include "academy/soldiers/AirshipMgr.h"
#include "academy/soldiers/SoldierManager.h"
#include "bridge/NativeBridge.h"
#include "bridge/RecordingHost.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/HostChannel.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "tests/support/StartAcademyGame.h"

namespace {

class ExpandAdvertTest : public ::testing::Test {
 protected:
  // Preferences, asset root and the host's answer about a loaded advert are all set before the
  // game starts.
  ExpandAdvertTest() {
    engine::Prefs::useMemory();
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    host.Answer("IsRewardAdLoaded", true);
    // The result is kept for the test to assert, because a fatal gtest assertion cannot be used in
    // a constructor.
    started = StartAcademyGame(*runtime);
    // Ordinary recruiting paused: every new soldier comes from the airship.
    if (SoldierManager::Instance) {
      // Both the interval and the current timer are raised far beyond the time the test runs.
      SoldierManager::Instance->createSoldierTimerMax = 1e6f;
      SoldierManager::Instance->createSoldierTimer = 1e6f;
    }
  }
  ~ExpandAdvertTest() override {
    // Ends the game while host, declared after the runtime, still exists.
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
  }
  void Reward(const std::string& result) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", result);
    runtime->step(1.0 / 60);
  }
  void Run(double seconds) {
    // The condition is never true, so the game runs for the whole time.
    runtime->runUntil(seconds, [] { return false; });
  }

  std::optional<engine::Runtime> runtime;
  RecordingHost host;
  bool started = false;
};

TEST_F(ExpandAdvertTest, AnEarnedExpansionAdvertDropsTheOffersRecruitsAndPaysItsGold) {
  ASSERT_TRUE(started);
  ASSERT_NE(AirshipMgr::Instance, nullptr);
  const int recruits = int(DatasManager::GetUserData<DataAdvert>()->GetAdvertRewardNum(DataAdvert::ExpandOffer));
  ASSERT_GT(recruits, 0);
  const std::size_t before = SoldierManager::SoldierList.size();
  const double gold = DatasManager::PlayerGold();
  const double offer = AdvertRewards::OfferGold(DataAdvert::ExpandOffer);

  AdvertRewards::Watch(AdvertType::Expand, offer);
  Reward("failed");
  // The same wait as after the success below, so finding no recruits here is not a matter of
  // looking too early.
  Run(recruits + 15);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before);
  EXPECT_EQ(AirshipMgr::Instance->skeletonAirship->currentName(), "");

  AdvertRewards::Watch(AdvertType::Expand, offer);
  Reward("success");
  EXPECT_EQ(AirshipMgr::Instance->skeletonAirship->currentName(), "fly");
  // Gold was read before both adverts, so exactly one offer is paid for the two watched.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + offer);
  Run(recruits + 15);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + std::size_t(recruits));
}

}  // namespace
