// The guide layer over a real window: the mask swallows taps outside the click region's hole, and a tap on the
// region over a button runs that button's own listeners, which send the step its event.
#include "core/windows/WindowRegistry.h"
#include "guide/GuideGlobalVarMgr.h"
#include "tests/guide/GuideFixture.h"

namespace {

// Starts the GuideAdvanced step first and opens the training room window over it afterwards,
// because a start closes the windows that are open. The tests then place the finger and the region
// through the manager, and the two counters record what the window's buttons send to the step.
class GuideMaskTest : public GuideFixture {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests use the pointers below
  // without checking them again.
  void SetUp() override {
    ASSERT_TRUE(StartPastTheFirstStep());
    GuideServices::DoStartGuide(GuideStep::GuideAdvanced);
    ASSERT_TRUE(Running());
    window = WindowRegistry::Find("TrainingRoomWindow");
    ASSERT_NE(window, nullptr);
    window->ShowWindow(WindowArgs{5});
    Run(0.5);
    ASSERT_TRUE(window->IsWindowShowed);
    close = WindowNode("TrainingRoomWindow", "Panel/Header/Close");
    level = WindowNode("TrainingRoomWindow", "Panel/viewRoom/InformatItem/LvUpBtn");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(level, nullptr);
    // The step's tree hears what the window sends.
    auto* tree = Mgr().CurrTree();
    // The listeners hang on the tree that runs now, so the step has to be started before this
    // line.
    tree->registerEvent("ClickClose", tree->findTask(0), [this] { ++closeEvents; });
    tree->registerEvent("ClickUpgrade", tree->findTask(0), [this] { ++upgradeEvents; });
  }

  // The circle region over the close button, as a click-region task puts it.
  void PointAtClose() {
    // Position and size are read from the layout below, so it is brought up to date first; old
    // values could put the hole beside the button.
    engine::Layout::rebuildAll();
    auto* rect = close->getComponent<engine::RectTransform>();
    Mgr().SetFingerPos3(rect->position());
    // The third argument, false, asks for the circle, which keeps its fixed CircleSize whatever
    // size is passed. The button given here is the one whose listeners a tap on the region runs.
    Mgr().SetClickRegion(true, true, false, rect->size(), close->getComponent<engine::Button>(), true);
    Mgr().ShowFinger(true);
  }
  void Tap(engine::GameObject* node) {
    engine::Input::tap(node);
    runtime->step(Frame);
  }

  Window* window = nullptr;
  engine::GameObject* close = nullptr;
  engine::GameObject* level = nullptr;
  int closeEvents = 0, upgradeEvents = 0;
};

TEST_F(GuideMaskTest, ATapOutsideTheHoleDoesNothingAndATapOnTheRegionRunsTheButtonAndSendsTheEvent) {
  PointAtClose();
  Run(0.5);  // the region settles
  const int lv = Chapter().GetBuilderLevel(5);
  Tap(level);
  EXPECT_EQ(upgradeEvents, 0) << "the level button lies under the mask";
  EXPECT_EQ(Chapter().GetBuilderLevel(5), lv);
  EXPECT_TRUE(window->IsWindowShowed);
  Tap(close);
  Run(1);
  EXPECT_EQ(closeEvents, 1);
  EXPECT_FALSE(window->IsWindowShowed) << "the real button's listener closed the window";
}

TEST_F(GuideMaskTest, TheRegionIgnoresTapsUntilItHasSettled) {
  PointAtClose();
  // No frame has passed since the region was placed, so it is still at three times its size. This
  // tap is lost, not held back: the count after the second tap is 1, not 2.
  Tap(close);
  EXPECT_EQ(closeEvents, 0) << "still growing in";
  EXPECT_TRUE(window->IsWindowShowed);
  Run(0.5);
  Tap(close);
  EXPECT_EQ(closeEvents, 1);
}

TEST_F(GuideMaskTest, ARegionWithoutAButtonLetsTapsThroughItsHoleAndAMaskWithoutAHoleTakesEveryTap) {
  // As over a campus object: the region itself takes no tap, the hole passes it to what lies beneath.
  engine::Layout::rebuildAll();
  auto* rect = close->getComponent<engine::RectTransform>();
  Mgr().SetFingerPos3(rect->position());
  Mgr().SetClickRegion(true, true, false, rect->size(), nullptr, true);
  Run(0.5);
  auto* mask = UiNode("GuideMgr/viewGuide/maskFront")->getComponent<EventPenetrate>();
  auto hole = mask->Target;
  // Target is what gives the mask its hole. With null the tap is swallowed; with the old target
  // back, the same tap reaches the close button itself.
  mask->Target = nullptr;
  Tap(close);
  EXPECT_EQ(closeEvents, 0);
  EXPECT_TRUE(window->IsWindowShowed);
  mask->Target = hole;
  Tap(close);
  EXPECT_EQ(closeEvents, 1);
}

TEST_F(GuideMaskTest, TheRegionTakesTheButtonsSizeForABoxAndIsACircleOtherwise) {
  auto* region = UiNode(GuideScene::RegionPath)->getComponent<engine::RectTransform>();
  PointAtClose();
  EXPECT_EQ(region->sizeDelta, (engine::Vec2{GuideMgr::CircleSize, GuideMgr::CircleSize}));
  EXPECT_FLOAT_EQ(region->transform().localScale().x, 3) << "it grows in from three times its size";
  // One frame beyond the 0.35 seconds, so that rounding in the summed frame times cannot leave the
  // scale just above 1.
  Run(0.35 + Frame);
  EXPECT_FLOAT_EQ(region->transform().localScale().x, 1);
  const auto size = close->getComponent<engine::RectTransform>()->size();
  Mgr().SetClickRegion(true, true, true, size, nullptr, true);
  EXPECT_EQ(region->sizeDelta, size);
  // A box sends its own event, not the button's.
  int infos = 0;
  Mgr().CurrTree()->registerEvent("ClickTaskInfo", Mgr().CurrTree()->findTask(0), [&] { ++infos; });
  Run(0.5);
  Tap(close);
  EXPECT_EQ(infos, 1);
  EXPECT_EQ(closeEvents, 0);
  Mgr().SetClickRegion(false, true, true, {0, 0}, nullptr, true);
  EXPECT_EQ(region->sizeDelta, (engine::Vec2{0, 0}));
  Tap(close);
  EXPECT_EQ(infos, 1) << "hidden, the box has no listener and no hole";
}

TEST_F(GuideMaskTest, WindowsPublishTheirButtonsAsTargetsAndOtherIndexesChangeNothing) {
  auto* runes = WindowRegistry::Find("RunesGalleryWindow");
  ASSERT_NE(runes, nullptr);
  runes->ShowWindow(WindowArgs{});
  Run(0.5);
  const auto* published = engine::GlobalVariables::get<engine::Handle<engine::GameObject>>("holywaterUnlockBt");
  ASSERT_NE(published, nullptr);
  ASSERT_NE(published->get(), nullptr) << "the first rune card's button";
  EXPECT_EQ(published->get()->name(), "LvUpBtn");

  auto* vars = GuideGlobalVarMgr::Instance();
  ASSERT_NE(vars, nullptr);
  vars->SetFightSoldierUI(1, close);
  // Index 1 is stored and published as fightSoldierUI1. Index 3 neither lands in slot 2 nor
  // creates a variable of its own.
  vars->SetFightSoldierUI(3, level);
  EXPECT_EQ(engine::GlobalVariables::get<engine::Handle<engine::GameObject>>("fightSoldierUI1")->get(), close);
  EXPECT_EQ(vars->fightSoldierUI2.get(), nullptr);
  EXPECT_EQ(engine::GlobalVariables::get<engine::Handle<engine::GameObject>>("fightSoldierUI3"), nullptr);
}

TEST_F(GuideMaskTest, EveryTargetTheTreesNameResolvesInTheRunningGame) {
  for (const auto& place : GuideScene::Targets()) {
    auto* target = GuideScene::Resolve(place);
    EXPECT_NE(target, nullptr) << place.field << " at " << place.path;
    // A place is reached in two ways, by its path and by the variable published under its field
    // name, and both must end at the same object. The null check is an ASSERT because the handle
    // is dereferenced next.
    const auto* published = engine::GlobalVariables::get<engine::Handle<engine::GameObject>>(place.field);
    ASSERT_NE(published, nullptr) << place.field;
    EXPECT_EQ(published->get(), target) << place.field;
  }
}

}  // namespace
