#include "engine/ui/Input.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Rendering.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

struct Scene {
  Runtime rt;
  RectTransform* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  Scene() {
    canvas = RectTransform::create("Canvas");
    canvas->gameObject()->addComponent<Canvas>();
    button = makeButton("Btn", {0, 0});
    button->onClick.addListener([this] { ++clicks; });
    rt.step(1.0 / 60);
  }
  Button* makeButton(std::string name, Vec2 at) {
    RectTransform* rt = RectTransform::create(std::move(name), canvas->gameObject());
    rt->anchoredPosition = at;
    rt->sizeDelta = {200, 100};
    rt->gameObject()->addComponent<Image>();
    return rt->gameObject()->addComponent<Button>();
  }
  void frame() { rt.step(1.0 / 60); }
};

TEST(Input, PressAndReleaseOverAButtonClicksOnce) {
  Scene s;
  Input::tap(s.button->gameObject());
  EXPECT_EQ(s.clicks, 0);  // delivered in the next frame
  s.frame();
  EXPECT_EQ(s.clicks, 1);
  s.frame();
  EXPECT_EQ(s.clicks, 1);
}

TEST(Input, APressBegunElsewhereOrLeavingTheButtonGivesNoClick) {
  Scene s;
  Input::press(Vec2{100, 100});    // empty screen corner
  Input::release(Vec2{540, 960});  // released over the button
  s.frame();
  EXPECT_EQ(s.clicks, 0);
  Input::press(Vec2{540, 960});
  Input::release(Vec2{100, 100});
  s.frame();
  EXPECT_EQ(s.clicks, 0);
}

TEST(Input, NonInteractableOrInactiveButtonsIgnoreTaps) {
  Scene s;
  s.button->interactable = false;
  Input::tap(s.button->gameObject());
  s.frame();
  EXPECT_EQ(s.clicks, 0);
  s.button->interactable = true;
  auto* group = s.canvas->gameObject()->addComponent<CanvasGroup>();
  group->interactable = false;
  Input::tap(Vec2{540, 960});
  s.frame();
  EXPECT_EQ(s.clicks, 0);
  group->interactable = true;
  s.button->gameObject()->setActive(false);
  Input::tap(Vec2{540, 960});
  s.frame();
  EXPECT_EQ(s.clicks, 0);
  EXPECT_EQ(Input::raycastUI({540, 960}), nullptr);
}

TEST(Input, TheTopmostTargetWinsAndAFilterCanLetTapsThrough) {
  Scene s;
  // A later sibling covering the button takes the tap.
  RectTransform* mask = RectTransform::create("Mask", s.canvas->gameObject());
  mask->stretch();
  auto* img = mask->gameObject()->addComponent<Image>();
  EXPECT_EQ(Input::raycastUI({540, 960}), mask->gameObject());
  Input::tap(Vec2{540, 960});
  s.frame();
  EXPECT_EQ(s.clicks, 0);
  // A hole in the mask over the button passes taps inside it only.
  img->raycastFilter = [](Vec2 p) { return !(Rect{440, 910, 200, 100}.contains(p.x, p.y)); };
  Input::tap(Vec2{540, 960});
  s.frame();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(Input::raycastUI({10, 10}), mask->gameObject());
  // A canvas group that does not block raycasts hides its subtree from hits.
  mask->gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Input::raycastUI({10, 10}), nullptr);
}

TEST(Input, ARectangleUnderAWorldObjectTakesNoInterfaceTap) {
  Scene s;
  // A hit-point bar over a building: drawn in the world, made after the interface, covering the button's point.
  GameObject* building = GameObject::create("Tower", GameObject::create("World"));
  RectTransform* bar = RectTransform::create("hpBar", building);
  bar->sizeDelta = {2000, 2000};
  bar->gameObject()->addComponent<Image>();
  s.frame();
  EXPECT_EQ(Input::raycastUI({540, 960}), s.button->gameObject());
  Input::tap(Vec2{540, 960});
  s.frame();
  EXPECT_EQ(s.clicks, 1);
  // The same rectangle as a root of its own is interface again.
  bar->gameObject()->setParent(nullptr);
  EXPECT_EQ(Input::raycastUI({540, 960}), bar->gameObject());
}

TEST(Input, ACanvasBelowWorldObjectsTakesTapsAndWhatIsAboveItStillCounts) {
  Scene s;
  // A canvas deep under plain objects, over the first one: its button is on top.
  GameObject* holder = GameObject::create("Holder", GameObject::create("World"));
  RectTransform* inner = RectTransform::create("Inner", holder);
  inner->gameObject()->addComponent<Canvas>();
  RectTransform* top = RectTransform::create("Top", inner->gameObject());
  top->sizeDelta = {300, 300};
  top->gameObject()->addComponent<Image>();
  EXPECT_EQ(Input::raycastUI({540, 960}), top->gameObject());
  EXPECT_EQ(Input::raycastAllUI({540, 960}), (std::vector<GameObject*>{top->gameObject(), s.button->gameObject()}));
  // A group that lets raycasts through, on a plain object above the canvas, hides what the canvas holds.
  auto* group = holder->addComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(Input::raycastUI({540, 960}), s.button->gameObject());
  group->blocksRaycasts = true;
  // A mask on a world rectangle above the canvas clips it to that rectangle.
  RectTransform* clip = RectTransform::create("Clip", holder->parent());
  clip->sizeDelta = {10, 10};
  clip->gameObject()->addComponent<RectMask2D>();
  holder->setParent(clip->gameObject(), false);
  EXPECT_EQ(Input::raycastUI({540, 960}), top->gameObject());
  EXPECT_EQ(Input::raycastUI({540 + 100, 960}), s.button->gameObject());
  // Gone with the canvas.
  inner->gameObject()->setActive(false);
  EXPECT_EQ(Input::raycastUI({540, 960}), s.button->gameObject());
}

TEST(Input, OfTwoCanvasesOfOneOrderTheLaterInUpdateOrderIsOnTop) {
  Scene s;
  RectTransform* second = RectTransform::create("Canvas2");
  second->gameObject()->addComponent<Canvas>();
  RectTransform* cover = RectTransform::create("Cover", second->gameObject());
  cover->gameObject()->addComponent<Image>();
  EXPECT_EQ(Input::raycastUI({540, 960}), cover->gameObject());
  // Moving a root among the roots leaves the update order, and what is on top, as they were.
  second->gameObject()->setAsFirstSibling();
  EXPECT_EQ(Input::raycastUI({540, 960}), cover->gameObject());
  s.canvas->gameObject()->getComponent<Canvas>()->sortingOrder = 1;
  EXPECT_EQ(Input::raycastUI({540, 960}), s.button->gameObject());
}

TEST(Input, PointerOverUIFollowsThePointerAndEachFinger) {
  Scene s;
  EXPECT_FALSE(Input::pointerOverUI());
  Input::press(Vec2{540, 960}, 0);
  s.frame();
  EXPECT_TRUE(Input::pointerOverUI());
  EXPECT_TRUE(Input::pointerOverUI(0));
  EXPECT_TRUE(Input::mouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);
  s.frame();
  EXPECT_FALSE(Input::mouseButtonDown(0));
  EXPECT_TRUE(Input::mouseButton(0));
  Input::release(Vec2{10, 10}, 0);
  s.frame();
  EXPECT_FALSE(Input::pointerOverUI());
  s.frame();
  EXPECT_FALSE(Input::pointerOverUI(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, MultiTouchOffIgnoresLaterFingersAndTheSnapshotChanges) {
  Scene s;
  Input::setMultiTouchEnabled(false);
  std::string before = Input::snapshot();
  Input::press(Vec2{10, 10}, 0);
  Input::press(Vec2{20, 20}, 1);
  s.frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_NE(Input::snapshot(), before);
}

// The world camera taps are cast from.
void MakeMainCamera() {
  GameObject* camObj = GameObject::create("Main Camera");
  camObj->setTag("MainCamera");
  camObj->addComponent<Camera>()->orthographicSize = 5;
}

struct Tapped : Component, TapHandler {
  int taps = 0;
  void onTap() override { ++taps; }
};

TEST(Input, WorldTapsNeedPressAndReleaseOnTheTopmostCollider) {
  Runtime rt;
  MakeMainCamera();
  GameObject* low = GameObject::create("tavern");
  low->addComponent<TapCollider2D>()->size = {2, 2};
  auto* lowTaps = low->addComponent<Tapped>();
  GameObject* high = GameObject::create("fountain");
  high->transform().setPosition({1, 0, 0});
  high->addComponent<TapCollider2D>()->size = {2, 2};
  high->addComponent<Renderer>()->sortingOrder = 5;
  auto* highTaps = high->addComponent<Tapped>();
  rt.step(1.0 / 60);
  Camera* cam = Camera::main();
  auto screen = [&](float x, float y) { return cam->worldToScreen({x, y, 0}).xy(); };

  Input::tap(screen(-0.5f, 0));
  rt.step(1.0 / 60);
  EXPECT_EQ(lowTaps->taps, 1);
  Input::tap(screen(0.5f, 0));  // both overlap here: the higher order wins
  rt.step(1.0 / 60);
  EXPECT_EQ(highTaps->taps, 1);
  EXPECT_EQ(lowTaps->taps, 1);
  Input::press(screen(-0.8f, 0));
  Input::release(screen(1.8f, 0));  // ended over another collider
  rt.step(1.0 / 60);
  EXPECT_EQ(lowTaps->taps + highTaps->taps, 2);
  // Taps reach world objects even under UI (the game filters them).
  RectTransform* cover = RectTransform::create("Canvas");
  cover->gameObject()->addComponent<Canvas>();
  cover->gameObject()->addComponent<Image>();
  Input::tap(screen(-0.5f, 0));
  rt.step(1.0 / 60);
  EXPECT_EQ(lowTaps->taps, 2);
  EXPECT_TRUE(Input::pointerOverUI());
}

// Colliders added to an object after it was made, cloned with it, or on an object that went, as the tap sees them.
TEST(Input, TheTopmostColliderIsFoundAmongThoseThatExistNow) {
  Runtime rt;
  MakeMainCamera();
  GameObject* first = GameObject::create("first");
  GameObject* second = GameObject::create("second");
  auto* firstTaps = first->addComponent<Tapped>();
  auto* secondTaps = second->addComponent<Tapped>();
  rt.step(1.0 / 60);
  const Vec2 at = Camera::main()->worldToScreen({0, 0, 0}).xy();
  auto tap = [&] {
    Input::tap(at);
    rt.step(1.0 / 60);
  };
  tap();
  EXPECT_EQ(firstTaps->taps + secondTaps->taps, 0);  // no collider yet

  // Of equal orders the later object in update order wins, wherever it stands among the roots.
  second->addComponent<TapCollider2D>();
  first->addComponent<TapCollider2D>();
  second->setAsFirstSibling();
  tap();
  EXPECT_EQ(secondTaps->taps, 1);
  EXPECT_EQ(firstTaps->taps, 0);
  // Only an object's first collider counts.
  second->getComponent<TapCollider2D>()->setEnabled(false);
  second->addComponent<TapCollider2D>();
  tap();
  EXPECT_EQ(firstTaps->taps, 1);

  // A clone comes later than both; once it is gone the first takes taps again.
  GameObject* copy = instantiate(*first);
  auto* copyTaps = copy->getComponent<Tapped>();
  const int copied = copyTaps->taps;
  rt.step(1.0 / 60);
  tap();
  EXPECT_EQ(copyTaps->taps, copied + 1);
  EXPECT_EQ(firstTaps->taps, 1);
  destroy(copy);
  rt.step(1.0 / 60);
  tap();
  EXPECT_EQ(firstTaps->taps, 2);
  EXPECT_EQ(secondTaps->taps, 1);
}

// A click that hides the interface under the pointer (a window's backdrop closing it) still counts as over the
// interface for the world tap of the same release, so what lay under the window is not tapped through it.
TEST(Input, AWorldTapUnderAClickThatHidesTheInterfaceSeesThePointerOverIt) {
  Scene s;
  MakeMainCamera();
  struct Filtered : Component, TapHandler {
    int taps = 0, overUi = 0;
    void onTap() override { ++(Input::pointerOverUI() ? overUi : taps); }
  };
  GameObject* room = GameObject::create("room");
  room->addComponent<TapCollider2D>()->size = {2, 2};
  auto* heard = room->addComponent<Filtered>();
  s.button->onClick.addListener([&] { s.button->gameObject()->setActive(false); });
  s.frame();
  const Vec2 at = Camera::main()->worldToScreen({0, 0, 0}).xy();
  ASSERT_EQ(Input::raycastUI(at), s.button->gameObject());
  Input::tap(at);
  s.frame();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(heard->overUi, 1);
  EXPECT_EQ(heard->taps, 0);
  // Afterwards the pointer is over nothing, and the next tap reaches the room.
  EXPECT_FALSE(Input::pointerOverUI());
  Input::tap(at);
  s.frame();
  EXPECT_EQ(heard->taps, 1);
}

}  // namespace
