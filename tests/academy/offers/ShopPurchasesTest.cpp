// What the shop sells, below its window, on the shipped shop table: each product kind's grant, a restore giving
// back bought flags only, the daily free gems, the coin packs bought with gems, and grants arriving through the
// offers' part of the game scene after a real payment.
#include <gtest/gtest.h>

#include "academy/offers/OffersMgr.h"
#include "academy/offers/ShopPurchases.h"
#include "bridge/BillingManager.h"
#include "bridge/NativeBridge.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/tables/DataShop.h"
#include "engine/kernel/HostChannel.h"
#include "engine/values/Format.h"
#include "tests/academy/AcademyFixture.h"

namespace {

// A test turns a shop group into its product id with Sku, passes it to Grant and compares balances
// and bought flags with those from before. Grant's second argument marks a restore. The last test
// takes the longer way, from Buy through a host confirmation and the bridge to the offers'
// component. Pending payments are static billing state, so they are cleared on both sides of each
// test.
class ShopPurchasesTest : public AcademyFixture {
 protected:
  ShopPurchasesTest() { BillingManager::ClearPending(); }
  ~ShopPurchasesTest() override { BillingManager::ClearPending(); }
  static BeanShop& Shop() { return *DatasManager::GetUserData<BeanShop>(); }
  static const DataShop& Table() { return *DatasManager::GetUserData<DataShop>(); }
  static const std::string& Sku(int group) { return ShopPurchases::SkuOf(group); }
  // The initialisers read the live balances, so declaring a Wallet takes a snapshot. It has to be
  // declared before the grant it is compared with.
  struct Wallet {
    double gold = DatasManager::PlayerGold(), gems = DatasManager::PlayerGems(),
           soul = DatasManager::PlayerSoliderSoul(), runes = DatasManager::PlayerRunes();
  };
};

TEST_F(ShopPurchasesTest, EveryShopGroupSoldForMoneyHasAProduct) {
  for (int g : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17}) EXPECT_FALSE(Sku(g).empty()) << g;
  // Group 0 holds the daily free gems and 100 is a coin pack paid for in gems, so neither has a
  // product to buy with money.
  EXPECT_TRUE(Sku(0).empty());
  EXPECT_TRUE(Sku(100).empty());
  EXPECT_FALSE(ShopPurchases::Grant(Sku(10), false)) << "the no-ads pack is the offers'";
  EXPECT_FALSE(ShopPurchases::Grant(Sku(18), false)) << "the online-revenue coins are the offers'";
  EXPECT_FALSE(ShopPurchases::Grant("", false));
}

TEST_F(ShopPurchasesTest, AGemPackPaysItsGemsEachTimeAndNeverOnRestore) {
  const Wallet before;
  EXPECT_TRUE(ShopPurchases::Grant(Sku(2), false));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), before.gems + Table().ShopItemGems(2));
  EXPECT_TRUE(ShopPurchases::Grant(Sku(2), false));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), before.gems + 2 * Table().ShopItemGems(2));
  // A restored gem pack is still recognised, hence true, but the balance stays at two packs and
  // the host hears of two gem events, not three.
  EXPECT_TRUE(ShopPurchases::Grant(Sku(2), true));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), before.gems + 2 * Table().ShopItemGems(2));
  EXPECT_EQ(host.count("Event_gem_get"), 2u);
}

TEST_F(ShopPurchasesTest, AManagerIsABoughtFlag) {
  for (int g : {7, 8, 9, 11, 12, 17}) {
    SCOPED_TRACE(g);
    const Wallet before;
    // Flags set in earlier rounds stay set, so this also shows that buying one manager does not
    // mark the ones later in the list.
    EXPECT_FALSE(ShopPurchases::IsBought(g));
    EXPECT_TRUE(ShopPurchases::Grant(Sku(g), false));
    EXPECT_TRUE(ShopPurchases::IsBought(g));
    EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), before.gems);
    EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), before.gold);
  }
}

TEST_F(ShopPurchasesTest, ThePackOfGroup16IncludesTheSmallerPacksAndPaysItsContents) {
  const Wallet before;
  // Read before the grant, because the pack carries group 12, which brings an online income bonus;
  // the expected gold is based on the earlier rate.
  const double perMinute = DatasManager::OnLineInComeByMinute(1);
  ASSERT_GT(perMinute, 0);
  EXPECT_TRUE(ShopPurchases::Grant(Sku(16), false));
  for (int g : {16, 13, 14, 15, 12, 9}) EXPECT_TRUE(ShopPurchases::IsBought(g)) << g;
  // Group 11 is not among the contents, so owning the bigger income pack 12 must not mark it as
  // bought.
  EXPECT_FALSE(ShopPurchases::IsBought(11));
  // Contents "1,12;1,9;1,102", other currencies "500,2;100,3", 1500 gems; group 102 is 120 minutes of income.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), before.gold + engine::truncateToInt32(perMinute * 120));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), before.gems + 1500);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerSoliderSoul(), before.soul + 500);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerRunes(), before.runes + 100);
}

TEST_F(ShopPurchasesTest, ARestoredPackGivesBackItsFlagsOnly) {
  const Wallet before;
  // The flags reach through the nested packs down to the managers 8 and 9, while the gems and soul
  // of the same packs are left out.
  EXPECT_TRUE(ShopPurchases::Grant(Sku(15), true));
  for (int g : {15, 13, 14, 8, 9}) EXPECT_TRUE(ShopPurchases::IsBought(g)) << g;
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), before.gems);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerSoliderSoul(), before.soul);
}

TEST_F(ShopPurchasesTest, TheFreeGemsAreClaimedOnceADay) {
  const double gems = DatasManager::PlayerGems(), free = Table().ShopItemGems(0);
  ASSERT_GT(free, 0);
  EXPECT_FALSE(ShopPurchases::FreeGemsClaimed());
  EXPECT_TRUE(ShopPurchases::ClaimFreeGems());
  EXPECT_FALSE(ShopPurchases::ClaimFreeGems());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + free);
  // Unlike a bought gem pack, the free gems send no gem event to the host.
  EXPECT_EQ(host.count("Event_gem_get"), 0u);

  RestartAt(engine::DateTime::fromParts(2024, 3, 7, 21, 0,
                                        0));  // the same day: the claim was saved, and no new day offers them again
  // This call opens the claim again when a new day has begun: at 21:00 on March 7 it leaves it
  // closed, at 18:10 on March 8 it opens it.
  ShopPurchases::OfferFreeGemsOnNewDay();
  EXPECT_TRUE(ShopPurchases::FreeGemsClaimed());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + free);
  // A day and some minutes after the first start (the fixture starts at 18:05:09 on March 7).
  RestartAt(engine::DateTime::fromParts(2024, 3, 8, 18, 10, 0));
  ShopPurchases::OfferFreeGemsOnNewDay();
  EXPECT_FALSE(ShopPurchases::FreeGemsClaimed());
  EXPECT_TRUE(ShopPurchases::ClaimFreeGems());
}

TEST_F(ShopPurchasesTest, ACoinPackCostsExactlyItsGemsAndIsKeptOverARestart) {
  ShopPurchases::CoinPackAction pack(101);
  const double price = Table().ShopItemSellingPriceOnGameCurrency(101);
  ASSERT_GT(price, 0);
  EXPECT_EQ(pack.Minutes(), 60);
  EXPECT_DOUBLE_EQ(pack.Gold(), DatasManager::OnLineInComeByMinute(60));
  const double gold = DatasManager::PlayerGold();
  // One gem short of the price: the refusal must leave gems and gold as they were, with no part of
  // the trade carried out.
  DatasManager::SetPlayerGems(price - 1);
  EXPECT_EQ(pack.Apply(), UpgradeRefusal::Gems);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), price - 1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  // Exactly the price is enough and leaves 0 gems.
  DatasManager::SetPlayerGems(price);
  EXPECT_EQ(pack.Apply(), UpgradeRefusal::None);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0);
  // Gold() gives the same amount after the purchase as before, since the pack pays by income and
  // not by the balance.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + pack.Gold());
  Restart();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + pack.Gold());
  EXPECT_EQ(ShopPurchases::CoinPacks(), (std::vector<int>{100, 101, 102, 103, 104, 105}));
}

TEST_F(ShopPurchasesTest, APaidManagerIsGrantedByTheGameSceneAndSurvivesARestart) {
  engine::GameObject::create("GameManager")->addComponent<NativeBridge>(false);
  engine::GameObject::create("OffersMgr")->addComponent<OffersMgr>();
  // The offers' component must have run before the payment is confirmed, as it is the one that
  // makes the grant.
  Step(0.05);
  ASSERT_TRUE(ShopPurchases::Buy(8));
  engine::HostChannel::post(std::string(NativeBridge::Receiver), "PaySuccessCallBack", Sku(8));
  runtime->step(0);
  EXPECT_TRUE(ShopPurchases::IsBought(8));
  // A granted payment is taken off the pending list, so it does not wait there to be granted
  // again.
  EXPECT_FALSE(BillingManager::IsPending(Sku(8)));
  Restart();
  EXPECT_TRUE(ShopPurchases::IsBought(8));
}

}  // namespace
