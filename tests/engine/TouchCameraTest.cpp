/*
 * Checks how a touch camera turns zoom requests, boundaries and finger input into the position and
 * size of the Camera on the same object, and how the main camera is chosen. Numbers are worked out
 * for a screen of 1080 by 1920 pixels, where a camera of size s shows 2s world units from top to
 * bottom. The input tests queue touches through the static Input calls, and a step of the Runtime
 * then lets the components act on them. A Runtime is therefore made before any object, and
 * expectations about touches follow a step.
 */
#include "engine/presentation/Camera.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

TEST(TouchCamera, ZoomIsClampedToItsLimitsAndTiltFollows) {
  Runtime rt;
  GameObject* obj = GameObject::create("Main Camera");
  auto* cam = obj->addComponent<Camera>();
  auto* tc = obj->addComponent<TouchCamera>();
  tc->camZoomMin = 6;
  tc->camZoomMax = 14;
  tc->enableZoomTilt = true;
  tc->zoomTiltAngleMax = 30;
  tc->zoomTiltAngleMin = 0;
  struct Case {
    float asked, expected;
  };
  // Asks below, inside and above the range 6 to 14. The order matters: the last case leaves the
  // zoom at 14, where the tilt check after the loop expects the smallest angle.
  for (Case c : {Case{2, 6}, Case{10, 10}, Case{99, 14}}) {
    tc->setCamZoom(c.asked);
    EXPECT_FLOAT_EQ(tc->camZoom(), c.expected);
    // The zoom is the size of the camera itself, so both values must agree after each call.
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.expected);
  }
  EXPECT_FLOAT_EQ(tc->tilt(), 0);  // at the largest zoom
  // Tilt runs against zoom: the smallest zoom, 6, gives the largest angle, 30.
  tc->setCamZoom(6);
  EXPECT_FLOAT_EQ(tc->tilt(), 30);
}

TEST(TouchCamera, BoundariesKeepTheViewInsideAndRecomputeWhenWidened) {
  Runtime rt;
  GameObject* obj = GameObject::create("Main Camera");
  obj->addComponent<Camera>();
  auto* tc = obj->addComponent<TouchCamera>();
  tc->camZoomMin = 2;
  tc->camZoomMax = 10;
  tc->boundaryMin = {-10, -20};
  tc->boundaryMax = {10, 20};
  tc->setCamZoom(8);  // view 9 wide (1080/1920 * 16), 16 high
  tc->setCenter({100, 100});
  // The centre stops half a view short of the edge: 10 - 9/2 = 5.5 across and 20 - 16/2 = 12 up.
  EXPECT_FLOAT_EQ(tc->center().x, 10 - 4.5f);
  EXPECT_FLOAT_EQ(tc->center().y, 20 - 8);
  tc->boundaryMax = {30, 20};
  // The bounds are plain fields, so the call comes after the change to them. The limit across then
  // moves from 5.5 to 25.5.
  tc->boundaryRecompute();
  tc->setCenter({100, 100});
  EXPECT_FLOAT_EQ(tc->center().x, 30 - 4.5f);
  // An area narrower than the view keeps the camera centred on it.
  tc->boundaryMin = {-1, -20};
  // The area is 2 wide and the view 9, so no centre keeps the view inside. The request for x = 5
  // ends at the middle, (-1 + 1)/2 = 0.
  tc->boundaryMax = {1, 20};
  tc->boundaryRecompute();
  tc->setCenter({5, 0});
  EXPECT_FLOAT_EQ(tc->center().x, 0);
}

// A camera of size 5 (192 px a world unit) in a wide area, with its input controller, started.
struct DragCamera {
  // Declared first because members are built in declaration order: the runtime must exist when the
  // initializer of obj creates the object. For the same reason it is destroyed last.
  Runtime rt;
  GameObject* obj = GameObject::create("Main Camera");
  TouchCamera* tc = nullptr;
  TouchInputController* input = nullptr;
  DragCamera() {
    // Size 5 shows 10 units over 1920 px, which gives the 192 px a unit that the drags below are
    // measured in.
    obj->addComponent<Camera>()->orthographicSize = 5;
    tc = obj->addComponent<TouchCamera>();
    tc->boundaryMin = {-100, -100};
    tc->boundaryMax = {100, 100};
    tc->boundaryRecompute();
    input = obj->addComponent<TouchInputController>();
    // One frame passes before a test sends input, so the controller has had its start by then.
    rt.step(1.0 / 60);
  }
};

TEST(TouchCamera, DraggingPansSetsTheFlagsAndInertiaHoldsWhileSmoothingIsBlocked) {
  DragCamera cam;
  auto& rt = cam.rt;
  auto* tc = cam.tc;
  auto* input = cam.input;
  Input::press(Vec2{500, 500});
  Input::moveTo(Vec2{692, 500});  // 192 px = 1 world unit at size 5
  // The camera moves against the finger, so that the ground follows it: 192 px to the right puts
  // the centre at x = -1.
  rt.step(1.0 / 60);
  EXPECT_TRUE(input->isDragging());
  EXPECT_NEAR(tc->center().x, -1, 1e-4);
  Input::release();
  // Set after the release but before the next step, so no frame of glide can run in between.
  tc->cantSmoothMove = true;
  // Half a second of frames, long enough for leftover speed to show up as a shift of the centre.
  for (int i = 0; i < 30; ++i) rt.step(1.0 / 60);
  EXPECT_FALSE(input->isDragging());
  EXPECT_NEAR(tc->center().x, -1, 1e-4);  // no drift while held
  EXPECT_EQ(tc->velocity(), Vec2{});
  // Two pointers held down at once, with ids 0 and 1, make a pinch.
  Input::press(Vec2{400, 500}, 0);
  Input::press(Vec2{600, 500}, 1);
  rt.step(1.0 / 60);
  EXPECT_TRUE(input->isPinching());
  // Switching the controller off ends the pinch at once, with no step in between.
  input->setEnabled(false);
  EXPECT_FALSE(input->isPinching());
}

TEST(TouchCamera, TheGuideSwitchEndsADragAndIgnoresTouchesUntilCleared) {
  DragCamera cam;
  auto& rt = cam.rt;
  auto* tc = cam.tc;
  auto* input = cam.input;
  Input::press(Vec2{500, 500});
  Input::moveTo(Vec2{692, 500});
  rt.step(1.0 / 60);
  ASSERT_TRUE(input->isDragging());
  // Raised while the finger is still down, so the next step has a running drag to end.
  tc->isGuideShowing = true;
  rt.step(1.0 / 60);
  EXPECT_FALSE(input->isDragging()) << "a drag under way ends at once";
  // Taken after the drag has ended, so the comparison below covers just the time in which the
  // guide shows.
  const float x = tc->center().x;
  // First the rest of the old drag, then a whole pinch whose fingers move from 200 to 300 px
  // apart. If counted, the first could pan or glide and the second could change the zoom from 5.
  Input::moveTo(Vec2{900, 500});
  Input::release();
  Input::press(Vec2{400, 500}, 0);
  Input::press(Vec2{600, 500}, 1);
  Input::moveTo(Vec2{700, 500}, 1);
  for (int i = 0; i < 10; ++i) rt.step(1.0 / 60);
  EXPECT_FALSE(input->isDragging());
  EXPECT_FALSE(input->isPinching());
  EXPECT_FLOAT_EQ(tc->center().x, x) << "no pan and no glide while the guide shows";
  EXPECT_FLOAT_EQ(tc->camZoom(), 5);
  // Both fingers are lifted, and a frame passes, before the switch is cleared. The next press then
  // begins a new drag and is not a third finger on the old pinch.
  Input::release(0);
  Input::release(1);
  rt.step(1.0 / 60);
  tc->isGuideShowing = false;
  Input::press(Vec2{500, 500});
  Input::moveTo(Vec2{692, 500});
  rt.step(1.0 / 60);
  EXPECT_TRUE(input->isDragging()) << "touches count again once the switch is cleared";
}

// A drag that begins on an interface list scrolls the list and leaves the campus where it is; one beside it pans.
TEST(TouchCamera, ADragBegunOnAScrollViewScrollsItAndNotTheCamera) {
  DragCamera cam;
  auto* canvas = RectTransform::create("Canvas")->gameObject();
  canvas->addComponent<Canvas>();
  auto* list = ScrollView::create("List", canvas);
  // Here rt is the list's rectangle; the runtime is reached as cam.rt.
  auto* rt = list->getComponent<RectTransform>();
  // With anchors and pivot at zero the list covers the 400 by 400 corner at the origin, so a press
  // at (200, 200) lands on it and one at (700, 700) beside it.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = {400, 400};
  // Content 2000 high in a window of 400 leaves 1600 to scroll, so a drag of 192 meets no end
  // stop.
  list->content->sizeDelta = {0, 2000};
  cam.tc->cantSmoothMove = true;  // no glide after the release
  cam.rt.step(1.0 / 60);
  Input::drag({200, 200}, {200, 392}, 0, 4);
  cam.rt.step(1.0 / 60);
  EXPECT_NEAR(list->content->anchoredPosition.y, 192, 1e-3);
  EXPECT_FALSE(cam.input->isDragging());
  // The same 192 px would have moved the camera by a whole unit had the drag reached it.
  EXPECT_FLOAT_EQ(cam.tc->center().y, 0);
  Input::drag({700, 700}, {700, 892}, 0, 4);
  cam.rt.step(1.0 / 60);
  EXPECT_NEAR(cam.tc->center().y, -1, 1e-3) << "a drag beside the list pans";
  EXPECT_NEAR(list->content->anchoredPosition.y, 192, 1e-3);
}

TEST(Camera, WorldAndScreenPointsRoundTrip) {
  Runtime rt;
  GameObject* obj = GameObject::create("Main Camera");
  obj->setTag("MainCamera");
  obj->transform().setPosition({3, 4, -10});
  auto* cam = obj->addComponent<Camera>();
  cam->orthographicSize = 8;
  EXPECT_EQ(Camera::main(), cam);
  Vec3 s = cam->worldToScreen({3, 4, 0});
  // The camera's own x and y land in the middle of the screen, 1080/2 and 1920/2.
  EXPECT_FLOAT_EQ(s.x, 540);
  EXPECT_FLOAT_EQ(s.y, 960);
  EXPECT_FLOAT_EQ(cam->worldToScreen({3, 12, 0}).y, 1920);  // the top edge is size units up
  Vec3 w = cam->screenToWorld({100, 200, 10});
  Vec3 back = cam->worldToScreen(w);
  // Compares x and y alone; a small tolerance covers the rounding of two conversions.
  EXPECT_NEAR(back.x, 100, 1e-3);
  EXPECT_NEAR(back.y, 200, 1e-3);
}

// Which camera is the main one as cameras come, change and go: the tagged one first in update order, else the
// first camera in update order; an object counts by its first camera only.
TEST(Camera, TheMainCameraIsTheFirstTaggedOneElseTheFirstOne) {
  Runtime rt;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* a = GameObject::create("a");
  GameObject* b = GameObject::create("b");
  GameObject* c = GameObject::create("c");
  // Cameras are added to c, then b, then a, the reverse of the order in which the objects were
  // made, so the two orders give different answers.
  auto* cc = c->addComponent<Camera>();
  auto* cb = b->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cb) << "the first in update order, not in adding order";
  auto* ca = a->addComponent<Camera>();
  // Moves a behind the other roots without changing its place in the update order.
  a->setAsLastSibling();
  EXPECT_EQ(Camera::main(), ca) << "update order, not the order of the roots";
  c->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), cc);
  b->setTag("MainCamera");
  EXPECT_EQ(Camera::main(), cb);
  // An inactive object drops out even with the tag, so the next tagged one, c, takes over.
  b->setActive(false);
  EXPECT_EQ(Camera::main(), cc);
  b->setActive(true);
  cb->setEnabled(false);
  // The second camera on b is enabled, yet b is still passed over because its first one is off.
  b->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cc) << "b's first camera is off";
  cc->setEnabled(false);
  // No tagged object has a usable first camera left, so the choice falls back to the untagged a.
  EXPECT_EQ(Camera::main(), ca);
  destroy(a);
  // Lets the destruction take effect. What remains is c's disabled camera and b, whose enabled
  // second camera still does not count, hence null.
  rt.step(1.0 / 60);
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* copy = instantiate(*c);
  // The copy was taken from an object whose camera is off, so it is switched on here.
  copy->getComponent<Camera>()->setEnabled(true);
  EXPECT_EQ(Camera::main(), copy->getComponent<Camera>());
}

}  // namespace
