// The step trees' tasks on small trees of their own, in the running game (the guide layer, the campus, the
// battlefield): waits and their pauses, what each shows, and when each succeeds or fails.
#include "academy/soldiers/SoldierControl.h"
#include "core/texts/ResourcesManager.h"
#include "engine/kernel/Time.h"
#include "engine/ai/Trees.h"
#include "tests/guide/GuideFixture.h"

namespace {

class GuideTasksTest : public GuideFixture {
 protected:
  void SetUp() override {
    engine::Prefs::current().setInt("Guide1", 1);
    ASSERT_TRUE(StartGame());
    runtime->step(Frame);
    ASSERT_FALSE(Running());
  }

  // A tree of one task (fields given as JSON) on an object of its own, enabled.
  engine::BehaviorTree* Tree(const std::string& name, const std::string& task, const std::string& fields,
                             const std::string& variables = "{}") {
    engine::Trees::loadText(R"({"name":")" + name + R"(","variables":)" + variables +
                                R"(,"root":{"task":"Sequence","children":[{"task":")" + task +
                                R"(","fields":)" + fields + R"(}]}})",
                            name);
    auto* obj = engine::GameObject::create(name);
    auto* tree = obj->addComponent<engine::BehaviorTree>(name);
    tree->enable();
    return tree;
  }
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
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testRoom",
                                                                   BuildMgr::Instance->GetBuild(5)->gameObject());
  UiNode("GuideMgr/viewGuide")->setActive(true);
  auto* tree = Tree("ClickWorld", "SetClickRegion", R"({"Target":{"global":"testRoom"},"EventName":"Tapped"})");
  runtime->step(0.1);
  EXPECT_FALSE(Finger()->activeSelf()) << "not before 0.2 s";
  Run(0.15);
  EXPECT_TRUE(Finger()->activeSelf());
  EXPECT_EQ(Region()->sizeDelta, (engine::Vec2{GuideMgr::CircleSize, GuideMgr::CircleSize}));
  Run(5);
  EXPECT_TRUE(tree->isRunning()) << "no automatic end by default";
  tree->sendEvent("Tapped");
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning());
  EXPECT_FALSE(Finger()->activeSelf()) << "finger and region go with the event";
  EXPECT_EQ(Region()->sizeDelta, (engine::Vec2{0, 0}));
}

TEST_F(GuideTasksTest, AnAutomaticClickRegionSucceedsOnItsOwnAndLeavesTheFingerUp) {
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testRoom",
                                                                   BuildMgr::Instance->GetBuild(5)->gameObject());
  UiNode("GuideMgr/viewGuide")->setActive(true);
  auto* tree = Tree("ClickAuto", "SetClickRegion", R"({"Target":{"global":"testRoom"},"UseAutoNext":true})");
  Run(2.4);
  EXPECT_TRUE(tree->isRunning());
  Run(0.2);
  EXPECT_FALSE(tree->isRunning());
  EXPECT_TRUE(Finger()->activeSelf());
}

TEST_F(GuideTasksTest, ACameraTargetWaitsForTheMoveAndAPauseDoesNotEatItsWait) {
  engine::GlobalVariables::set<engine::Handle<engine::GameObject>>("testRoom",
                                                                   BuildMgr::Instance->GetBuild(5)->gameObject());
  auto* tree = Tree("Cam", "SetCamTarget", R"({"Target":{"global":"testRoom"},"WaitTime":3})");
  Run(1);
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
  auto* tree = Tree("Follow", "SetCamFollowTarget", R"({"Target":{"var":"nobody"}})", R"({"nobody":{"type":"object"}})");
  runtime->step(Frame);
  runtime->step(Frame);
  EXPECT_FALSE(tree->isRunning());
  EXPECT_EQ(Task<SetCamFollowTarget>(tree)->lastStatus(), engine::TaskStatus::Failure);
}

TEST_F(GuideTasksTest, ADialogShowsAfterItsWaitTypesItsLineAndTheSecondTapMovesOn) {
  GuideServices::DoStartGuide(GuideStep::GuideAdvanced);  // it opens with a dialog
  runtime->step(0.1);
  EXPECT_FALSE(DialogShown());
  Run(0.15);
  ASSERT_TRUE(DialogShown());
  auto* presenter = UiNode("GuideMgr/viewGuide/viewDialog/skeletonGuidePlayer")->getComponent<engine::SkeletonGraphic>();
  EXPECT_EQ(presenter->currentName(0), "speak");
  EXPECT_EQ(presenter->currentName(1), "speak2");
  auto* text = UiNode("GuideMgr/viewGuide/viewDialog/tDialogText")->getComponent<engine::Text>();
  const std::string line = ResourcesManager::Text("key_guide5_1");
  Run(0.5);
  ASSERT_LT(text->text.size(), line.size()) << "still typing";
  engine::Input::tap(Dialog());
  Run(0.2);
  EXPECT_EQ(text->text, line) << "the first tap completes the line";
  ASSERT_NE(ActiveTask<DialogNode>(), nullptr) << "and does not move on";
  engine::Input::tap(Dialog());
  Run(0.2);
  EXPECT_EQ(ActiveTask<DialogNode>(), nullptr) << "the second tap ends the node";
  EXPECT_FALSE(DialogShown()) << "this node hides the dialog as it ends";
  EXPECT_NE(ActiveTask<SetCamTarget>(), nullptr);
}

TEST_F(GuideTasksTest, TheFightersComeFourHalfASecondApartWithTheirHealth) {
  auto* tree = Tree("Fighters", "GuideSpawnFSoldiers",
                    R"({"Target1":{"var":"a"},"Target2":{"var":"b"},"GuideStep":"test_fighters"})",
                    R"({"a":{"type":"object"},"b":{"type":"object"}})");
  const auto before = SoldierManager::SoldierList.size();
  runtime->step(Frame);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 1);
  Run(0.5);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 2);
  Run(1.1);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 4);
  EXPECT_FALSE(tree->isRunning());
  const auto* a = tree->variable<engine::Handle<engine::GameObject>>("a");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->get(), nullptr);
  EXPECT_EQ(a->get()->getComponent<SoldierControl>()->Hp(), 300);
  EXPECT_EQ(SoldierManager::SoldierList.back()->Hp(), 160);
  Run(1);
  EXPECT_EQ(SoldierManager::SoldierList.size(), before + 4) << "exactly four";
}

TEST_F(GuideTasksTest, TheTeacherTestFollowsTeacherOneAndTheProgressPauseStaysAsSet) {
  auto* tree = Tree("Teacher", "HasUnlockTeacher", "{}");
  runtime->step(Frame);
  EXPECT_EQ(Task<HasUnlockTeacher>(tree)->lastStatus(), engine::TaskStatus::Failure);
  Chapter().SetTeacherUnLock(1, true);
  tree->enable();
  runtime->step(Frame);
  EXPECT_EQ(Task<HasUnlockTeacher>(tree)->lastStatus(), engine::TaskStatus::Success);

  Tree("Pause", "SetProgressPause", R"({"IsPause":true})");
  runtime->step(Frame);
  EXPECT_TRUE(GuideServices::IsPauseProgress());
  Tree("Resume", "SetProgressPause", R"({"IsPause":false})");
  runtime->step(Frame);
  EXPECT_FALSE(GuideServices::IsPauseProgress());
}

}  // namespace
