/*
 * Turns rows of the carriage table into payments, sizing gold by the academy's income at the
 * moment of the call. Pay works the amount out again through Amount, so gold shown earlier can
 * differ from gold paid if the income changed in between.
 */
#include "academy/offers/MysteryStore.h"

#include "bridge/OrvMgr.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "engine/values/Format.h"

namespace MysteryStore {

double Amount(const CarriageRewardStruct& reward) {
  switch (reward.rewardType) {
    case 1:
      return reward.rewardNumber;
    case 0: {
      auto* dm = DatasManager::Instance;
      // With an income of 2000 per minute, a reward number of 150 gives 2000 * 150 / 100 = 3000
      // gold.
      return dm ? dm->AllBuildfInCome() * reward.rewardNumber / 100 : 0;
    }
    default:
      return 0;
  }
}

std::vector<CarriageRewardStruct> Rewards() {
  auto* table = DatasManager::GetUserData<DataCarriage>();
  return table ? table->GetCarriageReward(Group) : std::vector<CarriageRewardStruct>{};
}

void Pay(const CarriageRewardStruct& reward) {
  // Taken once, before the balance changes, so that balance, icon and report share one figure.
  const double amount = Amount(reward);
  if (reward.rewardType == 1) {
    DatasManager::SetPlayerGems(DatasManager::PlayerGems() + amount);
    GameServices::FlyIcon(IconType::Gem, engine::truncateToInt32(amount));
    OrvMgr::Event_gem_get(ResType::lucky_draw, amount, AdsPage::None);
  } else if (reward.rewardType == 0) {
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() + amount);
    GameServices::PlayEffect("getcoins");
    OrvMgr::Event_coin_get(ResType::lucky_draw, amount, AdsPage::None);
    GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(amount));
  }
}

}  // namespace MysteryStore
