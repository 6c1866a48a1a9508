/*
 * Checks the rules for learning runes and for exchanging gems to cover missing essence. LearnRune
 * and RuneExchange are built for one rune and applied; the returned Refusal says why nothing
 * happened, and the tests then compare level, essence, gems and events. Changed rune groups are
 * collected in an optional list that the caller passes in.
 */
#include "academy/galleries/RuneRules.h"

#include "data/buildings/DataRunes.h"
#include "data/records/BeanPlayerInfo.h"
#include "tests/academy/ManagementFixture.h"

namespace rune_rules_test {

// The shipped chapter-1 runes: each costs 10, 25, 50, 100, 200 essence for its five levels.
class RuneRulesTest : public ManagementFixture {
 protected:
  static BeanPlayerInfo& Player() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }
};

TEST_F(RuneRulesTest, RunesAreLearnedInTableOrder) {
  DatasManager::SetPlayerRunes(1000);
  EXPECT_TRUE(RuneGallery::InOrder(1));
  EXPECT_FALSE(RuneGallery::InOrder(2));
  EXPECT_EQ(LearnRune(2).Apply(), Refusal::NotOffered);
  EXPECT_EQ(Chapter().GetRunesLevel(2), 0);
  ChangedGroups changes;
  EXPECT_EQ(LearnRune(1).Apply(&changes), Refusal::None);
  EXPECT_TRUE(RuneGallery::InOrder(2));
  EXPECT_FALSE(RuneGallery::InOrder(3));
  EXPECT_EQ(LearnRune(2).Apply(&changes), Refusal::None);
  EXPECT_EQ(LearnRune(1).Apply(&changes), Refusal::None);
  // Three levels were learned, two of them in rune 1, yet its group is listed once. The refused
  // attempt on rune 2 added neither a group nor a guide event.
  EXPECT_EQ(changes.groups, (std::vector<int>{1, 2}));
  EXPECT_EQ(guide.events.size(), 3u);
}

TEST_F(RuneRulesTest, ALevelPaysExactlyItsPriceUpToTheTop) {
  DatasManager::SetPlayerRunes(9);
  // One essence short of the price of 10: the refusal leaves both the level and the 9 essence
  // untouched.
  EXPECT_EQ(LearnRune(1).Apply(), Refusal::Runes);
  EXPECT_EQ(Chapter().GetRunesLevel(1), 0);
  EXPECT_EQ(DatasManager::PlayerRunes(), 9);
  DatasManager::SetPlayerRunes(10);
  EXPECT_EQ(LearnRune(1).Apply(), Refusal::None);
  EXPECT_EQ(Chapter().GetRunesLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerRunes(), 0);
  EXPECT_EQ(Tail(host.calls("Event_rune_use"), 2), "\"affair_upgrade\",10.0");
  Chapter().SetRunesLevel(1, 5);
  DatasManager::SetPlayerRunes(1e6);
  // At the fifth and last level the price is 0, so the refusal has to come from the level; a test
  // of the price alone would let the rune through.
  EXPECT_EQ(RuneGallery::Price(1), 0);
  EXPECT_EQ(LearnRune(1).Apply(), Refusal::NotOffered);
  EXPECT_EQ(Chapter().GetRunesLevel(1), 5);
  EXPECT_EQ(DatasManager::PlayerRunes(), 1e6);
}

TEST_F(RuneRulesTest, AGuideStepsLevelIsFreeAndReportsNoSpending) {
  guide.running = true;
  DatasManager::SetPlayerRunes(0);
  EXPECT_EQ(LearnRune(1).Apply(), Refusal::None);
  EXPECT_EQ(Chapter().GetRunesLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerRunes(), 0);
  EXPECT_EQ(host.count("Event_rune_use"), 0u);
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickHolywaterUnlock"});
}

TEST_F(RuneRulesTest, AnyShortfallCostsAtLeastOneGem) {
  struct Case {
    double runes;
    int missing, gems;
  };
  // Price 10 at level 0.
  for (Case c : {Case{6, 4, 1}, Case{9.5, 1, 1}, Case{0, 10, 2}, Case{5, 5, 1}}) {
    SCOPED_TRACE(c.runes);
    DatasManager::SetPlayerRunes(c.runes);
    EXPECT_EQ(RuneExchange(1).Missing(), c.missing);
    EXPECT_EQ(RuneExchange(1).GemCost(), c.gems);
  }
  Chapter().SetRunesLevel(1, 2);  // price 50
  DatasManager::SetPlayerRunes(36);
  EXPECT_EQ(RuneExchange(1).GemCost(), 2);  // 14 missing
}

TEST_F(RuneRulesTest, TheExchangePaysItsGemsTakesADailyExchangeAndLearnsTheLevel) {
  DatasManager::SetPlayerRunes(6);
  DatasManager::SetPlayerGems(0);
  EXPECT_EQ(RuneExchange(1).Apply(), Refusal::Gems);
  // The exchange refused for lack of gems has not used up one of the day's five.
  EXPECT_EQ(Player().TodayExchangeRunesTime(), 5);
  DatasManager::SetPlayerGems(1);
  ChangedGroups changes;
  EXPECT_EQ(RuneExchange(1).Apply(&changes), Refusal::None);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  // The 6 essence held go into the price as well; the gem covers the missing 4.
  EXPECT_EQ(DatasManager::PlayerRunes(), 0);
  EXPECT_EQ(Chapter().GetRunesLevel(1), 1);
  EXPECT_EQ(Player().TodayExchangeRunesTime(), 4);
  EXPECT_EQ(changes.groups, std::vector<int>{1});
  EXPECT_EQ(Tail(host.calls("Event_gem_use"), 3), "\"change_rune\",1.0,\"-1\"");

  Player().SetTodayExchangeRunesTime(0);
  DatasManager::SetPlayerGems(100);
  // With no exchange left for the day, 100 gems do not help, and none are taken.
  EXPECT_EQ(RuneExchange(2).Apply(), Refusal::Runes);  // the shortage toast, no exchange
  EXPECT_EQ(DatasManager::PlayerGems(), 100);
  EXPECT_EQ(Chapter().GetRunesLevel(2), 0);
  DatasManager::SetPlayerRunes(100);
  EXPECT_EQ(RuneExchange(2).Validate(), Refusal::NotOffered);  // nothing missing
}

TEST_F(RuneRulesTest, ARestartKeepsTheLevelAndChargesNothingAgain) {
  DatasManager::SetPlayerRunes(30);
  ASSERT_EQ(LearnRune(1).Apply(), Refusal::None);
  SaveAndRestart();
  EXPECT_EQ(Chapter().GetRunesLevel(1), 1);
  // 30 less the price of 10, charged once.
  EXPECT_EQ(DatasManager::PlayerRunes(), 20);
}

}  // namespace rune_rules_test
