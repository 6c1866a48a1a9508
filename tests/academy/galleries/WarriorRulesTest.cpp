/*
 * Checks when a soldier type may go up a star, what that costs in soul, and how the gem exchange
 * fills a shortage of soul and stars up in the same call. Each test puts a type into a level and
 * star state, sets the soul and gem balances, and compares the refusal, the balances and the
 * record afterwards. Balances and records are shared data reached through DatasManager, so each
 * step inside a test starts from what the step before it left.
 */
#include "academy/galleries/WarriorRules.h"

#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanSolider.h"
#include "tests/academy/ManagementFixture.h"

namespace warrior_rules_test {

class WarriorRulesTest : public ManagementFixture {
 protected:
  // Soldier type 1 unlocked at `level` in star stage `star` (stage caps 10, 20, 30; star-ups cost 100, 500, 2000).
  static void Type1(int level, int star = 0) {
    auto& s = Soldiers();
    s.SetSoliderIsUnlock(1, true);
    s.SetSoliderStarLv(1, star);
    s.SetSoliderLv(1, level);
  }
  static BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
  static BeanPlayerInfo& Player() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }
};

TEST_F(WarriorRulesTest, AStarUpIsDueAtTheStagesCapOnly) {
  struct Case {
    int level, star;
    bool due;
  };
  // Level 10 is due in stage 0 but not in stage 1, where the cap has moved to 20.
  for (Case c : {Case{9, 0, false}, Case{10, 0, true}, Case{10, 1, false}, Case{20, 1, true}, Case{30, 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.level << "/" << c.star);
    Type1(c.level, c.star);
    EXPECT_EQ(WarriorStarOf(1).Due(), c.due);
    // Far above the dearest star-up of 2000, so a refusal can only come from the level and star,
    // not from a shortage.
    DatasManager::SetPlayerSoliderSoul(1e6);
    EXPECT_EQ(StarUpWarrior(1).Validate(), c.due ? Refusal::None : Refusal::NotOffered);
  }
  Type1(30, 3);
  EXPECT_TRUE(WarriorStarOf(1).atTop);
  EXPECT_EQ(StarUpWarrior(1).Validate(), Refusal::NotOffered);
  Soldiers().SetSoliderIsUnlock(2, false);
  EXPECT_EQ(StarUpWarrior(2).Validate(), Refusal::NotOffered);
}

TEST_F(WarriorRulesTest, TheStarUpPaysExactlyItsSoulAndOneLessChangesNothing) {
  Type1(10);
  DatasManager::SetPlayerSoliderSoul(99);
  EXPECT_EQ(StarUpWarrior(1).Apply(), Refusal::SoldierSoul);
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 0);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 99);
  DatasManager::SetPlayerSoliderSoul(100);
  EXPECT_EQ(StarUpWarrior(1).Apply(), Refusal::None);
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 1);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 0);
  EXPECT_EQ(Tail(host.calls("Event_essence_use"), 2), "\"role_advanced\",100.0");
  EXPECT_FALSE(WarriorStarOf(1).Due());  // the cap is now 20
  SaveAndRestart();
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 1);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 0);
}

TEST_F(WarriorRulesTest, TheExchangeBuysTheMissingSoulForAsManyGemsAndStarsUp) {
  Type1(10);
  DatasManager::SetPlayerSoliderSoul(80);
  // One object serves both attempts: the balances are read when Apply runs, so going from 19 to 20
  // gems turns the refusal into a purchase.
  const SoulExchange exchange(1);
  EXPECT_EQ(exchange.GemCost(), 20);
  DatasManager::SetPlayerGems(19);
  EXPECT_EQ(exchange.Apply(), Refusal::Gems);
  EXPECT_EQ(Player().TodayExchangeRunesTime(), 5);
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 80);
  DatasManager::SetPlayerGems(20);
  EXPECT_EQ(exchange.Apply(), Refusal::None);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  // The 20 souls bought join the 80 held, and the star-up spends all 100.
  EXPECT_EQ(DatasManager::PlayerSoliderSoul(), 0);
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 1);
  EXPECT_EQ(Player().TodayExchangeRunesTime(), 4);
  EXPECT_EQ(Tail(host.calls("Event_gem_use"), 3), "\"change_essence\",20.0,\"-1\"");
}

TEST_F(WarriorRulesTest, AFractionOfSoulMissingIsBoughtWholeSoTheStarUpFollows) {
  Type1(10);
  DatasManager::SetPlayerSoliderSoul(79.5);
  DatasManager::SetPlayerGems(100);
  // 100 - 79.5 leaves 20.5 missing, rounded up to 21. Rounded down, the total would be 99.5 and
  // the star-up would still be refused.
  EXPECT_EQ(SoulExchange(1).GemCost(), 21);
  EXPECT_EQ(SoulExchange(1).Apply(), Refusal::None);
  EXPECT_EQ(Soldiers().GetSoliderStarLv(1), 1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerSoliderSoul(), 0.5);
}

TEST_F(WarriorRulesTest, NoExchangeIsOfferedWithoutOneLeftOrWithoutAShortage) {
  Type1(10);
  DatasManager::SetPlayerGems(1000);
  DatasManager::SetPlayerSoliderSoul(100);
  EXPECT_EQ(SoulExchange(1).Validate(), Refusal::NotOffered);  // nothing missing
  DatasManager::SetPlayerSoliderSoul(0);
  // Soul is 0 and gems are plentiful here, so the used-up daily count is the only reason to
  // refuse.
  Player().SetTodayExchangeRunesTime(0);
  EXPECT_EQ(SoulExchange(1).Apply(), Refusal::NotOffered);
  EXPECT_EQ(DatasManager::PlayerGems(), 1000);
  Player().SetTodayExchangeRunesTime(1);
  Type1(9);
  EXPECT_EQ(SoulExchange(1).Validate(), Refusal::NotOffered);  // below the cap
}

TEST_F(WarriorRulesTest, AFirstSuccessUnlocksTheTypeOnce) {
  Soldiers().SetSoliderIsUnlock(3, false);
  // The first call sets both the unlock and the first-success flag and returns true; the repeat
  // returns false, so a caller can announce on the result alone.
  EXPECT_TRUE(AnnounceFirstSuccess(3));
  EXPECT_TRUE(Soldiers().GetSoliderIsUnlock(3));
  EXPECT_TRUE(Soldiers().GetSoliderFirstSuccess(3));
  EXPECT_FALSE(AnnounceFirstSuccess(3));
}

}  // namespace warrior_rules_test
