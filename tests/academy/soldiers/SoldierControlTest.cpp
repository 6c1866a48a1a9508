/*
 * Drives one soldier through its public calls and reads back its trees, saved record, hp bar and
 * place on the soldier list. Soldiers usually come from the manager through Recruit, which steps a
 * frame so that they have started before a test touches them. Two sets of values are in play:
 * sBean holds what was saved or loaded, while the live step and Timer change as trees run, and
 * GetSoldierSaveState builds the record to be saved. SoldierManager::SoldierList is shared static
 * state that recruits join and DestroySelf leaves.
 */
#include "academy/soldiers/SoldierControl.h"

#include <algorithm>

#include "academy/rooms/QueueForDoPath.h"
#include "engine/kernel/Log.h"
#include "engine/values/Culture.h"
#include "engine/values/Json.h"
#include "tests/academy/SoldierFixture.h"

namespace {

using namespace soldiertests;

class SoldierControlTest : public SoldierFixture {
 protected:
  // A started soldier made by the manager from the template.
  SoldierControl* Recruit(SoldierRank rank = SoldierRank::Normal) {
    // The manager is made on the first call and shared by later ones. A test that needs another
    // template sets mgr itself before calling this, and that manager is then kept.
    if (!mgr) {
      mgr = MakeManager();
      Step();
    }
    auto* s = mgr->CreateSoldier(engine::Vec3{1, 2, 0}, rank, false, false);
    Step();
    return s;
  }
  SoldierManager* mgr = nullptr;
};

TEST_F(SoldierControlTest, TheRankShowsAsItsSkin) {
  // Skin numbers run one above the rank's own name, as lv_0 belongs to Normal: Rank0 wears lv_1
  // and Rank6 wears lv_7. The value 7 lies past Rank6 and falls back to lv_0, yet the rank itself
  // is stored unchanged.
  const std::pair<SoldierRank, const char*> cases[] = {
      {SoldierRank::Normal, "lv_0"}, {SoldierRank::Rank0, "lv_1"}, {SoldierRank::Rank3, "lv_4"},
      {SoldierRank::Rank6, "lv_7"},  {SoldierRank(7), "lv_0"},
  };
  auto* s = Recruit();
  for (auto [rank, skin] : cases) {
    s->SetPlayerRank(rank);
    EXPECT_EQ(s->GetSkeleton()->skin(), skin) << int(rank);
    EXPECT_EQ(s->rank, rank);
  }
}

TEST_F(SoldierControlTest, EnablingATreeRunsThatTreeAloneAndFightShowsTheBar) {
  auto* s = Recruit();
  EXPECT_EQ(RunningTrees(s), std::vector<std::string>{"CheckIn"});
  EXPECT_FALSE(s->hpBack->activeSelf()) << "hidden outside a fight once started";
  s->SetTreeEnable(SoldierTreeName::DiningRoom);
  EXPECT_EQ(RunningTrees(s), std::vector<std::string>{"DiningRoom"});
  EXPECT_EQ(s->CurrentTree, SoldierTreeName::DiningRoom);
  s->SetTreeEnable(SoldierTreeName::Fight);
  EXPECT_EQ(RunningTrees(s), std::vector<std::string>{"Fight"});
  EXPECT_TRUE(s->hpBack->activeSelf());
}

TEST_F(SoldierControlTest, ATreeTheSoldierDoesNotCarryIsALoggedErrorAndNoTreeRuns) {
  mgr = MakeManager();
  mgr->preSoldier = MakeTemplate(/*allTrees=*/false);
  Step();
  auto* s = Recruit();
  engine::Log::Capture capture;
  s->SetTreeEnable(SoldierTreeName::Leave);
  Step(3);
  EXPECT_TRUE(RunningTrees(s).empty());
  EXPECT_TRUE(capture.contains("carries no tree \"Leave\""));
  // A tree component whose asset is missing is the engine's error, equally without a crash.
  engine::Trees::clear();
  auto* lone = engine::GameObject::create("lone");
  lone->addComponent<engine::BehaviorTree>("S1Room2");
  auto* t = lone->addComponent<SoldierControl>();
  t->SetTreeEnable(SoldierTreeName::S1Room2);
  Step();
  EXPECT_TRUE(capture.contains("no tree named \"S1Room2\""));
}

TEST_F(SoldierControlTest, ASwitchToLeaveClearsTheRecordButKeepsTheBedMembers) {
  auto* s = Recruit();
  // The step lives in two places: here in the record, and as the live value set by SetTreeStep
  // below. A leftover in the record would mark early steps of Leave as done, and a leftover live
  // step would be saved under the wrong tree.
  s->sBean.treeStep = 4;
  s->sBean.trainState = 1;
  s->sBean.roomFacilityId = 2;
  s->sBean.bedFacilityId = 3;
  s->sBean.dormBuildId = 12;
  s->Timer = 5;
  s->SetTreeStep(4);
  s->SwitchTree(SoldierTreeName::Leave);
  EXPECT_EQ(RunningTrees(s), std::vector<std::string>{"Leave"}) << "no bed held: the plain Leave";
  EXPECT_EQ(s->Timer, 0);
  EXPECT_EQ(s->sBean.treeStep, 0);
  EXPECT_EQ(s->sBean.trainState, -1);
  EXPECT_EQ(s->sBean.roomFacilityId, -1);
  EXPECT_EQ(s->sBean.bedFacilityId, 3);
  EXPECT_EQ(s->sBean.dormBuildId, 12);
  EXPECT_EQ(s->GetSoldierSaveState()->treeStep, 0) << "the old tree's step does not leak into the new tree";
}

TEST_F(SoldierControlTest, TheResumeRuleComparesTheTaskNumberWithTheSavedStep) {
  auto* s = Recruit();
  // With 5 saved, task 4 has finished, task 5 was under way and task 6 has not begun. Numbered
  // tasks count from 1, so a saved 0 lies below them all.
  s->sBean.treeStep = 5;
  EXPECT_EQ(s->ResumeOf(4), StepResume::Done);
  EXPECT_EQ(s->ResumeOf(5), StepResume::Inside);
  EXPECT_EQ(s->ResumeOf(6), StepResume::New);
  s->sBean.treeStep = 0;
  EXPECT_EQ(s->ResumeOf(1), StepResume::New) << "a fresh soldier runs every numbered step";
}

TEST_F(SoldierControlTest, ASavedRecordHoldsPositionFacingTreeStepTimerAndLine) {
  auto* s = Recruit(SoldierRank::Rank1);
  // Values such as 1.5 and -2.25 are exact in binary, so their text can be compared letter for
  // letter.
  s->transform().setPosition({1.5f, -2.25f, 0});
  s->SetPlayerDir({1, -1}, PlayerAnimEnum::Idle);
  s->SetTreeStep(7);
  s->Timer = 1.5f;
  s->sBean.useBed = true;
  s->sBean.trainState = 0;
  // Queue_2 comes back as index 1, so the saved index counts lines from zero.
  auto* line = engine::GameObject::create("Queue_2")->addComponent<QueueForDoPath>();
  line->SetPath(engine::WaypointPath({{0, 0}, {4, 0}}));
  Step();
  line->Enqueue(s, false, false);
  auto st = *s->GetSoldierSaveState();
  EXPECT_EQ(st.px, "1.5");
  EXPECT_EQ(st.py, "-2.25");
  EXPECT_EQ(st.flipX, 1);
  EXPECT_EQ(st.flipY, -1);
  EXPECT_EQ(st.rank, 1);
  // Nothing here chose a tree: a Rank1 recruit starts in S1Room3, and that is what gets saved.
  EXPECT_EQ(st.treeState, int(SoldierTreeName::S1Room3));
  EXPECT_EQ(st.treeStep, 7);
  EXPECT_EQ(st.timer, "1.5");
  EXPECT_EQ(st.queueIndex, 1) << "the second line";
  EXPECT_TRUE(st.useBed);
  EXPECT_EQ(st.trainState, 0);
  EXPECT_EQ(st.roomFacilityId, -1);
}

TEST_F(SoldierControlTest, LoadingARecordPlacesTheSoldierInItsTreeRankFacingAndBed) {
  auto* s = Recruit();
  SoldierSaveState st;
  st.px = "3.25";
  st.py = "-1";
  st.flipX = -1;
  st.flipY = -1;
  st.rank = 6;
  st.treeState = int(SoldierTreeName::GoDorm);
  st.treeStep = 3;
  st.timer = "2.5";
  st.useBed = true;
  st.dormBuildId = 12;
  st.bedFacilityId = 1;
  s->LoadSoldierSave(st);
  EXPECT_EQ(s->transform().position().x, 3.25f);
  EXPECT_EQ(s->transform().position().y, -1.f);
  EXPECT_EQ(s->GetBodyScaleX(), -1);
  EXPECT_EQ(s->FlipY, -1);
  EXPECT_EQ(s->GetSkeleton()->skin(), "lv_7");
  EXPECT_EQ(RunningTrees(s), std::vector<std::string>{"GoDorm"});
  EXPECT_EQ(s->Timer, 2.5f);
  EXPECT_EQ(s->sBean.treeStep, 3);
  EXPECT_EQ(s->_treeStep, 0) << "the live step waits for the tree's first recording task";
  EXPECT_EQ(rooms.restored, (std::vector<std::pair<int, int>>{{12, 1}}));
}

TEST_F(SoldierControlTest, AnUnreadableTimerLeavesTheTimerAndABadPositionLeavesThePlace) {
  auto* s = Recruit();
  SoldierSaveState st;
  // This x is unreadable, so the soldier keeps x = 1, which Recruit gave it.
  st.px = "x";
  st.py = "1";
  st.timer = "soon";
  engine::Log::Capture capture;
  s->LoadSoldierSave(st);
  EXPECT_EQ(s->Timer, 0);
  EXPECT_EQ(s->transform().position().x, 1.f) << "kept where it was made";
  EXPECT_TRUE(capture.contains("no number"));
}

TEST_F(SoldierControlTest, TheTimerIsWrittenInvariantWhateverTheCultureAndReadInEitherForm) {
  auto* s = Recruit();
  {
    engine::Culture::Scope comma(engine::Culture::commaDecimal());
    s->Timer = 2.5f;
    auto st = *s->GetSoldierSaveState();
    EXPECT_EQ(st.timer, "2.5") << "the same form as the position";
    EXPECT_EQ(st.px, "1");
  }
  struct Case {
    const char* timer;
    const char* culture;
    float expected;
  };
  // Texts written by an older build in a comma-decimal device culture still read right, in either culture.
  for (const Case& c : {Case{"2.5", "invariant", 2.5f}, Case{"2,5", "invariant", 2.5f}, Case{"2.5", "comma", 2.5f},
                        Case{"2,5", "comma", 2.5f}, Case{"12", "invariant", 12}, Case{"0,25", "invariant", 0.25f}}) {
    SCOPED_TRACE(std::string(c.timer) + " under " + c.culture);
    engine::Culture::Scope scope(std::string(c.culture) == "comma" ? engine::Culture::commaDecimal()
                                                                   : engine::Culture::invariant());
    // Starting from the soldier's own current record leaves the timer text as the one member that
    // varies between cases.
    SoldierSaveState st = *s->GetSoldierSaveState();
    st.timer = c.timer;
    // Cleared first, because several cases expect the same 2.5 and a failed read could otherwise
    // pass on the value left by the case before.
    s->Timer = 0;
    s->LoadSoldierSave(st);
    EXPECT_FLOAT_EQ(s->Timer, c.expected);
  }
}

TEST_F(SoldierControlTest, DestroyingTakesTheSoldierOffTheListsAndOutOfItsLine) {
  auto* a = Recruit();
  auto* b = Recruit();
  a->isTailReached = true;
  a->DestroySelf();
  Step();
  ASSERT_EQ(Soldiers().size(), 1u);
  EXPECT_EQ(Soldiers()[0], b);
  EXPECT_EQ(battle.removed, std::vector<PlayerBase*>{a});
}

TEST_F(SoldierControlTest, LeaversComeOffTheListInOrderWithAnySoldierThatWentWithoutLeavingIt) {
  std::vector<SoldierControl*> s;
  for (int i = 0; i < 6; ++i) s.push_back(Recruit());
  mgr->createSoldierTimer = 1e9f;  // no recruit of its own from here on
  const auto listed = Soldiers();  // with the manager's own recruits, if any came
  auto without = [&](std::initializer_list<SoldierControl*> gone) {
    std::vector<SoldierControl*> out;
    // Compares addresses and never follows them, because listed still holds pointers to soldiers
    // that have since been destroyed.
    for (auto* p : listed)
      if (std::find(gone.begin(), gone.end(), p) == gone.end()) out.push_back(p);
    return out;
  };
  // Gone without leaving the list: its handle stays behind, dead, until a leaver sweeps it.
  engine::destroy(s[1]->gameObject());
  Step();
  // The size is unchanged here because a handle to a destroyed soldier still takes up an entry.
  ASSERT_EQ(SoldierManager::SoldierList.size(), listed.size());
  EXPECT_EQ(std::count_if(SoldierManager::SoldierList.begin(), SoldierManager::SoldierList.end(),
                          [](const engine::Handle<PlayerBase>& h) { return !h.alive(); }),
            1);
  // A burst of leavers in one frame, out of list order.
  s[4]->DestroySelf();
  s[0]->DestroySelf();
  s[4]->DestroySelf();  // twice in the frame: nothing more to take
  // Three fewer: s[4], s[0] and the dead s[1]. The repeated call on s[4] must not take a fourth
  // entry.
  EXPECT_EQ(SoldierManager::SoldierList.size(), listed.size() - 3) << "the dead handle went with the first leaver";
  Step();
  EXPECT_EQ(Soldiers(), without({s[0], s[1], s[4]}));
  // With nothing dead left behind, a leaver takes itself only, and one made after keeps its place last.
  auto* late = Recruit();
  s[3]->DestroySelf();
  Step();
  auto expected = without({s[0], s[1], s[3], s[4]});
  // listed was taken before late was made, so late is appended by hand; the comparison is by
  // order, which puts it last.
  expected.push_back(late);
  EXPECT_EQ(Soldiers(), expected);
  EXPECT_EQ(SoldierManager::SoldierList.size(), expected.size());
}

TEST_F(SoldierControlTest, ATreeSwitchGoesByTheTreesNamesWhateverTheirOrderOrNumber) {
  mgr = MakeManager();
  Step();
  // Patrol is no SoldierTreeName, and its long wait keeps it from ending by itself during the
  // test.
  engine::Trees::loadText(R"({"name":"Patrol","root":{"task":"Wait","fields":{"waitTime":1000}}})", "Patrol.json");
  auto* obj = engine::GameObject::create("odd");
  obj->addComponent<engine::NavAgent2D>();
  // Patrol comes first and S1Room2 twice, with CheckIn between, so matching by position or by enum
  // number would start the wrong trees.
  for (const char* name : {"Patrol", "S1Room2", "CheckIn", "S1Room2"}) obj->addComponent<engine::BehaviorTree>(name);
  auto* s = obj->addComponent<SoldierControl>();
  Step();
  s->SetTreeEnable(SoldierTreeName::S1Room2);
  Step();
  EXPECT_EQ(RunningTrees(s), (std::vector<std::string>{"S1Room2", "S1Room2"})) << "every tree of the name";
  s->SetTreeEnable(SoldierTreeName::CheckIn);
  Step();
  EXPECT_EQ(RunningTrees(s), std::vector<std::string>{"CheckIn"});
  engine::Log::Capture capture;
  s->SetTreeEnable(SoldierTreeName(99));
  Step();
  EXPECT_TRUE(RunningTrees(s).empty()) << "a value outside the names stops every tree, the odd one too";
  EXPECT_TRUE(capture.contains("carries no tree \"99\""));
  EXPECT_EQ(s->CurrentTree, SoldierTreeName(99));
}

TEST_F(SoldierControlTest, SleepSwapsTheBodyForTheSleepingFigureAndTheHpBarFollowsHitPoints) {
  auto* s = Recruit();
  s->SetSleep(true);
  EXPECT_FALSE(s->GetSkeleton()->gameObject()->activeSelf());
  EXPECT_TRUE(s->spxSleep->activeSelf());
  s->SetSleep(false);
  EXPECT_TRUE(s->GetSkeleton()->gameObject()->activeSelf());
  EXPECT_FALSE(s->spxSleep->activeSelf());

  mgr->sprSoldierBlue = "blue";
  mgr->sprSoldierRed = "red";
  // The bar is hidden outside a fight, so without this tree the last check, that zero hit points
  // hide it, would pass for the wrong reason.
  s->SetTreeEnable(SoldierTreeName::Fight);
  s->HpMax = 100;
  s->hp = 50;
  s->UpdateHpProgress();
  // The fill is given 0.3 s to reach 50 / 100 = 0.5 before it is read, whereas the later sprite
  // check follows UpdateHpProgress directly.
  StepSeconds(0.3);
  EXPECT_NEAR(s->hpProgress->fillAmount(), 0.5f, 1e-4);
  EXPECT_EQ(s->hpProgress->sprite, "blue");
  s->hp = 30;
  s->UpdateHpProgress();
  // 50 of 100 shows blue and 30 of 100 red, so the change lies somewhere between the two.
  EXPECT_EQ(s->hpProgress->sprite, "red");
  s->hp = 0;
  s->UpdateHpProgress();
  EXPECT_FALSE(s->hpBack->activeSelf());
}

}  // namespace
