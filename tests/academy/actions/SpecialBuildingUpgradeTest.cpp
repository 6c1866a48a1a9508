// The producing buildings' levels: charged in the currency of the row bought, honor first, announced to the
// facility; and the tree's collection and countdown around an upgrade and a restart.
#include "academy/actions/SpecialBuildingUpgrade.h"

#include <gtest/gtest.h>

#include "academy/facilities/MagicTreeMgr.h"
#include "engine/kernel/Log.h"
#include "tests/academy/actions/PurchaseFixture.h"

namespace {

constexpr int Tree = SpecialBuildingUpgrade::MagicTree, Fountain = SpecialBuildingUpgrade::Fountain;

// Records the change notices, so a test can tell whether an upgrade was announced and how often.
class SpecialBuildingUpgradeTest : public PurchaseFixture {
 protected:
  // Heard until the fixture resets the hub.
  SpecialBuildingUpgradeTest() {
    ChangeNotify::DataModifyHandleSingle().connect([this](ChangeNotifys k) { kinds.push_back(k); });
  }

  // Returns the loaded row itself, so a test can change its price or currency and the purchase
  // will read the new values. A missing row throws, which ends the test at the cause.
  static SpecialBuild& Row(int build, int level) {
    for (auto& r : Builders().AllSpecialBuilds)
      if (r.BuildGroup == build && r.Level == level) return r;
    throw std::logic_error("no row");
  }
  // Counts the notices of both buildings together, so zero means that neither was announced.
  int Upgrades() const {
    return int(std::count_if(kinds.begin(), kinds.end(), [](ChangeNotifys k) {
      return k == ChangeNotifys::UpgradeTree || k == ChangeNotifys::UpgradeWater;
    }));
  }

  std::vector<ChangeNotifys> kinds;
};

// The row names its currency: a gold row never touches the gems it used to take, a gem row never the gold.
TEST_F(SpecialBuildingUpgradeTest, ThePriceIsTakenInTheCurrencyTheRowNames) {
  struct Case {
    int currency;
    double gold, gems;  // after the purchase
  };
  // Both balances start at 500, the price. Currency 0 must empty the gold and leave the gems,
  // currency 1 the reverse.
  for (const Case& c : {Case{0, 0, 500}, Case{1, 500, 0}}) {
    SCOPED_TRACE("currency " + std::to_string(c.currency));
    // The pass before raised the tree to level 2, so it is put back to buy the same row again.
    Chapter().SetBuilderLevel(Tree, 1);
    // The row that sets the price is the level being bought, 2, not the one the tree stands at.
    SpecialBuild& row = Row(Tree, 2);
    row.CurrencyType = c.currency;
    row.CostNum = 500;
    Balances(500, row.NeedHonors, 500);
    kinds.clear();
    SpecialBuildingUpgrade up(Tree);
    ASSERT_EQ(RunPurchase(up), PurchaseRefusal::None);
    EXPECT_EQ(Chapter().GetBuilderLevel(Tree), 2);
    EXPECT_EQ(DatasManager::PlayerGold(), c.gold);
    EXPECT_EQ(DatasManager::PlayerGems(), c.gems);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ChangeNotifys::UpgradeTree), 1);
  }
  // Two purchases and one report of each kind: the event follows the currency as the charge does.
  EXPECT_EQ(Calls("Event_coin_use"), 1u);
  EXPECT_EQ(Calls("Event_gem_use"), 1u);
  EXPECT_NE(RecordingHost::line(host.calls("Event_coin_use")[0]).find("tree_upgrade"), std::string::npos);
}

TEST_F(SpecialBuildingUpgradeTest, OneUnitShortRefusesWithItsTipAndOnlyGemsOpenTheShop) {
  Chapter().SetBuilderLevel(Fountain, 1);
  SpecialBuild& row = Row(Fountain, 2);
  struct Case {
    int currency;
    double gold, honor, gems;
    PurchaseRefusal why;
    bool shop;
  };
  // Copied before the loop, so each case is measured against the shipped need and price.
  const double need = row.NeedHonors, price = row.CostNum;
  ASSERT_GT(need, 0);
  // The third case lacks honor, gold and gems together. It must name honor and leave the shop
  // closed.
  for (const Case& c : {Case{0, price - 1, need, 1e9, PurchaseRefusal::Gold, false},
                        Case{1, 1e9, need, price - 1, PurchaseRefusal::Gems, true},
                        Case{0, 0, need - 1, 0, PurchaseRefusal::Honor, false}}) {
    row.CurrencyType = c.currency;
    Balances(c.gold, c.honor, c.gems);
    // A new capture for each case, so a shop request from the gem case cannot be counted for the
    // one after it.
    engine::Log::Capture log;
    SpecialBuildingUpgrade up(Fountain);
    EXPECT_EQ(RunPurchase(up), c.why);
    EXPECT_EQ(log.contains("window not built yet: ShopWindow"), c.shop);
    EXPECT_EQ(Chapter().GetBuilderLevel(Fountain), 1);
    EXPECT_EQ(DatasManager::PlayerGold(), c.gold);
    EXPECT_EQ(DatasManager::PlayerGems(), c.gems);
  }
  EXPECT_EQ(Upgrades(), 0);
  EXPECT_EQ(Calls("Event_coin_use") + Calls("Event_gem_use"), 0u);
}

TEST_F(SpecialBuildingUpgradeTest, TheTopLevelAndAnUnknownCurrencySellNothing) {
  // More than enough of everything, so neither refusal below can be a shortage.
  Balances(1e12, 1e9, 1e9);
  Chapter().SetBuilderLevel(Fountain, Builders().BuilderMaxLv(Fountain));
  SpecialBuildingUpgrade top(Fountain);
  EXPECT_EQ(RunPurchase(top), PurchaseRefusal::AtTop);

  Chapter().SetBuilderLevel(Fountain, 3);
  // From level 3 the row for level 4 is the one for sale, so that is the row given a currency that
  // cannot be charged.
  Row(Fountain, 4).CurrencyType = 3;
  SpecialBuildingUpgrade odd(Fountain);
  EXPECT_EQ(RunPurchase(odd), PurchaseRefusal::Unpriced);
  EXPECT_EQ(Chapter().GetBuilderLevel(Fountain), 3);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e12);
  EXPECT_EQ(Upgrades(), 0);
}

// The tree pays once per ready reward; an upgrade in between neither pays nor restarts the countdown, which
// follows the save across a restart; the next reward is the new level's.
TEST_F(SpecialBuildingUpgradeTest, TheTreeCollectsOnceAndItsCountdownOutlivesAnUpgradeAndARestart) {
  Chapter().SetBuilderLevel(Tree, 1);
  manager->SaveBeanEntity();
  // Builds the tree with the views and labels it works on. It is called again after the restart,
  // so the second tree has to take its countdown from the saved state.
  auto makeTree = [this] {
    engine::BuildScope scope;
    MakeBuildMgr();
    auto* tree = engine::GameObject::create("Tree")->addComponent<MagicTreeMgr>();
    tree->viewTimer = View("timer", true);
    tree->viewRewarde = View("ready", false);
    tree->timer = Label("timerText");
    tree->tValue = Label("value");
    return tree;
  };
  auto* tree = makeTree();
  Step(0.1);
  ASSERT_TRUE(tree->CanGetRewarde());
  const double soul = DatasManager::PlayerSoliderSoul();
  // Called twice on purpose: the balance may rise by one level 1 reward only.
  tree->GetRewarde();
  tree->GetRewarde();
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), soul + Builders().SpecialBuildGetNumber(Tree, 1));
  const auto nextReady = tree->DtGetRewarde();

  SpecialBuild& row = Row(Tree, 2);
  // Exactly the price, in the row's own currency, and nothing in the other, so both balances are
  // zero after the upgrade.
  Balances(row.CurrencyType == 0 ? row.CostNum : 0, row.NeedHonors, row.CurrencyType == 1 ? row.CostNum : 0);
  SpecialBuildingUpgrade up(Tree);
  ASSERT_EQ(RunPurchase(up), PurchaseRefusal::None);
  // The moment of the next reward must be the same as before the upgrade, and the tree must not
  // become ready early.
  EXPECT_EQ(tree->DtGetRewarde(), nextReady);
  EXPECT_FALSE(tree->CanGetRewarde());
  // Taken after the upgrade, so the last check measures the next reward alone.
  const double soulAfter = DatasManager::PlayerSoliderSoul();
  manager->SaveBeanEntity();

  Restart();
  EXPECT_EQ(Chapter().GetBuilderLevel(Tree), 2);
  EXPECT_EQ(DatasManager::PlayerGold() + DatasManager::PlayerGems(), 0) << "bought once, charged once";
  tree = makeTree();
  Step(1);
  EXPECT_EQ(tree->DtGetRewarde(), nextReady);
  EXPECT_FALSE(tree->CanGetRewarde());
  // The clock is set one second past the saved moment, so the tree becomes ready without waiting
  // out the countdown.
  engine::Clock::set(nextReady.addSeconds(1));
  Step(1);
  ASSERT_TRUE(tree->CanGetRewarde());
  tree->GetRewarde();
  tree->GetRewarde();
  // Two calls again pay once, this time the amount for level 2.
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), soulAfter + Builders().SpecialBuildGetNumber(Tree, 2));
}

}  // namespace
