// The fight in the game scene with the shipped trees, figures and tables: soldiers sent from the standby lists
// against the enemy base, its waves, its boss and its stone throwers.
#include <string>

#include "academy/build/BuildMgr.h"
#include "battle/EnemyActors.h"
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

INSTANTIATE_TEST_SUITE_P(Seeds, SeedTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace battletests
