// The step trees' tasks on small trees of their own, in the running game (the guide layer, the campus, the
// battlefield): waits and their pauses, what each shows, and when each succeeds or fails.
#include "academy/soldiers/SoldierControl.h"
#include "core/audio/SoundManager.h"
#include "core/texts/ResourcesManager.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/Time.h"
#include "tests/guide/GuideFixture.h"

namespace {

// The tests run either a tree of their own built by Tree() or a real step begun with
// GuideServices::DoStartGuide. They move the clock with Run or single frames and judge a task by
// the scene's nodes, by whether its tree still runs, or by its last status.
class GuideTasksTest : public GuideFixture {
 protected:
  void SetUp() override {
    // Two lists under the interface, one of them switched off, as the guide finds them at its start.
    ExtraParts = [] {
      GameScenes::AddWindow("TestLists", [](engine::GameObject& lists) {
        auto* obj = engine::RectTransform::create("TestLists", &lists)->gameObject();
        engine::RectTransform::create("On", obj)->gameObject()->addComponent<engine::ScrollView>();
        auto* off = engine::RectTransform::create("Off", obj)->gameObject()->addComponent<engine::ScrollView>();
        // The odd one out: it shows whether a task puts back each list's own flag or simply
        // switches every list on.
        off->setEnabled(false);
      });
    };
    // ExtraParts is set before this call so that the lists are there when the game starts. A fatal
    // failure here also keeps the test body from running on a game that did not start.
    ASSERT_TRUE(StartPastTheFirstStep());
  }

  // A tree of one task (fields given as JSON) on an object of its own, enabled.
  engine::BehaviorTree* Tree(const std::string& name, const std::string& task, const std::string& fields,
                             const std::string& variables = "{}") {
    // The fields and variables are pasted in as they are and must be complete JSON objects, while
    // the name and the task go between quotes. The text is loaded first because the component
    // below asks for its tree by the same name.
    engine::Trees::loadText(R"({"name":")" + name + R"(","variables":)" + variables +
                                R"(,"root":{"task":"Sequence","children":[{"task":")" + task + R"(","fields":)" +
                                fields + R"(}]}})",
                            name);
    auto* obj = engine::GameObject::create(name);
    auto* tree = obj->addComponent<engine::BehaviorTree>(name);
    tree->enable();
    return tree;
  }
  // Finds the task by its type, also after the tree has ended, which is when the tests read
  // lastStatus.
  template <class T>
  static T* Task(engine::BehaviorTree* tree) {
    return tree->findTask<T>();
  }
  static engine::GameObject* Finger() { return UiNode("GuideMgr/viewGuide/transFinger"); }
  static engine::RectTransform* Region() {
    return UiNode(GuideScene::RegionPath)->getComponent<engine::RectTransform>();
  }
};

TEST_F(GuideTasksTest, AClickRegionShowsAfterItsWaitOverAWorldTargetAndEndsOnItsEvent) {
  // JSON can only name a scene object, so the room goes into a global variable that the Target
  // field refers to. It is set before Tree() enables the tree.
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testRoom",
                                                                   BuildMgr::Instance->GetBuild(5)->gameObject());
  UiNode("GuideMgr/viewGuide")->setActive(true);
  auto* tree = Tree("ClickWorld", "SetClickRegion", R"({"Target":{"global":"testRoom"},"EventName":"Tapped"})");
  runtime->step(Frame);  // the task starts
  // One frame and 0.15 s stay short of the 0.2 s wait; the next 0.1 s brings the total past 0.25
  // s.
  Run(0.15);
  EXPECT_FALSE(Finger()->activeSelf()) << "not before 0.2 s";
  Run(0.1);
  EXPECT_TRUE(Finger()->activeSelf());
  EXPECT_EQ(Region()->sizeDelta, (engine::Vec2{GuideMgr::CircleSize, GuideMgr::CircleSize}));
  // Twice as long as the automatic end takes when UseAutoNext is set, which comes between 2.4 and
  // 2.6 s.
  Run(5);
  EXPECT_TRUE(tree->isRunning()) << "no automatic end by default";
  tree->sendEvent("Tapped");
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning());
  EXPECT_FALSE(Finger()->activeSelf()) << "finger and region go with the event";
  // A size of zero is how these tests recognise that no region is up.
  EXPECT_EQ(Region()->sizeDelta, (engine::Vec2{0, 0}));
}

TEST_F(GuideTasksTest, AClickRegionOverTheInterfaceHoldsTheScrollViewsUntilItsEventAndGivesBackTheirOwnFlags) {
  auto* on = WindowNode("TestLists", "On")->getComponent<engine::ScrollView>();
  auto* off = WindowNode("TestLists", "Off")->getComponent<engine::ScrollView>();
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testButton",
                                                                   UiNode("MenuPanel/BottomMenu/TaskBtn"));
  UiNode("GuideMgr/viewGuide")->setActive(true);
  auto* tree = Tree("ClickUi", "SetClickRegion", R"({"Target":{"global":"testButton"},"IsUi":true,"EventName":"Go"})");
  // Well past the 0.2 s wait, so the region is up and the lists are held.
  Run(0.5);
  EXPECT_FALSE(on->enabled());
  // True before the task began as well; it matters together with the check after the event, when
  // this list must not have been switched on.
  EXPECT_FALSE(off->enabled());
  tree->sendEvent("Go");
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning());
  EXPECT_TRUE(on->enabled());
  EXPECT_FALSE(off->enabled()) << "a list that was off stays off";
}

// A window's button that its opening shows later: the region waits for it, then stands over it, and a tap there
// presses it.
TEST_F(GuideTasksTest, AClickRegionWaitsForAHiddenTargetToShowAndThenStandsOverIt) {
  auto* button = UiNode("MenuPanel/BottomMenu/TaskBtn");
  ASSERT_NE(button, nullptr);
  // Hidden before the tree starts, so the task meets a target that exists but does not show.
  button->setActive(false);
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testButton", button);
  UiNode("GuideMgr/viewGuide")->setActive(true);
  auto* tree =
      Tree("ClickLater", "SetClickRegion", R"({"Target":{"global":"testButton"},"IsUi":true,"EventName":"Go"})");
  // Ten times the usual 0.2 s wait, so it is the hidden target and not the wait that keeps the
  // finger away.
  Run(2);
  EXPECT_FALSE(Finger()->activeSelf()) << "nothing to point at yet";
  EXPECT_EQ(Region()->sizeDelta, (engine::Vec2{0, 0}));
  int presses = 0;
  // The counter is a local captured by reference, which holds because the tap is delivered by a
  // frame stepped inside this test.
  button->getComponent<engine::Button>()->onClick.addListener([&] { ++presses; });
  button->setActive(true);
  Run(0.5);
  ASSERT_TRUE(Finger()->activeSelf());
  EXPECT_EQ(Region()->position(), button->getComponent<engine::RectTransform>()->position());
  // The tap is only queued here; the frame after it delivers the press.
  engine::Input::tap(button);
  runtime->step(Frame);
  EXPECT_EQ(presses, 1) << "the tap on the button reaches it through the region";
  tree->sendEvent("Go");
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning());
}

TEST_F(GuideTasksTest, AnAutomaticClickRegionSucceedsOnItsOwnAndLeavesTheFingerUp) {
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testRoom",
                                                                   BuildMgr::Instance->GetBuild(5)->gameObject());
  UiNode("GuideMgr/viewGuide")->setActive(true);
  auto* tree = Tree("ClickAuto", "SetClickRegion", R"({"Target":{"global":"testRoom"},"UseAutoNext":true})");
  // The two runs bracket the automatic end: still running at 2.4 s, over by 2.6 s, with no event
  // sent.
  Run(2.4);
  EXPECT_TRUE(tree->isRunning());
  Run(0.2);
  EXPECT_FALSE(tree->isRunning());
  // Unlike an end by event, which takes the finger away, the automatic end leaves it for whatever
  // follows.
  EXPECT_TRUE(Finger()->activeSelf());
}

TEST_F(GuideTasksTest, AClickRegionWithoutItsActionShowsTheFingerAloneAndStillEndsOnItsEvent) {
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testRoom",
                                                                   BuildMgr::Instance->GetBuild(5)->gameObject());
  UiNode("GuideMgr/viewGuide")->setActive(true);
  auto* tree = Tree("FingerOnly", "SetClickRegion",
                    R"({"Target":{"global":"testRoom"},"IsShowAction":false,"EventName":"Tapped"})");
  Run(0.5);
  EXPECT_TRUE(Finger()->activeSelf());
  // The finger is up while the region keeps its zero size, so the two are shown independently of
  // each other.
  EXPECT_EQ(Region()->sizeDelta, (engine::Vec2{0, 0})) << "no region";
  tree->sendEvent("Tapped");
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning());
}

TEST_F(GuideTasksTest, ACameraTargetWaitsForTheMoveAndAPauseDoesNotEatItsWait) {
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testRoom",
                                                                   BuildMgr::Instance->GetBuild(5)->gameObject());
  auto* tree = Tree("Cam", "SetCamTarget", R"({"Target":{"global":"testRoom"},"WaitTime":3})");
  Run(1);
  // The tree is told the clock at both ends of the pause. Unpaused time is 1 + 1.5 = 2.5 s at the
  // first check and 3.1 s at the second; if the pause counted, 12.5 s would have gone by at the
  // first check and the task would be over.
  tree->pause(true, engine::Time::time());
  Run(10);
  tree->pause(false, engine::Time::time());
  Run(1.5);
  EXPECT_TRUE(tree->isRunning()) << "only 2.5 s of its 3 s have passed unpaused";
  Run(0.6);
  EXPECT_FALSE(tree->isRunning());
  EXPECT_FLOAT_EQ(BuildMgr::Instance->mtCamera->camZoom(), SetCamTarget::FocusSize);
}

TEST_F(GuideTasksTest, FollowingNoTargetFailsAtOnce) {
  // The variable is declared as an object but never given one, so the task finds it empty.
  auto* tree =
      Tree("Follow", "SetCamFollowTarget", R"({"Target":{"var":"nobody"}})", R"({"nobody":{"type":"object"}})");
  // Two frames are all it gets: an empty target must fail at once, not be waited for as a hidden
  // click target is.
  runtime->step(Frame);
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning());
  // The tree stops running after a success as well as after a failure, so only the status tells
  // the two apart.
  EXPECT_EQ(Task<SetCamFollowTarget>(tree)->lastStatus(), engine::TaskStatus::Failure);
}

TEST_F(GuideTasksTest, ADialogShowsAfterItsWaitTypesItsLineAndTheSecondTapMovesOn) {
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);  // it opens with a dialog
  runtime->step(Frame);                                   // the node starts
  Run(0.15);
  EXPECT_FALSE(DialogShown());
  Run(0.1);
  ASSERT_TRUE(DialogShown());
  auto* presenter =
      UiNode("GuideMgr/viewGuide/viewDialog/skeletonGuidePlayer")->getComponent<engine::SkeletonGraphic>();
  // The presenter plays two animations at the same time, one on each track.
  EXPECT_EQ(presenter->currentName(0), "speak");
  EXPECT_EQ(presenter->currentName(1), "speak2");
  auto* text = UiNode("GuideMgr/viewGuide/viewDialog/tDialogText")->getComponent<engine::Text>();
  const std::string line = ResourcesManager::Text("key_guide5_1");
  Run(0.5);
  // Fatal because the taps below depend on it: on a line already complete, the first tap would
  // move on instead of completing it.
  ASSERT_LT(text->text.size(), line.size()) << "still typing";
  engine::Input::tap(Dialog());
  // Time for the first tap to be delivered and handled, so that the second one counts as a tap of
  // its own.
  Run(0.2);
  EXPECT_EQ(text->text, line) << "the first tap completes the line";
  ASSERT_NE(ActiveTask<DialogNode>(), nullptr) << "and does not move on";
  engine::Input::tap(Dialog());
  Run(0.2);
  EXPECT_EQ(ActiveTask<DialogNode>(), nullptr) << "the second tap ends the node";
  EXPECT_FALSE(DialogShown()) << "this node hides the dialog as it ends";
  // The camera move is the step's next task, which shows that the sequence went on and did not
  // just stop.
  EXPECT_NE(ActiveTask<SetCamTarget>(), nullptr);
}

TEST_F(GuideTasksTest, WithTheSoundOffADialogStillShowsAndTypesSilently) {
  // Switched off before the step starts, so the dialog never gets to begin its voice.
  DatasManager::GetUserData<BeanSystemInfo>()->SetIsOpenSound(false);
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  Run(1);
  ASSERT_TRUE(DialogShown());
  auto* text = UiNode("GuideMgr/viewGuide/viewDialog/tDialogText")->getComponent<engine::Text>();
  EXPECT_FALSE(text->text.empty()) << "typing";
  // Checks every source in the pool, since the test does not know which one a voice would take.
  for (auto* source : SoundManager::Instance->Pool()) EXPECT_FALSE(source->isPlaying()) << "no voice";
  engine::Input::tap(Dialog());
  Run(0.2);
  engine::Input::tap(Dialog());
  Run(0.2);
  EXPECT_EQ(ActiveTask<DialogNode>(), nullptr) << "the dialog moves on without its voice";
}

TEST_F(GuideTasksTest, TheFightersComeFourHalfASecondApartWithTheirHealth) {
  // During a step whose recruits are held, every soldier that comes is a fighter.
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  GuideMgr::IsSpawnSoldier = false;
  const auto before = SoldierManager::SoldierList.size();
  // Target1 and Target2 are outputs: the task stores the first two fighters in the tree's
  // variables a and b, where later tasks could read them.
  auto* tree = Tree("Fighters", "GuideSpawnFSoldiers", R"({"Target1":{"var":"a"},"Target2":{"var":"b"}})",
                    R"({"a":{"type":"object"},"b":{"type":"object"}})");
  // New soldiers are added at the end of the list. It is looked up on each call because the list
  // grows between the checks.
  auto last = [&] { return SoldierManager::SoldierList.back().get(); };
  runtime->step(Frame);
  ASSERT_EQ(SoldierManager::SoldierList.size(), before + 1);
  EXPECT_EQ(last()->Hp(), 300);
  EXPECT_EQ(last()->Rank(), SoldierRank::Rank1);
  EXPECT_EQ(tree->variable<engine::Handle<engine::GameObject>>("a")->get(), last()->gameObject());
  // Counted from the first fighter, the others come at 0.5, 1.0 and 1.5 s. The checks fall at
  // 0.45, 0.55, 1.05 and 1.55 s, just before or after each arrival.
  Run(0.45);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 1) << "the next one half a second later";
  Run(0.1);
  ASSERT_EQ(SoldierManager::SoldierList.size(), before + 2);
  EXPECT_EQ(tree->variable<engine::Handle<engine::GameObject>>("b")->get(), last()->gameObject());
  Run(0.5);
  ASSERT_EQ(SoldierManager::SoldierList.size(), before + 3);
  EXPECT_EQ(last()->Hp(), 160);
  EXPECT_EQ(last()->Rank(), SoldierRank::Rank2);
  Run(0.5);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 4);
  // The task ends with the fourth fighter and does not wait for another half second or for the
  // fight.
  EXPECT_FALSE(tree->isRunning());
  Run(1);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 4) << "exactly four";
}

TEST_F(GuideTasksTest, AGuidedBattleWhoseFightersAllFallSendsThemInAgainAndEndsOnTheWin) {
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
  GuideMgr::IsSpawnSoldier = false;
  const auto before = SoldierManager::SoldierList.size();
  // GuideWaitFightDone fails once all the fighters are down, which fails the Sequence.
  // UntilSuccess then runs it again from the spawning, so a lost fight brings a new wave, and a
  // success of the wait ends the whole tree.
  engine::Trees::loadText(R"({"name":"Battle","root":{"task":"UntilSuccess","children":[{"task":"Sequence","children":[
      {"task":"GuideSpawnFSoldiers"},{"task":"GuideWaitFightDone"}]}]}})",
                          "Battle");
  auto* tree = engine::GameObject::create("Battle")->addComponent<engine::BehaviorTree>("Battle");
  tree->enable();
  // Four fighters need 1.5 s to come in, so the wave is complete and the wait has begun.
  Run(2);
  ASSERT_EQ(SoldierManager::SoldierList.size(), before + 4);
  // Two fall: the fight goes on.
  for (std::size_t i = before; i < before + 2; ++i) SoldierManager::SoldierList[i]->SetPlayerHp(0);
  Run(1);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 4);
  // Fallen fighters stay in SoldierList, so the indexes from before + 2 still name the two left
  // standing, and the next wave is counted on top of the first: before + 4 + 4.
  for (std::size_t i = before + 2; i < before + 4; ++i) SoldierManager::SoldierList[i]->SetPlayerHp(0);
  Run(2);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 8) << "all four fell: four new fighters";
  // Sent while the second wave is still standing, so the end comes from the event and not from a
  // fall.
  tree->sendEvent("FightDone");
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning()) << "the win ends the wait";
}

TEST_F(GuideTasksTest, TheTeacherTestFollowsTeacherOneAndTheProgressPauseStaysAsSet) {
  auto* tree = Tree("Teacher", "HasUnlockTeacher", "{}");
  runtime->step(Frame);
  EXPECT_EQ(Task<HasUnlockTeacher>(tree)->lastStatus(), engine::TaskStatus::Failure);
  Chapter().SetTeacherUnLock(1, true);
  // The tree ended with its failure; enabling it again runs the same task once more, now with
  // teacher 1 unlocked.
  tree->enable();
  runtime->step(Frame);
  EXPECT_EQ(Task<HasUnlockTeacher>(tree)->lastStatus(), engine::TaskStatus::Success);

  Tree("Pause", "SetProgressPause", R"({"IsPause":true})");
  runtime->step(Frame);
  EXPECT_TRUE(GuideServices::IsPauseProgress());
  // A tree of its own clears the pause: the flag belongs to GuideServices and stays set after the
  // task that set it is done.
  Tree("Resume", "SetProgressPause", R"({"IsPause":false})");
  runtime->step(Frame);
  EXPECT_FALSE(GuideServices::IsPauseProgress());
}

}  // namespace
