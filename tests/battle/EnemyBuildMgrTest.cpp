// The enemy base in the game scene: waves by the headquarters' hit points, the victory, the reward box, the
// rebuild, and what a restart finds of an untaken box and a rebuild in progress.
#include <cmath>

#include "academy/build/BuildMgr.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanEntity.h"
#include "data/tables/DataMonster.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Ui.h"
#include "tests/battle/BattleFixture.h"

namespace battletests {
namespace {

// Plays the enemy base through its whole cycle in the loaded scene: buildings are knocked down,
// waves appear, the box is taken and the base is rebuilt. The base's state runs from 0 (standing,
// or fallen with the box untaken) to 1 (box taken, five seconds of waiting) to 2 (rebuilding) and
// back to 0. The helpers work on the set that is active for the current level, so they need a
// successful Start first. State, rebuild time and level pass through the store, which is what the
// restart tests rely on.
class EnemyBaseTest : public BattleFixture {
 protected:
  // The wave monsters alive (the boss by the headquarters is no wave monster).
  static int Monsters() {
    int n = 0;
    // The cast also yields null for a null pointer, so such an entry adds nothing to the count.
    for (auto& h : EnemyBuildMgr::enemys) n += dynamic_cast<SoldierControl*>(h.get()) ? 1 : 0;
    return n;
  }

  const EnemyBuilds& Active() { return *Enemy().ActiveSet(); }
  // Relies on the headquarters being the first building of its set; the towers follow from index
  // 1.
  EnemyBuildControl& Hq() { return *Active().builds.front(); }

  // Knocks every building of the active set down, the headquarters last.
  void DestroyAll() {
    auto& builds = Active().builds;
    // The index is unsigned, so it is tested before it is lowered: with 3 buildings the body sees
    // 2, 1, 0. The cap of 100000 hits keeps a building that never falls from hanging the test.
    for (std::size_t i = builds.size(); i-- > 0;)
      for (int n = 0; n < 100000 && !builds[i]->IsDestroy(); ++n) builds[i]->BeHit("attack", 4, 10);
  }

  static double Hp(int group, int level) {
    // Hit points are whole numbers, so the table's value is cut to match. The tests use group 1
    // for the headquarters, 2 for towers and 3 for wave monsters.
    return std::trunc(DatasManager::GetUserData<DataMonster>()->MonsterHp(group, level));
  }

  // A restart of the game after the process ends with a full save (as the runner's autosave and quit make).
  bool Restart(bool fullSave) {
    // The save has to come before Stop, while the running game still holds its records. Without
    // it, only what the game flushed by itself survives the restart.
    if (fullSave) DatasManager::Instance->BeanEntity()->Save();
    Stop();
    store->killWithoutSave();
    return Start();
  }
};

TEST_F(EnemyBaseTest, AtStartTheSetOfTheLevelStandsWithFullHitPoints) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Enemy().enemyBuilds.size(), 3u) << "one set per look of the headquarters";
  const int active = Enemy().GetHqResIndex();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Enemy().enemyBuilds[i].enemyHqLv->activeSelf(), i == active);
  EXPECT_EQ(Hq().towerType, TowerType::Hq);
  EXPECT_EQ(Hq().gameObject()->tag(), "EnemyBase");
  EXPECT_EQ(Hq().BuildHp(), Hp(1, 1));
  EXPECT_EQ(Hq().tHqLv->text, "Lv.1");
  for (std::size_t i = 1; i < Active().builds.size(); ++i) {
    EXPECT_EQ(Active().builds[i]->gameObject()->tag(), "Tower");
    EXPECT_EQ(Active().builds[i]->BuildHp(), Hp(2, 1));
  }
  EXPECT_FALSE(Enemy().IsCurrLvBuildOnDestroy());
  EXPECT_FALSE(Enemy().fixHqProgress->activeSelf());
}

struct Waves {
  const char* name;
  bool tutorial;
  std::vector<float> hpPercents;  // the headquarters' hit points after each hit
  // Running totals, not the size of the latest wave, because nothing kills monsters between the
  // hits.
  std::vector<int> monsters;      // monsters alive after each hit
};

class WaveTest : public EnemyBaseTest, public ::testing::WithParamInterface<Waves> {};

TEST_P(WaveTest, EachThresholdSendsItsWaveOnceAndInOrder) {
  const Waves& c = GetParam();
  ASSERT_TRUE(Start());
  guide.running = c.tutorial;
  for (std::size_t i = 0; i < c.hpPercents.size(); ++i) {
    // Passes the hit points directly, with a maximum of 100 so that the value is the percentage.
    // Real blows could not land exactly on a threshold such as 70.
    Enemy().SpawnEnemysForHpPer(c.hpPercents[i], 100);
    EXPECT_EQ(Monsters(), c.monsters[i]) << "after hit " << i;
  }
}

// Outside the tutorial the waves bring 3, 4 and 5 monsters below 70, 50 and 30 %. One call sends
// at most one wave: 20 % gives 3, the next hits give 3 + 4 = 7 and 7 + 5 = 12, and a fourth adds
// nothing.
INSTANTIATE_TEST_SUITE_P(Thresholds, WaveTest,
                         ::testing::Values(
                             // One blow from 100 % to 20 % sends only the first wave; the next hits send the others.
                             Waves{"OneHeavyBlowThenTwoHits", false, {20, 19, 18, 17}, {3, 7, 12, 12}},
                             Waves{"ExactlyAtAThresholdSendsNothing", false, {70, 69.9f, 50, 49}, {0, 3, 3, 7}},
                             // A tutorial step has no 50 % wave: 2 below 70 %, 3 below 30 %.
                             Waves{"TutorialSendsTwoThenThree", true, {60, 40, 29, 10}, {2, 2, 5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBaseTest, HitsOnTheHeadquartersSendWavesAndTowersSendNone) {
  ASSERT_TRUE(Start());
  auto& tower = *Active().builds.back();
  while (!tower.IsDestroy()) tower.BeHit("attack", 4, 10);
  EXPECT_EQ(Monsters(), 0) << "a tower sends no wave";
  EXPECT_EQ(tower.gameObject()->tag(), "Untagged");
  EXPECT_FALSE(tower.buildIntact->activeSelf());
  EXPECT_TRUE(tower.buildDestroy->activeSelf());
  EXPECT_FALSE(Enemy().IsCurrLvBuildOnDestroy()) << "the victory needs every building";
  const float before = tower.BuildHp();
  tower.BeHit("attack", 4, 10);
  EXPECT_EQ(tower.BuildHp(), before) << "a fallen building takes no hit";

  while (Hq().BuildHp() >= 0.3f * Hq().BuildHpMax()) Hq().BeHit("attack", 1, 1);
  // The light blows pass the three thresholds on separate hits, and the loop ends on the first hit
  // below 30 %, the one that sends the last wave: 3 + 4 + 5 = 12. The sound plays once a wave, not
  // once a monster.
  EXPECT_EQ(Monsters(), 12);
  EXPECT_EQ(sounds.count("ui_Monsterappears"), 3);
  for (auto& m : EnemyBuildMgr::enemys) {
    if (dynamic_cast<SoldierControl*>(m.get())) {
      EXPECT_EQ(m->hp, float(Hp(3, 1)));
    }
  }
}

TEST_F(EnemyBaseTest, TheLastBuildingDownWinsShowsTheBoxAndEndsFightMode) {
  ASSERT_TRUE(Start());
  Rally(3, 3);
  for (int i = 0; i < 2; ++i) Field().AddForces(*Soldier(1));
  // Fight mode is entered first, so that the cleared flag at the end proves the victory left it.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::EnterBattleField);
  Field().ToFight(1);
  Field().ToFight(1);
  auto* alive = static_cast<SoldierControl*>(BattlefieldManager::soldiers[0].get());
  auto* fallen = static_cast<SoldierControl*>(BattlefieldManager::soldiers[1].get());
  fallen->SetPlayerHp(0);
  auto* monster = Enemy().CreateMonster();
  auto* deadMonster = Enemy().CreateMonster();
  deadMonster->SetPlayerHp(0);
  // Read after the death, since dropping to 0 hit points may itself change the tree; only a change
  // made by the victory should count.
  const SoldierTreeName deadMonsterTree = deadMonster->CurrentTree;
  // The victory happens inside the last blow, so the capture must be open before DestroyAll.
  engine::Log::Capture log;
  DestroyAll();
  EXPECT_TRUE(Enemy().IsCurrLvBuildOnDestroy());
  EXPECT_EQ(alive->CurrentTree, SoldierTreeName::Victory);
  EXPECT_EQ(fallen->CurrentTree, SoldierTreeName::Fight) << "a dead soldier keeps its tree";
  EXPECT_EQ(monster->CurrentTree, SoldierTreeName::Dead);
  EXPECT_EQ(deadMonster->CurrentTree, deadMonsterTree) << "a dead monster keeps its tree";
  EXPECT_TRUE(log.contains("Battle Win!!!"));
  EXPECT_EQ(sounds.count("soldier_win"), 1);
  EXPECT_EQ(guide.count("FightDone"), 1);
  EXPECT_TRUE(Field().btRewardeBox->activeSelf());
  EXPECT_FALSE(BuildMgr::IsFighting);
  EXPECT_EQ(Enemy().EnemyHqState(), 0) << "standing until the box is taken";
}

TEST_F(EnemyBaseTest, AVictoryInATutorialStepStaysInFightMode) {
  ASSERT_TRUE(Start());
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::EnterBattleField);
  guide.running = true;
  engine::Log::Capture log;
  DestroyAll();
  EXPECT_TRUE(Field().btRewardeBox->activeSelf());
  EXPECT_TRUE(BuildMgr::IsFighting);
  EXPECT_FALSE(log.contains("Battle Win!!!"));
  guide.running = false;
  // The victory left the static fight flag set, so the test leaves fight mode by hand.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::ExitBattleField);
}

TEST_F(EnemyBaseTest, TakingTheBoxWaitsFiveSecondsThenRebuildsOneLevelHigher) {
  ASSERT_TRUE(Start());
  DestroyAll();
  Field().ClickGetRewardeBox();
  EXPECT_FALSE(Field().btRewardeBox->activeSelf());
  EXPECT_EQ(Enemy().EnemyHqState(), 1);
  // 4.9 s and then 0.2 s more step across the end of the five-second wait, which pins it from both
  // sides.
  Frames(4.9);
  EXPECT_EQ(Enemy().EnemyHqState(), 1);
  Frames(0.2);
  EXPECT_EQ(Enemy().EnemyHqState(), 2);
  EXPECT_TRUE(Enemy().fixHqProgress->activeSelf());
  Frames(82.8);  // 7.2 s of the rebuild left, give or take a frame
  EXPECT_EQ(Enemy().tFixTimer->text, "07s");
  EXPECT_TRUE(Enemy().IsCurrLvBuildOnDestroy());
  // Brings the time since the box was taken to 4.9 + 0.2 + 82.8 + 7.5 = 95.4 s, just past the 5 s
  // wait and the 90 s rebuild.
  Frames(7.5);
  EXPECT_EQ(Enemy().EnemyHqState(), 0);
  EXPECT_EQ(EnemyBuildMgr::CurrEnemyHqLv(), 2);
  EXPECT_EQ(store->saved().count(EnemyBuildMgr::HqLvKey), 1u) << "the new level is flushed at once";
  EXPECT_FALSE(Enemy().fixHqProgress->activeSelf());
  EXPECT_FALSE(Enemy().IsCurrLvBuildOnDestroy());
  EXPECT_EQ(Hq().BuildHp(), Hp(1, 2));
  EXPECT_EQ(Hq().tHqLv->text, "Lv.2");
  EXPECT_EQ(Hq().gameObject()->tag(), "EnemyBase");
}

TEST_F(EnemyBaseTest, AtTheTopLevelARebuildKeepsTheLevelAndStillRestores) {
  ASSERT_TRUE(Start());
  const int top = Enemy().GetHqMaxLv();
  EnemyBuildMgr::SetCurrEnemyHqLv(top);
  // The base in the scene was set up for the old level, so a restart is needed for it to stand at
  // the top one. No full save is made: setting the level has to store it by itself.
  ASSERT_TRUE(Restart(false));
  DestroyAll();
  Field().ClickGetRewardeBox();
  // 95.2 s in all, slightly more than wait and rebuild together. The level may not move to top +
  // 1.
  Frames(5.1 + 90.1);
  EXPECT_EQ(EnemyBuildMgr::CurrEnemyHqLv(), top);
  EXPECT_FALSE(Enemy().IsCurrLvBuildOnDestroy());
  EXPECT_EQ(Hq().BuildHp(), Hp(1, top));
}

TEST_F(EnemyBaseTest, AnUntakenBoxIsStillThereAfterARestart) {
  ASSERT_TRUE(Start());
  DestroyAll();
  ASSERT_TRUE(Restart(true));
  EXPECT_TRUE(Field().btRewardeBox->activeSelf());
  EXPECT_TRUE(Enemy().IsCurrLvBuildOnDestroy()) << "the base lies as it fell";
  Field().ClickGetRewardeBox();
  EXPECT_EQ(Enemy().EnemyHqState(), 1);
  // This restart saves state 1, so the box has to stay away although the buildings still lie in
  // ruins.
  ASSERT_TRUE(Restart(true));
  EXPECT_FALSE(Field().btRewardeBox->activeSelf()) << "a box is taken once";
}

TEST_F(EnemyBaseTest, ARebuildInProgressResumesAfterARestart) {
  ASSERT_TRUE(Start());
  DestroyAll();
  Field().ClickGetRewardeBox();
  Frames(5.1 + 40);
  // Read from the game instead of taken as 40, because the wait's end and the frame steps shift it
  // slightly.
  const float elapsed = Enemy().FixTime();
  ASSERT_TRUE(Restart(true));
  EXPECT_EQ(Enemy().EnemyHqState(), 2);
  EXPECT_NEAR(Enemy().FixTime(), elapsed, 0.1);
  EXPECT_TRUE(Enemy().IsCurrLvBuildOnDestroy());
  // Runs only the remainder: with 40.1 s elapsed that is 50.1 s. A rebuild that had begun again at
  // zero would still be in state 2 afterwards.
  Frames(90 - elapsed + 0.2);
  EXPECT_EQ(Enemy().EnemyHqState(), 0);
  EXPECT_EQ(EnemyBuildMgr::CurrEnemyHqLv(), 2);
}

TEST_F(EnemyBaseTest, ASavedChestTakenStateRestartsTheRebuildFromItsBeginning) {
  // Written before Start, because the scene picks up its state while it loads. The leftover 3 s
  // must be dropped, and the base goes straight to state 2 without waiting five seconds again.
  store->setInt(EnemyBuildMgr::HqStateKey, 1);
  store->setFloat(EnemyBuildMgr::HqFixTimeKey, 3);
  store->save();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Enemy().EnemyHqState(), 2);
  EXPECT_LT(Enemy().FixTime(), 0.1f);
  EXPECT_TRUE(Enemy().fixHqProgress->activeSelf());
}

}  // namespace
}  // namespace battletests
