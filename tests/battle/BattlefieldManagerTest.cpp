// The rally building in the game scene: standby admission within the total and per-rank limits, dispatch,
// fight mode, the tap, and a second load of the game scene.
#include <map>
#include <set>

#include "academy/build/BuildMgr.h"
#include "battle/RallyWindow.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Ui.h"
#include "tests/battle/BattleFixture.h"

namespace battletests {
namespace {

// Drives the rally building inside the loaded game scene and reads back what the game keeps about
// it. Soldiers get in either through a direct AddForces call or by running their behaviour trees,
// and they get out through a dispatch notification. The standby lists, the fighters, the refresh
// callbacks and the fight flag are static, so they outlive a single scene, and tests that change
// them clean up at their end. Start has to succeed before Field is used, and Rally sets the level
// and the unlocked types that the limits are worked out from.
class BattlefieldTest : public BattleFixture {};

TEST_F(BattlefieldTest, TheRallyBuildingIsTheBattlefieldKindAndServesTheBattlePort) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Field().buildId, 10);
  EXPECT_EQ(SoldierServices::Battle(), &Field());
  ASSERT_NE(Field().soldierBattlePos.get(), nullptr);
  EXPECT_EQ(SoldierServices::Battle()->DispatchPoint(), Field().soldierBattlePos->transform().position());
  EXPECT_TRUE(AcademyScene::LastReport().missing.empty());
  EXPECT_TRUE(AcademyScene::LastReport().unread.empty());
  EXPECT_TRUE(BattleScene::LastReport().missing.empty());
  EXPECT_TRUE(BattleScene::LastReport().unread.empty());
}

// One row of the admission table. The test indexes admitted with the positions of arrivals, so
// both vectors must have the same length.
struct Admission {
  // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  int level;  // rally level: 1 holds 6, 3 holds 10
  int types;  // unlocked soldier types
  std::vector<int> arrivals;
  std::vector<bool> admitted;
};

class AdmissionTest : public BattleFixture, public ::testing::WithParamInterface<Admission> {};

TEST_P(AdmissionTest, ASoldierStandsByOrLeaves) {
  const Admission& c = GetParam();
  ASSERT_TRUE(Start());
  Rally(c.level, c.types);
  for (std::size_t i = 0; i < c.arrivals.size(); ++i) {
    auto* s = Soldier(c.arrivals[i]);
    ASSERT_NE(s, nullptr);
    // CanStandBy must be asked before AddForces, because the admission itself uses up a place:
    // with 6 places the sixth soldier is welcome beforehand, but the same question afterwards
    // would meet a full building.
    EXPECT_EQ(Field().CanStandBy(*s), c.admitted[i]) << "arrival " << i << ": the routing asks what admission does";
    Field().AddForces(*s);
    EXPECT_EQ(Field().IsStandingBy(s), c.admitted[i]) << "arrival " << i;
    EXPECT_EQ(s->gameObject()->activeSelf(), !c.admitted[i]) << "a soldier standing by is hidden";
    if (!c.admitted[i]) {
      EXPECT_EQ(s->CurrentTree, SoldierTreeName::Leave);
    }
  }
  // The label and the counter are both held against the table, so a soldier turned away may not
  // show up in either. In the first row five of six arrivals get in, and the label reads 5.
  int admitted = int(std::count(c.admitted.begin(), c.admitted.end(), true));
  EXPECT_EQ(BattlefieldManager::GetForcesCount(), admitted);
  EXPECT_EQ(Field().tSoilderNum->text, std::to_string(admitted));
}

// The share of a rank is the total divided by the unlocked types, rounded up: 10 / 3 gives 4 and 6
// / 1 gives 6. Three ranks with 4 places each would make 12, so the shares alone don't keep the
// total at 10 and both limits have to be checked.
INSTANTIATE_TEST_SUITE_P(
    Limits, AdmissionTest,
    ::testing::Values(
        // 10 shared by 3 types is 4 a rank: the fifth of one rank leaves though the total is below 10.
        Admission{"FifthOfOneRankLeaves", 3, 3, {1, 1, 1, 1, 1, 2}, {true, true, true, true, false, true}},
        // At the total limit any rank leaves, whatever its own count.
        Admission{
            "FullTotalTurnsAwayEveryRank", 1, 1, {1, 1, 1, 1, 1, 1, 2}, {true, true, true, true, true, true, false}},
        // Without an unlocked type the per-rank share is reached at once.
        Admission{"NoUnlockedTypeAdmitsNobody", 3, 0, {1, 2}, {false, false}},
        // A soldier without a fighting rank has no list: it leaves instead of standing nowhere.
        Admission{"UntrainedSoldierLeaves", 3, 3, {0, -1, 3}, {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattlefieldTest, AnUnbuiltRallyBuildingTakesNobody) {
  ASSERT_TRUE(Start());
  Rally(3, 3);
  auto* s = Soldier(1);
  // Shows that level and rank leave room, so the refusal below can only come from the cleared
  // built flag.
  ASSERT_TRUE(Field().CanStandBy(*s));
  DatasManager::GetUserData<BeanChapter>()->SetBuilderHasBuilded(10, false);
  EXPECT_FALSE(Field().CanStandBy(*s));
}

// A soldier of a fighting rank goes from its band's last classroom to the rally building while its rank has room
// there, and past it to the academy's other stops once the rank is full.
TEST_F(BattlefieldTest, AFightingRankGoesFromItsClassroomsToTheRallyBuildingWhileItsRankHasRoom) {
  ASSERT_TRUE(Start());
  Rally(1, 6);  // one place a rank
  // The trees a soldier runs until it stands by or is gone.
  auto route = [&](SoldierControl* s) {
    // A soldier that passes the building by ends up destroyed. The handle then turns false, where
    // the raw pointer would dangle.
    engine::Handle<SoldierControl> h(s);
    // Starting with the current tree keeps trees.back() valid, and it means that two entries prove
    // at least one change of tree.
    std::vector<SoldierTreeName> trees{s->CurrentTree};
    // The tree is recorded before the standby check, so the Battlefield tree is in the list when
    // the wait ends. Running out of time isn't reported here; it shows in the expectations on the
    // returned list.
    runtime->runUntil(900, [&] {
      if (!h) return true;
      if (h->CurrentTree != trees.back()) trees.push_back(h->CurrentTree);
      return Field().IsStandingBy(h.get());
    });
    return trees;
  };
  const auto first = route(Soldier(1));
  EXPECT_EQ(first.back(), SoldierTreeName::Battlefield);
  EXPECT_EQ(BattlefieldManager::GetForcesCount(), 1);
  // Has to stop the test here, since with a single entry the unsigned size() - 2 below would wrap
  // around and index far outside the vector.
  ASSERT_GE(first.size(), 2u);
  EXPECT_NE(first[first.size() - 2], SoldierTreeName::S1Room3) << "a further classroom of the band comes first";

  // Every rank's place taken: the next soldier passes the rally building by.
  for (int rank = 1; rank <= 6; ++rank)
    if (BattlefieldManager::GetRankForcesCount(SoldierRank(rank)) == 0) Field().AddForces(*Soldier(rank));
  // The first soldier already holds the place of rank 1, so the loop added only ranks 2 to 6: 1 +
  // 5 = 6, which is also the total at level 1.
  ASSERT_EQ(BattlefieldManager::GetForcesCount(), 6);
  const auto second = route(Soldier(1));
  EXPECT_EQ(std::count(second.begin(), second.end(), SoldierTreeName::Battlefield), 0);
  EXPECT_GE(second.size(), 2u) << "it went on to another stop";
  EXPECT_EQ(BattlefieldManager::GetForcesCount(), 6);
}

TEST_F(BattlefieldTest, ASoldierOnTheBattlefieldTreeWalksToTheRallyBuildingAndStandsBy) {
  ASSERT_TRUE(Start());
  Rally(3, 3);
  auto* s = Soldier(2);
  // Starts the soldier away from the building, so that it has to walk before it can stand by.
  s->transform().setPosition(Field().transform().position() + engine::Vec3{6, -3, 0});
  s->SetTreeEnable(SoldierTreeName::Battlefield);
  ASSERT_TRUE(runtime->runUntil(60, [&] { return Field().IsStandingBy(s); }));
  EXPECT_EQ(BattlefieldManager::GetRankForcesCount(SoldierRank::Rank2), 1);
  Frames(5);
  EXPECT_TRUE(Field().IsStandingBy(s)) << "it waits there until dispatched";
  EXPECT_EQ(s->CurrentTree, SoldierTreeName::Battlefield);
}

TEST_F(BattlefieldTest, DispatchSendsTheFirstStandbySoldierOfTheRankIntoTheFight) {
  ASSERT_TRUE(Start());
  Rally(3, 3);
  auto* first = Soldier(1);
  auto* second = Soldier(1);
  Field().AddForces(*first);
  Field().AddForces(*second);
  int refreshed = 0;
  // The callback list is static while the counter is a local captured by reference, so the list is
  // cleared before the test returns; a later refresh would otherwise write to a dead variable.
  BattlefieldManager::RefreshSoldierItem.push_back([&] { ++refreshed; });
  // With hit points down to 1, the full value expected after the dispatch proves that going into
  // the fight heals the soldier.
  first->SetPlayerHp(1);

  // The argument is the rank to dispatch. Nobody of rank 2 stands by, so neither the lists nor the
  // callbacks may react.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::SoliderToFight, 2);  // an empty rank
  EXPECT_EQ(BattlefieldManager::GetForcesCount(), 2);
  EXPECT_EQ(refreshed, 0);

  ChangeNotify::OnDataModifyHandle(ChangeNotifys::SoliderToFight, 1);
  // Soldiers of a rank leave in the order they arrived, so the second one keeps its place and the
  // label drops from 2 to 1.
  EXPECT_FALSE(Field().IsStandingBy(first));
  EXPECT_TRUE(Field().IsStandingBy(second));
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->gameObject()->name(), "FightSoldier1");
  EXPECT_EQ(first->CurrentTree, SoldierTreeName::Fight);
  EXPECT_EQ(first->transform().position(), Field().soldierBattlePos->transform().position());
  EXPECT_EQ(first->hp, first->GetPlayerHpMax());
  ASSERT_EQ(BattlefieldManager::soldiers.size(), 1u);
  EXPECT_EQ(BattlefieldManager::soldiers[0].get(), first);
  EXPECT_EQ(Field().tSoilderNum->text, "1");
  EXPECT_EQ(refreshed, 1);
  BattlefieldManager::RefreshSoldierItem.clear();
}

TEST_F(BattlefieldTest, DuringATutorialStepADispatchOnlyRefreshesAndLowRanksShowTwo) {
  ASSERT_TRUE(Start());
  Rally(3, 3);
  auto* s = Soldier(1);
  Field().AddForces(*s);
  int refreshed = 0;
  BattlefieldManager::RefreshSoldierItem.push_back([&] { ++refreshed; });
  guide.running = true;
  // During the step ranks 1 and 2 report 2 whatever their lists hold, here one soldier and none.
  // Rank 3 still reports its real count.
  EXPECT_EQ(BattlefieldManager::GetForcesCountForRank(1), 2);
  EXPECT_EQ(BattlefieldManager::GetForcesCountForRank(2), 2);
  EXPECT_EQ(BattlefieldManager::GetForcesCountForRank(3), 0);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::SoliderToFight, 1);
  EXPECT_TRUE(Field().IsStandingBy(s));
  EXPECT_EQ(refreshed, 1);
  guide.running = false;
  // With the step over the real count is back, and it is still 1 because the dispatch released
  // nobody.
  EXPECT_EQ(BattlefieldManager::GetForcesCountForRank(1), 1);
  BattlefieldManager::RefreshSoldierItem.clear();
}

TEST_F(BattlefieldTest, EnteringAndLeavingTheBattlefieldSwapsTheCameraLimitsAndTheFlag) {
  ASSERT_TRUE(Start());
  auto* camera = BuildMgr::Instance->mtCamera.get();
  // Copied before entering, because entering overwrites the camera's limits and leaving has to
  // bring back exactly these values.
  const auto campusMin = camera->boundaryMin, campusMax = camera->boundaryMax;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::EnterBattleField);
  EXPECT_TRUE(BuildMgr::IsFighting);
  EXPECT_EQ(camera->boundaryMin, Field().boundaryMin);
  EXPECT_EQ(camera->boundaryMax, Field().boundaryMax);
  // If both areas had the same lower limit, the comparisons around this one would pass without any
  // swap.
  EXPECT_NE(Field().boundaryMin, campusMin);

  // Called while the flag is set, this must return without a guide click or a sound. The same call
  // after leaving does the full entry: flag, one click, locked button and full progress.
  Field().Fighting();  // already in fight mode
  EXPECT_EQ(guide.count("Click"), 0);
  EXPECT_EQ(sounds.count("soldier_mass"), 0);

  ChangeNotify::OnDataModifyHandle(ChangeNotifys::ExitBattleField);
  EXPECT_FALSE(BuildMgr::IsFighting);
  EXPECT_EQ(camera->boundaryMin, campusMin);
  EXPECT_EQ(camera->boundaryMax, campusMax);
  EXPECT_TRUE(Field().btAssault->interactable);

  Field().Fighting();
  EXPECT_TRUE(BuildMgr::IsFighting);
  EXPECT_EQ(guide.count("Click"), 1);
  EXPECT_FALSE(Field().btAssault->interactable);
  EXPECT_EQ(Field().cdFightProgress->fillAmount(), 1);
  // The fight flag is static and would otherwise still be set for the next test.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::ExitBattleField);
}

TEST_F(BattlefieldTest, ATapOnTheBuiltRallyBuildingOpensTheRallyWindow) {
  ASSERT_TRUE(Start());
  Field().onTap();
  Frames(0.5);
  ASSERT_TRUE(RallyWindow::Instance);
  EXPECT_TRUE(RallyWindow::Instance->IsWindowShowed);
  EXPECT_EQ(RallyWindow::Instance->BuildGroup, 10);
  EXPECT_EQ(sounds.count("clickbtn"), 1);
}

TEST_F(BattlefieldTest, ASecondLoadOfTheGameSceneKeepsOneSetOfEmptyStandbyLists) {
  ASSERT_TRUE(Start());
  Rally(3, 3);
  Field().AddForces(*Soldier(1));
  Field().AddForces(*Soldier(2));
  ASSERT_EQ(BattlefieldManager::GetForcesCount(), 2);
  // The handle tells when the old manager is gone. Waiting for Instance alone could end at once on
  // the manager of the scene being unloaded.
  engine::Handle<BattlefieldManager> first(&Field());
  engine::Scenes::load("Game_0");
  ASSERT_TRUE(runtime->runUntil(20, [&] { return !first && BattlefieldManager::Instance && BuildMgr::Instance; }));
  std::set<std::string> keys;
  // The dictionary is static and survives the load, so the new scene has to empty the six lists
  // and may not add keys of its own.
  for (auto& [key, list] : BattlefieldManager::SoldierDictionary) {
    keys.insert(key);
    EXPECT_TRUE(list.empty()) << "rank " << key << " keeps soldiers of the scene that was unloaded";
  }
  EXPECT_EQ(keys, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(BattlefieldManager::GetForcesCount(), 0);
}

}  // namespace
}  // namespace battletests
