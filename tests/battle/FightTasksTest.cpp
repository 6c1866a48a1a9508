// The fight tasks on the battlefield of the game scene: one small tree of their own on a dispatched soldier, a
// monster of the enemy's template or the boss, with the scene's damage rule, sight lists and buildings.
#include <cmath>
#include <string>

#include "academy/soldiers/PlayerBase.h"
#include "battle/EnemyActors.h"
#include "battle/EnemyBuildMgr.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataMonster.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "tests/battle/BattleFixture.h"

namespace battletests {
namespace {

using engine::TaskStatus;
using ObjectRef = engine::Handle<engine::GameObject>;

// Each test starts the game scene, places a soldier or an enemy, switches off the trees it came
// with and lets one small JSON tree drive it for a set time. The answer is then read from the
// task's last status, the tree's object variables, or the hit points and positions of the actors.
// Actors come from the real managers, whose lists of fighters and enemies are shared statics, so a
// test finds its actor there after creating it. Stopping the trees must come before the test's own
// tree is added, because the stop disables every tree found on the object.
class FightTasksTest : public BattleFixture {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use the field and the
    // enemy base without checking them.
    ASSERT_TRUE(Start());
    Rally(3, 6);
  }

  // Positions are offsets from the dispatch point, in the open field before the enemy base.
  engine::Vec3 At(engine::Vec3 offset) { return Field().DispatchPoint() + offset; }

  // A soldier of `rank` sent into the fight, standing at `at`.
  SoldierControl* Fighter(int rank, engine::Vec3 at) {
    // The soldier joins the standby forces first and is then sent by rank. The fighter is picked
    // up below as the last entry of the shared list, so it has to be read right after the call
    // that sends it.
    Field().AddForces(*Soldier(rank));
    Field().ToFight(rank);
    auto* s = static_cast<SoldierControl*>(BattlefieldManager::soldiers.back().get());
    StopTrees(*s->gameObject());  // the test's tree runs alone
    Warp(*s, at);
    return s;
  }
  PlayerBase* Monster(engine::Vec3 at) {
    auto* m = Enemy().CreateMonster();
    // With its own trees off, the monster neither walks nor strikes by itself, so a change in its
    // position or hit points comes from the test.
    StopTrees(*m->gameObject());
    Warp(*m, at);
    return m;
  }
  static void StopTrees(engine::GameObject& obj) {
    for (auto* bt : obj.getComponents<engine::BehaviorTree>()) bt->disable();
  }
  void Warp(PlayerBase& p, engine::Vec3 offset) {
    const auto at = At(offset);
    // The navigation agent is moved along with the transform so that both agree on the place; the
    // agent takes the planar part, the transform the full vector. An actor without an agent just
    // gets its transform set.
    if (auto* agent = p.NavAgent()) agent->warp(at.xy());
    p.transform().setPosition(at);
  }
  // The reverse of At: passing this offset to At or Warp gives back the building's own position.
  engine::Vec3 HqAt() { return Hq().transform().position() - Field().DispatchPoint(); }
  // The first building of the active set is taken as the headquarters; the test of the fallen base
  // relies on this when it starts its loop at index 1.
  EnemyBuildControl& Hq() { return *Enemy().ActiveSet()->builds.front(); }

  // A tree of one root node on `owner` with an object variable "a" and "b", run for one frame.
  engine::BehaviorTree* Run(engine::GameObject& owner, const std::string& root, ObjectRef a = {}, ObjectRef b = {},
                            double seconds = 0.05) {
    // The counter lives as long as the test program and is shared by every fixture derived from
    // this one, so no two loaded trees get the same name: TestFight1, TestFight2 and so on.
    static int serial = 0;
    const std::string name = "TestFight" + std::to_string(++serial);
    // Both variables are declared in every tree, even one that uses neither, so the two
    // assignments below find them. The root's text is pasted in as it stands and must be valid
    // JSON.
    engine::Trees::loadText(R"({"name":")" + name + R"(","variables":{"a":{"type":"object"},"b":{"type":"object"}},
      "root":)" + root + "}",
                            name);
    auto* bt = owner.addComponent<engine::BehaviorTree>(name);
    // The handles are written after the tree is enabled and before the frames run, so the tasks
    // ticked in those frames already read them.
    bt->enable();
    *bt->variable<ObjectRef>("a") = a;
    *bt->variable<ObjectRef>("b") = b;
    Frames(seconds);
    return bt;
  }
  template <class T = engine::Task>
  static TaskStatus Status(engine::BehaviorTree& bt, int id = 0) {
    // Id 0 is the root. Where a Repeater wraps a task to have it judged again on later frames, the
    // tests look up the wrapped task as id 1.
    return bt.findTask(id)->lastStatus();
  }

  // Expected losses come from the game's own damage rule, so the tests check which group, level
  // and kind an attack uses and not the table's figures. The soldiers' attacks pass true for
  // `person`; the thrower's stone passes false.
  static double Hit(int attGroup, int attLv, int defGroup, int defLv, bool person) {
    return DatasManager::Instance->Damage(attGroup, attLv, defGroup, defLv, person);
  }
};

// ---- Attack: one hit routine per attack ----

TEST_F(FightTasksTest, ASecondAttackBeforeTheCheckHitsOnlyTheNewTargetOncePerHitFrame) {
  auto* s = Fighter(1, {0, 0, 0});
  auto* oldTarget = Monster({0.3f, 0, 0});
  auto* newTarget = Monster({-0.3f, 0, 0});
  const float full = newTarget->hp;
  // Both attacks start in the first frame; the rank's attack animations carry one hit frame each within 0.5 s.
  Run(*s->gameObject(), R"({"task":"Sequence","children":[
      {"task":"Attack","fields":{"starget":{"var":"a"}}},{"task":"Attack","fields":{"starget":{"var":"b"}}}]})",
      ObjectRef(oldTarget->gameObject()), ObjectRef(newTarget->gameObject()), 0.6);
  EXPECT_EQ(oldTarget->hp, full) << "the replaced target takes no hit";
  EXPECT_FLOAT_EQ(newTarget->hp, full - float(Hit(1, s->GetLv(), 3, 1, true))) << "one hit, not two";
  // The second attack takes the place of the first routine instead of being added beside it; two
  // live routines would strike twice in one hit frame.
  EXPECT_EQ(s->PlayerActionHandle.size(), 1u);
}

TEST_F(FightTasksTest, AMeleeHitOnTheHeadquartersTakesItsBuildingDamage) {
  // The soldier stands on the building's own position, so distance plays no part in whether the
  // blow counts.
  auto* s = Fighter(1, HqAt());
  const float full = Hq().BuildHp();
  Run(*s->gameObject(), R"({"task":"Attack","fields":{"starget":{"var":"a"}}})", ObjectRef(Hq().gameObject()), {}, 0.6);
  EXPECT_FLOAT_EQ(Hq().BuildHp(), full - float(Hit(1, s->GetLv(), 1, 1, true)));
}

TEST_F(FightTasksTest, AnArcherShootsAndItsArrowHitsOnArrival) {
  // Three units lie within an archer's reach of 4.5. The root has no Repeater, so the attack
  // starts once, and the two seconds cover both the shot and the arrow's flight.
  auto* s = Fighter(3, {0, 0, 0});
  auto* m = Monster({3, 0, 0});
  const float full = m->hp;
  Run(*s->gameObject(), R"({"task":"Attack","fields":{"IsLongAtt":true,"starget":{"var":"a"}}})",
      ObjectRef(m->gameObject()), {}, 2.0);
  EXPECT_TRUE(s->PlayerActionHandle.empty()) << "a shot leaves no melee routine";
  EXPECT_FLOAT_EQ(m->hp, full - float(Hit(3, s->GetLv(), 3, 1, true)));
}

// ---- The sight test ----

TEST_F(FightTasksTest, SightFindsATaggedObjectInRangeAndNothingOnceNoneCarriesTheTag) {
  auto* s = Fighter(1, {0, 0, 0});
  auto* m = Monster({3, 0, 0});
  // The Repeater makes the task look again on later frames, which the second half of the test
  // needs once the tags are gone.
  auto* bt = Run(*s->gameObject(), R"({"task":"Repeater","children":[
      {"task":"MyCanSeeObject","fields":{"SharedTargetTag":"Enemy","viewDistance":5,"returnedObject":{"var":"a"}}}]})");
  auto* sight = bt->findTask(1);
  EXPECT_EQ(sight->lastStatus(), TaskStatus::Success);
  EXPECT_EQ(bt->variable<ObjectRef>("a")->get(), m->gameObject());
  // The boss stands far off; the last monster falls (untagged): nothing carries the tag within sight or at all.
  for (auto& h : EnemyBuildMgr::enemys) h->gameObject()->setTag("Untagged");
  Frames(0.05);
  EXPECT_EQ(sight->lastStatus(), TaskStatus::Failure) << "the object seen before is no answer";
  // A failed look also empties the variable, so a task that reads it afterwards does not go on
  // acting on a target no longer seen.
  EXPECT_EQ(bt->variable<ObjectRef>("a")->get(), nullptr);
}

TEST_F(FightTasksTest, SightStopsAtItsDistance) {
  auto* s = Fighter(1, {0, 0, 0});
  // Half a unit beyond the viewDistance of 5, so the look has to fail although the object carries
  // the right tag.
  Monster({5.5f, 0, 0});
  auto* bt =
      Run(*s->gameObject(), R"({"task":"MyCanSeeObject","fields":{"SharedTargetTag":"Enemy","viewDistance":5}})");
  EXPECT_EQ(Status(*bt), TaskStatus::Failure);
}

// ---- Range, rank and the target's fall ----

struct RangeCase {
  int rank;
  float distance;
  // Success means the target is out of reach and Failure that it can be hit, so the expected
  // values read the opposite way to an "in range" test.
  TaskStatus outOfRange;
};

class RangeTest : public FightTasksTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeTest, ArchersReachFourAndAHalfTheOthersHalfAUnit) {
  const auto& c = GetParam();
  auto* s = Fighter(c.rank, {0, 0, 0});
  auto* m = Monster({c.distance, 0, 0});
  auto* bt =
      Run(*s->gameObject(), R"({"task":"HasOutRange","fields":{"target":{"var":"a"}}})", ObjectRef(m->gameObject()));
  EXPECT_EQ(Status(*bt), c.outOfRange);
}

INSTANTIATE_TEST_SUITE_P(Ranks, RangeTest,
                         ::testing::Values(RangeCase{1, 0.4f, TaskStatus::Failure},
                                           RangeCase{1, 0.6f, TaskStatus::Success},
                                           RangeCase{3, 4.4f, TaskStatus::Failure},
                                           RangeCase{4, 4.6f, TaskStatus::Success},
                                           RangeCase{2, 2.0f, TaskStatus::Success}));

TEST_F(FightTasksTest, NoTargetIsOutOfRange) {
  auto* s = Fighter(1, {0, 0, 0});
  // Variable "a" stays an empty handle here, and the task has to answer without a position to
  // measure.
  auto* bt = Run(*s->gameObject(), R"({"task":"HasOutRange","fields":{"target":{"var":"a"}}})");
  EXPECT_EQ(Status(*bt), TaskStatus::Success);
}

struct RankCase {
  int rank;
  float distance;
  TaskStatus answer;
};

class SelectRankTest : public FightTasksTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(SelectRankTest, RankThreeAlsoNeedsToStandFartherThanTheDistance) {
  const auto& c = GetParam();
  auto* s = Fighter(c.rank, {0, 0, 0});
  auto* m = Monster({c.distance, 0, 0});
  auto* bt =
      Run(*s->gameObject(), R"({"task":"IsSelectRank","fields":{"Ranks":[3,4],"Target":{"var":"a"},"Distances":2}})",
          ObjectRef(m->gameObject()));
  EXPECT_EQ(Status(*bt), c.answer);
}

// With ranks 3 and 4 listed and a distance of 2, rank 4 passes even at 1 unit. Rank 3 passes at 3
// but fails at exactly 2, because the comparison is strict. Rank 1 is not listed and fails at any
// distance.
INSTANTIATE_TEST_SUITE_P(Ranks, SelectRankTest,
                         ::testing::Values(RankCase{4, 1, TaskStatus::Success}, RankCase{3, 3, TaskStatus::Success},
                                           RankCase{3, 2, TaskStatus::Failure}, RankCase{1, 3, TaskStatus::Failure}));

TEST_F(FightTasksTest, TheTargetsFallIsJudgedByItsKindAndAnUnknownKindKeepsTheLastAnswer) {
  auto* s = Fighter(1, {0, 0, 0});
  auto* m = Monster({3, 0, 0});
  auto* bt = Run(*s->gameObject(), R"({"task":"Repeater","children":[
      {"task":"IsTargetDead","fields":{"starget":{"var":"a"}}}]})",
                 ObjectRef(m->gameObject()));
  auto* check = bt->findTask(1);
  EXPECT_EQ(check->lastStatus(), TaskStatus::Failure) << "a monster standing";
  m->SetPlayerHp(0);
  Frames(0.05);
  EXPECT_EQ(check->lastStatus(), TaskStatus::Success) << "a monster at 0 hit points";
  EXPECT_EQ(bt->variable<ObjectRef>("a")->get(), nullptr) << "the fallen target is let go";

  // A building standing, then an object of another kind: the answer of the run before stands.
  *bt->variable<ObjectRef>("a") = ObjectRef(Hq().gameObject());
  Frames(0.05);
  // The answer turns back from Success to Failure, so an earlier fall does not stick to the next
  // target. It is also the answer the unknown object must repeat below.
  EXPECT_EQ(check->lastStatus(), TaskStatus::Failure);
  auto* odd = engine::GameObject::create("odd");
  // The tag marks a kind the task has no rule for, so it has nothing to judge and leaves its last
  // result in place.
  odd->setTag("Respawn");
  *bt->variable<ObjectRef>("a") = ObjectRef(odd);
  Frames(0.05);
  EXPECT_EQ(check->lastStatus(), TaskStatus::Failure);
}

TEST_F(FightTasksTest, TheBaseHasFallenOnlyWithEveryBuildingOfTheStandingSet) {
  auto* s = Fighter(1, {0, 0, 0});
  auto* bt = Run(*s->gameObject(), R"({"task":"Repeater","children":[{"task":"IsCurrBuildOnDestroy"}]})");
  auto* check = bt->findTask(1);
  EXPECT_EQ(check->lastStatus(), TaskStatus::Failure);
  auto& builds = Enemy().ActiveSet()->builds;
  // Starts at 1 to leave the headquarters standing: every other building down is still not a
  // fallen base.
  for (std::size_t i = 1; i < builds.size(); ++i) builds[i]->InitSetBuildDestroy();
  Frames(0.05);
  EXPECT_EQ(check->lastStatus(), TaskStatus::Failure) << "the headquarters stands";
  Hq().InitSetBuildDestroy();
  Frames(0.05);
  EXPECT_EQ(check->lastStatus(), TaskStatus::Success);
}

// ---- Seeking and wandering ----

TEST_F(FightTasksTest, SeekFollowsAMovingTargetUntilItArrives) {
  auto* s = Fighter(1, {0, 0, 0});
  auto* m = Monster({4, 0, 0});
  auto* bt = Run(*s->gameObject(), R"({"task":"MySeek","fields":{"target":{"var":"a"},"isRun":true}})",
                 ObjectRef(m->gameObject()));
  // A task that has not finished yet still reports Inactive as its last status; Success appears
  // once the soldier arrives.
  EXPECT_EQ(Status(*bt), TaskStatus::Inactive) << "still walking";
  // The target jumps while the soldier is under way. A walk that kept its first goal would end at
  // (4, 0), about 5.7 units from (0, 4), far outside the 0.05 allowed below.
  Warp(*m, {0, 4, 0});
  Frames(10);
  EXPECT_EQ(Status(*bt), TaskStatus::Success);
  EXPECT_LT(engine::Vec3::distance(s->transform().position(), At({0, 4, 0})), 0.05f);
}

TEST_F(FightTasksTest, WanderWalksAroundAWanderPointOfTheBattlefield) {
  auto* m = Monster({0, 0, 0});
  const auto origin = Enemy().wanderPos.front()->transform().position();
  // Warp expects an offset from the dispatch point, so the wander point's world position is
  // converted first.
  Warp(*m, origin - Field().DispatchPoint());
  auto* bt = Run(*m->gameObject(), R"({"task":"MyWander","fields":{"originPos":{"var":"a"},
      "minWanderDistance":1,"maxWanderDistance":2,"targetRetries":5}})",
                 ObjectRef(Enemy().wanderPos.front().get()), {}, 0.05);
  ASSERT_TRUE(bt->isRunning());
  double farthest = 0;
  bool moved = false;
  // Samples the distance every 0.1 s for ten seconds. `moved` stays true once the monster has been
  // more than 0.5 away, even if it comes back, and `farthest` keeps the largest distance; its
  // bound of 4 leaves room above the maxWanderDistance of 2.
  for (int i = 0; i < 100; ++i) {
    Frames(0.1);
    const auto d = engine::Vec3::distance(m->transform().position(), origin);
    farthest = std::max<double>(farthest, d);
    moved = moved || d > 0.5;
  }
  EXPECT_TRUE(moved);
  EXPECT_LT(farthest, 4.0) << "within the wander radius of its point";
}

// ---- The stone thrower ----

TEST_F(FightTasksTest, AThrowersStoneFollowsItsTargetAndHitsWithTheHeadquartersLevel) {
  auto& tower = *Enemy().ActiveSet()->builds.back();
  auto* thrower = tower.buildIntact->find("thrower")->getComponent<EnemyLongControl>();
  ASSERT_NE(thrower, nullptr);
  // This thrower alone: the boss and the other throwers stand still.
  for (auto& h : EnemyBuildMgr::enemys) StopTrees(*h->gameObject());
  for (auto& b : Enemy().ActiveSet()->builds)
    if (auto* other = b->buildIntact->find("thrower"); other && b.get() != &tower) StopTrees(*other);
  const auto towerAt = tower.transform().position() - Field().DispatchPoint();
  auto* s = Fighter(1, towerAt + engine::Vec3{2, 0, 0});
  const float full = s->hp;
  // The stone counts as group 2 at the headquarters' level, not at a level of the tower.
  const float stone = float(DatasManager::Instance->Damage(2, EnemyBuildMgr::CurrEnemyHqLv(), 1, s->GetLv(), false));
  // A stone worth nothing would let the checks below pass without any hit.
  ASSERT_GT(stone, 0);
  Frames(1.5);  // the thrower's next look finds the soldier, and the throw frame passes: a stone is in the air
  EXPECT_EQ(s->hp, full);
  EXPECT_EQ(thrower->GetSkeleton()->transform().localScale().x, -1) << "facing the target on its right";
  // Four units to the left and one up from where the stone was aimed, so it can hit only by
  // following its target.
  Warp(*s, towerAt + engine::Vec3{-2, 1, 0});
  Frames(2.0);  // before the next throw's stone lands
  EXPECT_FLOAT_EQ(s->hp, full - stone) << "the stone lands on the moved target";
  tower.InitSetBuildDestroy();
  // Longer than the 3.5 s in which the first stone was thrown and landed, so a thrower still at
  // work would show in the hit points.
  Frames(6.0);
  EXPECT_FLOAT_EQ(s->hp, full - stone) << "a fallen tower's thrower throws no more";
}

// ---- The boss ----

TEST_F(FightTasksTest, TheBossStandsWithWaveHitPointsAndFallsThroughItsOwnTree) {
  Frames(0.1);
  EnemyControl* boss = nullptr;
  for (auto& h : EnemyBuildMgr::enemys)
    if (auto* e = dynamic_cast<EnemyControl*>(h.get())) boss = e;
  ASSERT_NE(boss, nullptr) << "a boss by the standing headquarters";
  // The table's value is cut to a whole number before the comparison, as the boss's hit points
  // are.
  const float hp = float(std::trunc(DatasManager::GetUserData<DataMonster>()->MonsterHp(3, 1)));
  EXPECT_EQ(boss->HpMax, hp);
  EXPECT_EQ(boss->currentTree, SoldierTreeName::Fight);
  EXPECT_TRUE(boss->hpBack->activeSelf());
  boss->SetPlayerBeHit("", 1, 1, {});
  EXPECT_LT(boss->hp, hp);
  while (!boss->IsDead()) boss->SetPlayerBeHit("", 4, 10, {});
  // The tag goes within the killing hit itself, before another frame runs, so sight tasks that
  // search by tag stop finding the boss at once.
  EXPECT_EQ(boss->gameObject()->tag(), "Untagged");
  EXPECT_TRUE(engine::BehaviorTree::find(*boss->gameObject(), "EnemyDead")->isEnabled());
  EXPECT_FALSE(boss->hpBack->activeSelf());
  Frames(2);
  // Only addresses are compared here. The boss may already be destroyed, so its pointer must not
  // be followed after these frames.
  for (auto& h : EnemyBuildMgr::enemys) EXPECT_NE(h.get(), boss) << "gone from the enemy's list";
}

TEST_F(FightTasksTest, AnEnemyActorOfThePlayersSideHidesItsBarUntilItsFight) {
  auto* obj = engine::instantiate(*Enemy().preBoss, Enemy().gameObject());
  auto* e = obj->getComponent<EnemyControl>();
  // The side is set before the object is activated, so the code that decides on the bar at start
  // already sees it.
  e->playerType = PlayerType::Player;
  obj->setActive(true);
  Frames(0.1);
  EXPECT_FALSE(e->hpBack->activeSelf());
  e->SetTreeEnable(SoldierTreeName::Fight);
  EXPECT_TRUE(e->hpBack->activeSelf());
}

// ---- Navigation, shake, flash ----

TEST_F(FightTasksTest, NavDataSetsTheStopAndTheFightOrTheAcademySpeed) {
  auto* s = Fighter(1, {0, 0, 0});
  Run(*s->gameObject(), R"({"task":"SetAgentNavData","fields":{"maxSpeed":5,"stoppingDistance":0.7}})");
  EXPECT_EQ(s->NavAgent()->maxSpeed, 5);
  EXPECT_FLOAT_EQ(s->NavAgent()->stoppingDistance, 0.7f);
  // With isOutFight set, the speed of 5 is ignored and the soldier manager's speed is used
  // instead.
  Run(*s->gameObject(), R"({"task":"SetAgentNavData","fields":{"maxSpeed":5,"isOutFight":true}})");
  EXPECT_FLOAT_EQ(s->NavAgent()->maxSpeed, SoldierManager::Instance->GetSoliderSpeed());
  // The agent still carries the speed from the run before, which is why that is the value expected
  // again.
  Run(*s->gameObject(), R"({"task":"SetAgentNavData","fields":{"maxSpeed":0}})");
  EXPECT_FLOAT_EQ(s->NavAgent()->maxSpeed, SoldierManager::Instance->GetSoliderSpeed()) << "0 leaves the speed";
}

TEST_F(FightTasksTest, AShakeEndsWhereItBegan) {
  auto* s = Fighter(1, {2, 1, 0});
  // The first look comes at 0.1 s, halfway through the shake; 0.3 s more takes it well past its
  // end at 0.2 s.
  Run(*s->gameObject(), R"({"task":"SetPlayerDoShank","fields":{"Duration":0.2,"Strength":1}})", {}, {}, 0.1);
  EXPECT_GT(engine::Vec3::distance(s->transform().position(), At({2, 1, 0})), 0.0f) << "shaking";
  Frames(0.3);
  // The soldier has to return to its starting place, or repeated shakes would slowly carry it
  // away.
  EXPECT_LT(engine::Vec3::distance(s->transform().position(), At({2, 1, 0})), 1e-4f);
}

}  // namespace
}  // namespace battletests
