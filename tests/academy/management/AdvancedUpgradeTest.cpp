/*
 * Checks the purchase of a hall's three upgrades: experience, time and places, with models 1 to 3
 * for hall 9 and 4 to 6 for hall 26. Apply takes the gold, raises one level in the chapter record
 * and, for places, lists the hall in ChangedGroups. Most tests first write their own price list or
 * top level into the loaded table, then compare gold, levels and the host's spending report.
 */
#include "academy/management/AdvancedUpgrade.h"

#include "data/buildings/DataBuilder.h"
#include "tests/academy/ManagementFixture.h"

namespace advanced_upgrade_test {

class AdvancedUpgradeTest : public ManagementFixture {
 protected:
  // Returns a reference into the loaded table, so a write changes what upgrades read afterwards.
  // An unknown id throws instead of letting a test go on with the wrong row.
  static AdvancedModel& Model(int id) {
    for (auto& m : Edit<DataBuilder>().AllAdvancedModels)
      if (m.Group == id) return m;
    throw std::logic_error("no model " + std::to_string(id));
  }
};

TEST_F(AdvancedUpgradeTest, ThePriceListsEndIsTheTopLevel) {
  Model(1).AdvancedCost = "100;200;300";
  Model(1).AdvancedMaxNum = 20;
  // Level 3 reads the third price, 300. With the model's top level at 20, it is the end of the
  // price list that stops the next purchase.
  Chapter().SetAdvancedBuilderExpLv(9, 3);
  DatasManager::SetPlayerGold(1000);
  const AdvancedUpgrade exp(9, 1);
  ASSERT_EQ(exp.Price(), 300);
  EXPECT_EQ(exp.Apply(), Refusal::None);
  EXPECT_EQ(DatasManager::PlayerGold(), 700);
  EXPECT_EQ(Chapter().GetAdvancedBuilderExpLv(9), 4);
  // Level 4 has no price: the finished look, and a purchase pays and stores nothing.
  EXPECT_TRUE(exp.AtTop());
  EXPECT_EQ(exp.Price(), std::nullopt);
  EXPECT_EQ(exp.Apply(), Refusal::NotOffered);
  EXPECT_EQ(DatasManager::PlayerGold(), 700);
  EXPECT_EQ(Chapter().GetAdvancedBuilderExpLv(9), 4);
  EXPECT_EQ(host.count("Event_coin_use"), 1u);
}

TEST_F(AdvancedUpgradeTest, TheModelsTopLevelHoldsWhenThePricesRunFurther) {
  Model(3).AdvancedCost = "10;20;30;40;50";
  // The level starts at 1, so the price of 10 leads to level 2 and the model's limit then refuses,
  // although a price of 20 is still listed. Gold ends at 1000 - 10 = 990.
  Model(3).AdvancedMaxNum = 2;
  DatasManager::SetPlayerGold(1000);
  EXPECT_EQ(AdvancedUpgrade(9, 3).Apply(), Refusal::None);
  EXPECT_EQ(AdvancedUpgrade(9, 3).Apply(), Refusal::NotOffered);
  EXPECT_EQ(Chapter().GetAdvancedBuilderSeatNumber(9), 2);
  EXPECT_EQ(DatasManager::PlayerGold(), 990);
}

TEST_F(AdvancedUpgradeTest, EachModelRaisesItsOwnLevelAndOnlyPlacesListTheHall) {
  struct Case {
    int hall, model;
    int exp, time, places;
    bool listed;
  };
  for (Case c : {Case{9, 1, 2, 1, 1, false}, Case{9, 2, 1, 2, 1, false}, Case{9, 3, 1, 1, 2, true},
                 Case{26, 4, 2, 1, 1, false}, Case{26, 5, 1, 2, 1, false}, Case{26, 6, 1, 1, 2, true}}) {
    SCOPED_TRACE(c.model);
    // Three rows share each hall, so without a restart a level raised by one row would still be 2
    // where the next row expects 1.
    Restart();
    DatasManager::SetPlayerGold(1e9);
    ChangedGroups changes;
    ASSERT_EQ(AdvancedUpgrade(c.hall, c.model).Apply(&changes), Refusal::None);
    EXPECT_EQ(Chapter().GetAdvancedBuilderExpLv(c.hall), c.exp);
    EXPECT_EQ(Chapter().GetAdvancedBuilderTimeLv(c.hall), c.time);
    EXPECT_EQ(Chapter().GetAdvancedBuilderSeatNumber(c.hall), c.places);
    EXPECT_EQ(changes.groups, c.listed ? std::vector<int>{c.hall} : std::vector<int>{});
  }
}

TEST_F(AdvancedUpgradeTest, ExactGoldBuysAndOneUnitLessChangesNothing) {
  Model(3).AdvancedCost = "250;500;750;1000;1250";
  const AdvancedUpgrade places(9, 3);
  const double price = 250;
  DatasManager::SetPlayerGold(price - 1);
  ChangedGroups changes;
  EXPECT_EQ(places.Validate(), Refusal::Gold);
  EXPECT_EQ(places.Apply(&changes), Refusal::Gold);
  EXPECT_EQ(DatasManager::PlayerGold(), price - 1);
  EXPECT_EQ(Chapter().GetAdvancedBuilderSeatNumber(9), 1);
  // The same collector goes through the refused and the paid call, so an entry left by the refusal
  // would show here.
  EXPECT_TRUE(changes.groups.empty());
  EXPECT_EQ(host.count("Event_coin_use"), 0u);

  DatasManager::SetPlayerGold(price);
  EXPECT_EQ(places.Apply(&changes), Refusal::None);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(Chapter().GetAdvancedBuilderSeatNumber(9), 2);
  ASSERT_EQ(host.count("Event_coin_use"), 1u);
  EXPECT_EQ(Tail(host.calls("Event_coin_use"), 3), "\"advanced_upgrade\",250.0,\"9\"");
}

TEST_F(AdvancedUpgradeTest, AGuideStepsTimeUpgradeIsFreeButItsExperienceUpgradeIsNot) {
  guide.running = true;
  // With no gold at all, only a waived price lets the time upgrade through; the experience upgrade
  // below still asks for its price while the guide is running.
  DatasManager::SetPlayerGold(0);
  EXPECT_EQ(AdvancedUpgrade(9, 2).Apply(), Refusal::None);
  EXPECT_EQ(Chapter().GetAdvancedBuilderTimeLv(9), 2);
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickAdvancedUpgrade"});
  EXPECT_EQ(AdvancedUpgrade(9, 1).Apply(), Refusal::Gold);
  EXPECT_EQ(Chapter().GetAdvancedBuilderExpLv(9), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(host.count("Event_coin_use"), 0u);
}

TEST_F(AdvancedUpgradeTest, ARestartKeepsTheLevelAndChargesNothingAgain) {
  DatasManager::SetPlayerGold(1e6);
  ASSERT_EQ(AdvancedUpgrade(9, 2).Apply(), Refusal::None);
  // Read back after the purchase because this test keeps the table's own price; the restart must
  // reproduce this balance.
  const double gold = DatasManager::PlayerGold();
  SaveAndRestart();
  EXPECT_EQ(Chapter().GetAdvancedBuilderTimeLv(9), 2);
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_EQ(AdvancedUpgrade(9, 2).Level(), 2);
}

}  // namespace advanced_upgrade_test
