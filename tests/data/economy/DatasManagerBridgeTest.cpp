// The profile the bridge reads through DatasManager: the ad-free entitlement, today's advert count, first start.
#include <gtest/gtest.h>

#include "bridge/BridgeServices.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "engine/kernel/GameObject.h"
#include "tests/data/DataFixture.h"

namespace {

class DatasManagerBridgeTest : public DataFixture {};

TEST_F(DatasManagerBridgeTest, TheBridgeReadsAndCountsThroughTheLoadedRecords) {
  EXPECT_FALSE(BridgeServices::FirstInGame());
  auto* dm = engine::GameObject::create("GameManager")->addComponent<DatasManager>();
  EXPECT_EQ(BridgeServices::FirstInGame(), DatasManager::FirstInGame());
  // Before a load there are no records: nothing is bought and nothing is counted.
  EXPECT_FALSE(BridgeServices::IsNoAds());
  BridgeServices::AddTodayWatchAd();
  dm->LoadEntity(1);
  auto* info = DatasManager::GetUserData<BeanPlayerInfo>();
  int before = info->TotalTodayWatchAdCount();
  BridgeServices::AddTodayWatchAd();
  EXPECT_EQ(info->TotalTodayWatchAdCount(), before + 1);
  EXPECT_FALSE(BridgeServices::IsNoAds());
  DatasManager::GetUserData<BeanShop>()->SetShopPacakgeIsBuy(17, true);
  EXPECT_TRUE(BridgeServices::IsNoAds());
  engine::destroy(dm->gameObject());
  runtime.step(0);
  EXPECT_FALSE(BridgeServices::FirstInGame());  // uninstalled with the data manager
}

}  // namespace
