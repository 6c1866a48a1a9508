// The fight in the game scene with the shipped trees, figures and tables: soldiers sent from the standby lists
// against the enemy base, its waves, its boss and its stone throwers.
#include <string>

#include "academy/build/BuildMgr.h"
#include "battle/EnemyActors.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanEntity.h"
#include "engine/kernel/GameObject.h"
#include "tests/battle/BattleFixture.h"

namespace battletests {
namespace {

class FightTest : public BattleFixture {
 protected:
  // `count` soldiers of `rank` stand by and go into the fight.
  void SendSoldiers(int rank, int count) {
    for (int i = 0; i < count; ++i) Field().AddForces(*Soldier(rank));
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::EnterBattleField);
    for (int i = 0; i < count; ++i) Field().ToFight(rank);
  }

  // Runs until the enemy base has fallen or `limit` simulated seconds have passed; the seconds it took.
  double FightUntilWon(double limit) {
    double t = 0;
    while (t < limit && !Enemy().IsCurrLvBuildOnDestroy()) {
      Frames(0.5);
      t += 0.5;
    }
    return t;
  }
};

class SeedTest : public FightTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SeedTest, FourRankOneSoldiersTakeALevelOneBase) {
  ASSERT_TRUE(Start());
  engine::Random::shared().setSeed(GetParam());
  ASSERT_EQ(EnemyBuildMgr::CurrEnemyHqLv(), 1);
  Rally(3, 1);
  SendSoldiers(1, 4);
  ASSERT_EQ(BattlefieldManager::soldiers.size(), 4u);
  const double took = FightUntilWon(240);
  ASSERT_TRUE(Enemy().IsCurrLvBuildOnDestroy()) << "no victory in 240 s on seed " << GetParam();
  EXPECT_GT(took, 5) << "the base takes some fighting";
  EXPECT_TRUE(Field().btRewardeBox->activeSelf());
  EXPECT_EQ(guide.count("FightDone"), 1);
  EXPECT_FALSE(BuildMgr::IsFighting);
  EXPECT_GE(sounds.count("ui_Monsterappears"), 3) << "all three waves came";
}

TEST_F(FightTest, ABattleKilledAndRestartedEndsCleanlyAndTheNextOneIsWonOnce) {
  ASSERT_TRUE(Start());
  Rally(3, 1);
  SendSoldiers(1, 4);
  Frames(30);
  ASSERT_FALSE(Enemy().IsCurrLvBuildOnDestroy());
  bool hit = false;
  for (auto& b : Enemy().ActiveSet()->builds) hit = hit || b->BuildHp() < b->BuildHpMax();
  ASSERT_TRUE(hit) << "the fight is under way";
  DatasManager::Instance->BeanEntity()->Save();
  Stop();
  store->killWithoutSave();
  ASSERT_TRUE(Start());
  // Fighters are not saved: the fight is over, the base stands whole and no box waits.
  EXPECT_TRUE(BattlefieldManager::soldiers.empty());
  EXPECT_FALSE(BuildMgr::IsFighting);
  EXPECT_FALSE(Enemy().IsBoxWaiting());
  EXPECT_FALSE(Field().btRewardeBox->activeSelf());
  for (auto& b : Enemy().ActiveSet()->builds) EXPECT_EQ(b->BuildHp(), b->BuildHpMax());
  Rally(3, 1);
  SendSoldiers(1, 4);
  FightUntilWon(240);
  ASSERT_TRUE(Enemy().IsCurrLvBuildOnDestroy());
  EXPECT_EQ(guide.count("FightDone"), 1);
  EXPECT_TRUE(Enemy().IsBoxWaiting()) << "the chest waits to be taken, once";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace battletests
