// The soldier tasks on the shipped soldier trees: a classroom with one station and one soldier, played until the
// soldier has queued, trained, paid and left; the payment survives save and reload exactly once; the trees' asset
// files load and number their step tasks from 1.
#include <filesystem>
#include <set>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/QueueForDoPath.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/rooms/RoomManager.h"
#include "academy/soldiers/SoldierRooms.h"
#include "academy/soldiers/SoldierScene.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "academy/soldiers/SoldierTasks.h"
#include "core/effects/GameSceneMgr.h"
#include "core/effects/OpeningAnimMgr.h"
#include "core/texts/ResourcesManager.h"
#include "engine/kernel/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/ui/Ui.h"
#include "tests/academy/SoldierFixture.h"

namespace soldiertaskstests {

using soldiertests::SoldierFixture;

// Runs the shipped trees against one hand-built classroom. The trees find it through the resolver,
// which reads the room member at the time of the call, so a classroom made or replaced after the
// constructor is still found.
class SoldierTasksTest : public SoldierFixture {
 protected:
  SoldierTasksTest() {
    LoadShippedTrees();
    OpeningAnimMgr::IsRunOpeningAnim = true;  // no recruits at the gate: the test's soldier is the only one
    SoldierServices::InstallRooms(&SoldierRooms::Shared());  // real seat ids in the save
  }
  ~SoldierTasksTest() override {
    // The resolver captures this fixture, so it must be removed before the fixture is gone.
    engine::Trees::setResolver(nullptr);
    OpeningAnimMgr::IsRunOpeningAnim = false;
  }

  void LoadShippedTrees() {
    // Trees loaded by earlier tests are dropped first, so just the shipped ones are in play.
    engine::Trees::clear();
    SoldierScene::LoadTrees();
    // The campus has no build manager here: the classroom answers for its region.
    engine::Trees::setResolver([this](engine::Variable& v, const nlohmann::json& ref, engine::GameObject*) {
      // Returning false leaves the variable unresolved. That is the answer for every region except
      // S1Room1, which is why a soldier who finishes here finds no second classroom and leaves.
      if (v.type() != typeid(SharedRoomBase) || ref.value("region", "") != "S1Room1") return false;
      static_cast<engine::TypedVariable<SharedRoomBase>&>(v).value = SharedRoomBase(room);
      return room != nullptr;
    });
  }

  // Classroom 5 with one line from (0, -4) up to (0, -1) and one station at (2, 0) with its points and bar.
  RoomManager* MakeClassroom() {
    // The chapter must say that building 5 stands and has one seat before the room component is
    // made for it.
    Chapter().SetBuilderHasBuilded(5, true);
    Chapter().SetHasSeatNumber(5, 1);
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("Room_5");
    auto* line = engine::GameObject::create("Queue_1", obj)->addComponent<QueueForDoPath>();
    // The path runs from the head of the line to its tail: the soldier at (0, -1) is next to be
    // served, and newcomers join at (0, -4).
    line->SetPath(engine::WaypointPath({{0, -1}, {0, -4}}));
    auto* stationObj = engine::GameObject::create("Station_1", obj);
    stationObj->transform().setPosition({2, 0, 0});
    auto* station = stationObj->addComponent<RoomItemControl>();
    auto point = [&](const char* name, engine::Vec3 p) {
      auto* o = engine::GameObject::create(name, stationObj);
      o->transform().setPosition(p);
      return engine::Handle<engine::GameObject>(o);
    };
    station->trainingData.rowRallyPoint = point("rowRallyPoint", {2, -1, 0});
    station->trainingData.enterOutPoint = point("enterOutPoint", {2, -0.6f, 0});
    station->trainingData.standPoint = point("standPoint", {2, 0, 0});
    auto* holder = engine::GameObject::create("bar", stationObj);
    station->trainingData.iProgress = engine::GameObject::create("fill", holder)->addComponent<engine::Image>();
    room = obj->addComponent<RoomManager>();
    room->buildId = 5;
    room->roomRegion = SoldierTreeName::S1Room1;
    room->roomItemControls.push_back(station);
    return room;
  }

  // A rank-0 recruit: its first tree is the first classroom.
  SoldierControl* Recruit(SoldierManager* mgr) {
    // The start at (0, -6) lies beyond the tail of the line at (0, -4), so the recruit has to walk
    // there before it queues.
    auto* s = mgr->CreateSoldier(engine::Vec3{0, -6, 0}, SoldierRank::Rank0, false, false);
    Step();
    return s;
  }

  // Frames until `done` holds, at most `seconds`; false on timeout.
  template <class F>
  bool StepUntil(F done, double seconds) {
    // Counts 60 frames to the second, so a limit of 20 s allows 1200 steps. The condition is
    // tested before each step and once more after the last, so a state reached on the final frame
    // still counts.
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static RoomItemBase* Seat(RoomManager* r) { return r->roomItemControls.front().get(); }
  // Null when there is no soldier and also when there are several, so a save that loads its
  // soldier twice fails the test too.
  SoldierControl* OnlySoldier() {
    auto list = Soldiers();
    return list.size() == 1 ? list.front() : nullptr;
  }
  // The classroom stands before the manager loads its soldiers, as in the game scene.
  void SaveAndRestart() {
    // Losing focus is what writes the save here, so it has to come before the restart.
    MarkGuide1Done();
    LoseFocus();
    // The old classroom must not be handed out by the resolver any more. It answers false until
    // MakeClassroom sets the new one.
    room = nullptr;
    Restart();
    // The list is static and would otherwise bring entries from before the restart into the new
    // session.
    SoldierManager::SoldierList.clear();
    MakeClassroom();
    MakeManager();
    Step(3);
  }

  // The classroom that the resolver hands to the trees. Null means that no region resolves.
  RoomManager* room = nullptr;
};

TEST_F(SoldierTasksTest, ARecruitQueuesTakesTheStationTrainsPaysTheRoomsIncomeOnceAndLeaves) {
  auto* mgr = MakeManager();
  MakeClassroom();
  Step();
  // Gold and total income are static and may not start at zero, so the checks compare against
  // these starting values.
  const double gold0 = DatasManager::PlayerGold();
  const double paid0 = GameSceneMgr::TotalPayIncome;
  const double income = room->GetBuildInCome();
  // With a fee of zero the wait for the total to rise would never end, and paying twice would go
  // unnoticed.
  ASSERT_GT(income, 0);
  // A handle and not a pointer, because the test waits for the soldier to be destroyed and then
  // asks whether it is alive.
  engine::Handle<SoldierControl> s = Recruit(mgr);

  ASSERT_TRUE(StepUntil([&] { return s->AppointFacility.get() == Seat(room); }, 20));
  EXPECT_TRUE(Seat(room)->IsUse());
  EXPECT_FALSE(s->IsInQueue());  // out of the line once seated

  ASSERT_TRUE(StepUntil([&] { return GameSceneMgr::TotalPayIncome > paid0; }, 60));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold0 + income);

  // Classroom 2 is not there: the soldier frees the station and walks out.
  ASSERT_TRUE(StepUntil([&] { return !s.alive(); }, 60));
  // The totals are checked again once the soldier is gone, so a second payment on the way out
  // would be caught as well.
  EXPECT_FALSE(Seat(room)->IsUse());
  EXPECT_DOUBLE_EQ(GameSceneMgr::TotalPayIncome, paid0 + income);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold0 + income);
}

TEST_F(SoldierTasksTest, SavedDuringTheLessonItResumesOnItsStationAndPaysOnce) {
  auto* mgr = MakeManager();
  MakeClassroom();
  Step();
  const double paid0 = GameSceneMgr::TotalPayIncome;
  const double income = room->GetBuildInCome();
  engine::Handle<SoldierControl> s = Recruit(mgr);
  // A timer past 0.5 shows that the lesson is under way, and the payment has yet to come.
  ASSERT_TRUE(StepUntil([&] { return s->Timer > 0.5f; }, 60));
  const float timerAtSave = s->Timer;

  SaveAndRestart();
  auto* back = OnlySoldier();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->AppointFacility.get(), Seat(room));  // the saved station, not just any free one
  // The lesson must continue from the saved time instead of starting over. A few frames have run
  // since loading, so the timer may already be past the saved value.
  EXPECT_GE(back->Timer, timerAtSave);
  engine::Handle<SoldierControl> h = back;
  ASSERT_TRUE(StepUntil([&] { return !h.alive(); }, 120));
  EXPECT_DOUBLE_EQ(GameSceneMgr::TotalPayIncome, paid0 + income);
}

TEST_F(SoldierTasksTest, SavedAfterPayingItNeverPaysAgainAcrossTwoReloads) {
  auto* mgr = MakeManager();
  MakeClassroom();
  Step();
  const double paid0 = GameSceneMgr::TotalPayIncome;
  const double income = room->GetBuildInCome();
  engine::Handle<SoldierControl> s = Recruit(mgr);
  ASSERT_TRUE(StepUntil([&] { return GameSceneMgr::TotalPayIncome > paid0; }, 60));
  // After paying, the soldier still has to walk out, so there is one left to save.
  ASSERT_TRUE(s.alive());

  SaveAndRestart();
  // The save that follows is written from a soldier that was itself loaded. A record that forgot
  // the payment at either loading would show up as a second fee in the final total.
  ASSERT_NE(OnlySoldier(), nullptr);
  SaveAndRestart();  // saved again before any step of its own ran
  engine::Handle<SoldierControl> h = OnlySoldier();
  ASSERT_TRUE(h.alive());
  // The soldier must play its remaining steps to the end before the total means anything, since a
  // repeated payment would happen during them.
  ASSERT_TRUE(StepUntil([&] { return !h.alive(); }, 120));
  EXPECT_DOUBLE_EQ(GameSceneMgr::TotalPayIncome, paid0 + income);
}

TEST_F(SoldierTasksTest, WithoutItsRoomKindTheQueueTaskFailsWithALoggedErrorAndTheSoldierLeaves) {
  // With no resolver the tree's room variable stays empty. The queue task must then fail and log
  // it, and the tree's other branch sends the soldier to Leave instead of letting it wait for
  // good.
  engine::Trees::setResolver(nullptr);
  auto* mgr = MakeManager();
  engine::Log::Capture log;
  engine::Handle<SoldierControl> s = Recruit(mgr);
  Step(3);
  ASSERT_TRUE(s.alive());
  EXPECT_EQ(s->CurrentTree, SoldierTreeName::Leave);
  EXPECT_TRUE(log.contains("has no room for region S1Room1"));
}

// Uses no fixture, so it sets the asset root and clears the trees itself.
TEST(SoldierTreeAssets, EveryShippedTreeLoadsAndNumbersItsTasksFromOne) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  engine::Trees::clear();
  engine::Log::Capture log;
  const int loaded = SoldierScene::LoadTrees();
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(ACADEMY_SOURCE_ASSETS) / "trees/soldier"))
    files += e.path().extension() == ".json";
  // The number of loaded trees is compared with the number of JSON files, so a file that is
  // skipped without an error is noticed too.
  EXPECT_EQ(loaded, files);
  for (const auto& name : engine::Trees::names()) {
    // Soldiers pick trees through the enum, so a file whose name has no enum value could not be
    // reached.
    ASSERT_TRUE(SoldierTreeNameFromName(name)) << name << " is no soldier tree name";
    auto tree = engine::Trees::get(name);
    ASSERT_FALSE(tree->nodes().empty());
    // The first node has number 0, and a treeStep of 0 is what a soldier's record holds after a
    // tree switch. A step task with that number could not be told from having no step, so the root
    // must be another kind of node.
    EXPECT_NE(tree->nodes().front().kind, engine::TaskKind::Action) << name << ": a step task is numbered 0";
  }
  // The registry is shared, so the shipped trees are removed before later tests load their own.
  engine::Trees::clear();
}

}  // namespace soldiertaskstests

namespace soldiertaskstests {

// Small trees of single tasks on the soldier template.
class SoldierTaskRulesTest : public SoldierFixture {
 protected:
  // The drink lock is static, so it is released before and after each test. A lock left taken
  // would make the next soldier's task fail at once.
  SoldierTaskRulesTest() {
    SoldierTasks::Register();
    OpeningAnimMgr::IsRunOpeningAnim = true;
    BuildMgr::IsUseDrinkBuild = false;
  }
  ~SoldierTaskRulesTest() override {
    OpeningAnimMgr::IsRunOpeningAnim = false;
    BuildMgr::IsUseDrinkBuild = false;
  }
  // Wraps a root node in a complete tree. Tests use the name S1Room1 because that is the first
  // tree of a rank-0 recruit, and they must load it before creating the soldier.
  static void Tree(const std::string& name, const std::string& root) {
    engine::Trees::loadText(R"({"name":")" + name + R"(","root":)" + root + "}", name + ".json");
  }
};

TEST_F(SoldierTaskRulesTest, TheDrinkLockAdmitsOneSoldierUntilItIsReleased) {
  // Takes the lock (or fails at once), holds it 1 s, releases it; records the outcome in the tree's last status.
  Tree("S1Room1", R"({"task":"Sequence","children":[{"task":"IsUseDrinkBuild"},{"task":"Wait","fields":{"waitTime":1}},
      {"task":"IsUseDrinkBuild","fields":{"IsRelease":true}},{"task":"Wait","fields":{"waitTime":1000}}]})");
  // The first soldier takes the lock within two frames, and the second is made while the 1 s wait
  // runs. The second's task fails, which ends its Sequence. Another 1.1 s carry the first past its
  // wait and through the release.
  auto* mgr = MakeManager();
  Step();
  engine::Handle<SoldierControl> first = mgr->CreateSoldier(engine::Vec3{0, 0, 0}, SoldierRank::Rank0, false, false);
  Step(2);
  EXPECT_TRUE(BuildMgr::IsUseDrinkBuild);
  engine::Handle<SoldierControl> second = mgr->CreateSoldier(engine::Vec3{1, 0, 0}, SoldierRank::Rank0, false, false);
  Step(2);
  auto* secondTree = engine::BehaviorTree::find(*second->gameObject(), "S1Room1");
  ASSERT_NE(secondTree, nullptr);
  EXPECT_FALSE(secondTree->isRunning());  // refused while the first holds it
  StepSeconds(1.1);
  EXPECT_FALSE(BuildMgr::IsUseDrinkBuild);
  // A failed release would have ended the Sequence. The long last wait keeps the tree running, so
  // this shows that the release succeeded.
  EXPECT_TRUE(engine::BehaviorTree::find(*first->gameObject(), "S1Room1")->isRunning());
}

TEST_F(SoldierTaskRulesTest, TheTreeSwitchSendsABedHolderToLeaveDormAndKeepsItsBedInTheRecord) {
  // The tree asks for Leave, but a soldier that holds a bed must end up in LeaveDorm. The switch
  // decides this from the bed link set below.
  Tree("S1Room1", R"({"task":"SetSoldierTree","fields":{"treeName":"Leave"}})");
  auto* mgr = MakeManager();
  Step();
  auto* bedObj = engine::GameObject::create("Bed_1");
  auto* bed = bedObj->addComponent<RoomBedControl>();
  engine::Handle<SoldierControl> s;
  {
    // The bed and the record are filled in before any frame runs, so the tree switch already finds
    // them. Step, train state and timer get values unlike their reset ones, so that the reset can
    // be seen.
    engine::BuildScope scope;
    s = mgr->CreateSoldier(engine::Vec3{0, 0, 0}, SoldierRank::Rank0, false, false);
    s->SetBedFacility(bed);
    s->sBean.bedFacilityId = 3;
    s->sBean.dormBuildId = 14;
    s->sBean.treeStep = 7;
    s->sBean.trainState = 1;
    s->Timer = 4;
  }
  Step(3);
  EXPECT_EQ(s->CurrentTree, SoldierTreeName::LeaveDorm);
  // Exactly one tree may run: the old one must have stopped, and Leave must not have started
  // beside LeaveDorm.
  EXPECT_EQ(RunningTrees(s.get()), std::vector<std::string>{"LeaveDorm"});
  EXPECT_EQ(s->sBean.treeStep, 0);
  EXPECT_EQ(s->sBean.trainState, -1);
  EXPECT_EQ(s->Timer, 0);
  // The switch resets progress but must keep the bed and dormitory numbers; without them a later
  // save could no longer name the bed.
  EXPECT_EQ(s->sBean.bedFacilityId, 3);
  EXPECT_EQ(s->sBean.dormBuildId, 14);
}

}  // namespace soldiertaskstests

namespace soldiertaskstests {

TEST_F(SoldierTaskRulesTest, TheTalkAndMemeTasksSpeakThroughTheBubbleAndFaceOfTheSceneTemplate) {
  // The two speaking tasks are a second apart, so the first text can be checked on its own before
  // the second replaces it. The last wait keeps the tree from ending during the checks.
  Tree("S1Room1", R"({"task":"Sequence","children":[{"task":"SetSoldierTalk","fields":{"Talk":"key_session_1"}},
      {"task":"Wait","fields":{"waitTime":1}},
      {"task":"SetMeme","fields":{"Meme":"TrainingFail","Talk":"TrainingFail"}},
      {"task":"Wait","fields":{"waitTime":1000}}]})");
  auto* mgr = MakeManager();
  // The scene's template must be in place before the soldier is created, since the bubble and the
  // faces checked here come from it.
  mgr->preSoldier = SoldierScene::MakeTemplate(mgr->gameObject());
  Step();
  engine::Handle<SoldierControl> s = mgr->CreateSoldier(engine::Vec3{0, 0, 0}, SoldierRank::Rank0, false, false);
  Step(2);
  auto* bubble = s->soldierTalkCtr.get();
  ASSERT_NE(bubble, nullptr);
  auto* text = bubble->getComponent<SoldierTalkCtr>()->tTalk.get();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(text->text, "key_session_1");  // as written, untranslated
  // Plain talk leaves the face hidden. It appears with the SetMeme task, so the check a second
  // later sees a change.
  EXPECT_FALSE(s->skeletonFace->gameObject()->activeSelf());
  StepSeconds(1.1);
  EXPECT_TRUE(s->skeletonFace->gameObject()->activeSelf());
  EXPECT_EQ(s->skeletonFace->currentName(), "shibai");
  // The Talk value TrainingFail names a pool of lines, and any of them may be shown. The test
  // therefore accepts each line of the pool in its translated form, unlike the first text, which
  // is shown as written.
  std::set<std::string> failLines;
  for (auto k : SoldierTalk::trainingFailTalk) failLines.insert(ResourcesManager::Text(k));
  EXPECT_TRUE(failLines.count(text->text)) << text->text;
  // This meme uses the first face, and the second must stay hidden so that two faces do not show
  // at once.
  EXPECT_FALSE(s->skeletonFace2->gameObject()->activeSelf());
}

}  // namespace soldiertaskstests
