/*
 * Drives a camera focus component through a stepped runtime and checks where the camera ends, what
 * zoom it lands on and when the caller's callback runs. CameraScene builds a tagged main camera
 * with touch controls, a target room and the component, then steps one frame so that start-up has
 * run before a test calls anything. Tests then focus, unfocus or zoom and move time on by stepping
 * the runtime. The touch camera is the shared state: the component changes its zoom and its
 * cantSmoothMove flag, and the tests read both back.
 */
#include "core/effects/ZoomInOut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "tests/support/StepFor.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

// Members are initialised in declaration order, so rt has to stay first: the runtime then exists
// before GameObject::create runs for the camera and the room.
struct CameraScene {
  Runtime rt;
  GameObject* cameraObj = GameObject::create("Main Camera");
  engine::Camera* camera = cameraObj->addComponent<engine::Camera>();
  engine::TouchCamera* touch = cameraObj->addComponent<engine::TouchCamera>();
  GameObject* room = GameObject::create("Room5");
  ZoomInOut* zoom = nullptr;

  CameraScene() {
    cameraObj->setTag("MainCamera");
    cameraObj->transform().setPosition({0, 0, -10});
    touch->camZoomMin = 5;
    touch->camZoomMax = 15;
    touch->boundaryMin = {-100, -100};
    touch->boundaryMax = {100, 100};
    touch->boundaryRecompute();
    // The start zoom of 9 lies between the limits 5 and 15, so a test can go up (to 10) or down
    // (to 6) without meeting a limit.
    touch->setCamZoom(9);
    // The room's depth of 3 differs from the camera's -10, so a focus that copied the target's
    // depth would show.
    room->transform().setPosition({6, 4, 3});
    zoom = GameObject::create("ZoomInOut")->addComponent<ZoomInOut>();
    rt.step(kFrame);  // started: finds the camera and copies the limits
  }
};

TEST(ZoomInOut, StartPublishesTheInstanceAndCopiesTheZoomLimits) {
  CameraScene s;
  EXPECT_EQ(ZoomInOut::Instance, s.zoom);
  EXPECT_EQ(s.zoom->TouchCamera.get(), s.touch);
  EXPECT_FLOAT_EQ(s.zoom->GetCameraMinSize(), 5);
  EXPECT_FLOAT_EQ(s.zoom->GetCameraMaxSize(), 15);
  destroy(s.zoom->gameObject());
  s.rt.step(kFrame);
  EXPECT_EQ(ZoomInOut::Instance, nullptr);
}

TEST(ZoomInOut, FocusMovesAndZoomsHoldingSmoothingUntilTheCallback) {
  CameraScene s;
  bool holdAtCallback = false;
  int calls = 0;
  s.zoom->FocusTargetWithScale(s.room->transform(), 10, [&] {
    ++calls;
    holdAtCallback = s.touch->cantSmoothMove;
  });
  EXPECT_TRUE(s.touch->cantSmoothMove);
  EXPECT_FLOAT_EQ(s.zoom->CameraCurrentSize, 9);  // the zoom from before the focus
  // The focus must still be running after 0.4 s and be over by 0.85 s in all. This brackets its
  // length without tying the test to an exact frame.
  StepFor(s.rt, 0.4);
  EXPECT_EQ(calls, 0);
  StepFor(s.rt, 0.45);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(holdAtCallback);  // the callback first, then the hold is released
  EXPECT_FALSE(s.touch->cantSmoothMove);
  EXPECT_FLOAT_EQ(s.touch->camZoom(), 10);
  Vec3 p = s.cameraObj->transform().position();
  EXPECT_FLOAT_EQ(p.x, 6);
  EXPECT_FLOAT_EQ(p.y, 4);
  EXPECT_FLOAT_EQ(p.z, -10);  // the camera keeps its own depth
  EXPECT_EQ(s.zoom->TargetTransform.get(), s.room);
}

TEST(ZoomInOut, FocusSizeIsClampedToTheLimits) {
  struct Case {
    float asked, expected;
  };
  // A request of 2 is raised to 5, 5 sits on the limit, 12 passes unchanged and 40 is cut to 15.
  // Each case gets a new scene, so each focus starts from zoom 9.
  for (Case c : {Case{2, 5}, Case{5, 5}, Case{12, 12}, Case{40, 15}}) {
    CameraScene s;
    s.zoom->FocusTargetWithScale(s.room->transform(), c.asked);
    // Read before any step, so the clamping has to happen in the call itself and not during the
    // movement.
    EXPECT_FLOAT_EQ(s.zoom->FocuseCameraSize, c.expected) << c.asked;
    StepFor(s.rt, 0.9);
    EXPECT_FLOAT_EQ(s.touch->camZoom(), c.expected) << c.asked;
  }
}

// A superseded focus reports as interrupted when the next one starts, so whoever waits on it goes on.
TEST(ZoomInOut, ASecondFocusSupersedesTheFirstWhoseCallbackRunsAtOnceAsInterrupted) {
  CameraScene s;
  GameObject* tavern = GameObject::create("Tavern");
  tavern->transform().setPosition({-8, 2, 0});
  int first = 0, second = 0;
  s.zoom->FocusTargetWithScale(s.room->transform(), 14, [&] { ++first; });
  StepFor(s.rt, 0.4);
  Vec3 mid = s.cameraObj->transform().position();
  // Shows that the first move was really under way, otherwise there would be nothing to supersede.
  EXPECT_GT(mid.x, 0);
  s.zoom->FocusTargetWithScale(tavern->transform(), 6, [&] { ++second; });
  EXPECT_EQ(first, 1);  // at once, before the camera arrives anywhere
  EXPECT_EQ(second, 0);
  EXPECT_FLOAT_EQ(s.zoom->CameraCurrentSize, 9);  // a chain keeps the zoom from before the first focus
  StepFor(s.rt, 1.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(s.cameraObj->transform().position().x, -8);
  EXPECT_FLOAT_EQ(s.touch->camZoom(), 6);
  EXPECT_FALSE(s.touch->cantSmoothMove);
}

// A caller that focuses again from its interrupted callback gets the camera last; every callback runs once.
TEST(ZoomInOut, AFocusStartedFromAnInterruptedCallbackIsItselfSupersededAndNothingRunsTwice) {
  CameraScene s;
  GameObject* tavern = GameObject::create("Tavern");
  tavern->transform().setPosition({-8, 2, 0});
  std::vector<std::string> calls;
  // The focus on the tavern ends this one, so the callback runs inside that call. It records
  // "first" and starts the "again" focus, which is superseded in turn before the tavern focus
  // takes hold; hence the order first, again, second and the final x of -8.
  s.zoom->FocusTargetWithScale(s.room->transform(), 14, [&] {
    calls.push_back("first");
    s.zoom->FocusTargetWithScale(s.room->transform(), 12, [&] { calls.push_back("again"); });
  });
  s.zoom->FocusTargetWithScale(tavern->transform(), 6, [&] { calls.push_back("second"); });
  StepFor(s.rt, 1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "again", "second"}));
  EXPECT_FLOAT_EQ(s.cameraObj->transform().position().x, -8);
}

TEST(ZoomInOut, StoppingOrUnfocusingAFocusInProgressRunsItsCallbackOnce) {
  for (bool unfocus : {false, true}) {
    SCOPED_TRACE(unfocus);
    CameraScene s;
    int calls = 0;
    s.zoom->FocusTargetWithScale(s.room->transform(), 14, [&] { ++calls; });
    StepFor(s.rt, 0.3);
    if (unfocus)
      s.zoom->UnFocusTarget();
    else
      s.zoom->StopZoomInOutMove();
    EXPECT_EQ(calls, 1);
    // Runs well past the focus's normal end, so a callback left scheduled after the stop would be
    // counted a second time.
    StepFor(s.rt, 1.0);
    EXPECT_EQ(calls, 1);
  }
}

TEST(ZoomInOut, UnFocusReturnsToTheRememberedZoomAndForgetsIt) {
  CameraScene s;
  s.zoom->FocusTargetWithScale(s.room->transform(), 12);
  StepFor(s.rt, 0.9);
  s.zoom->UnFocusTarget();
  StepFor(s.rt, 0.9);
  EXPECT_FLOAT_EQ(s.touch->camZoom(), 9);
  // Zero stands for no remembered zoom. The next UnFocusTarget therefore has nothing to return to
  // and leaves the zoom at 9.
  EXPECT_FLOAT_EQ(s.zoom->CameraCurrentSize, 0);
  EXPECT_EQ(s.zoom->TargetTransform.get(), nullptr);

  // Nothing remembered: only the hold and the zoom tween stop.
  s.touch->cantSmoothMove = true;
  s.zoom->UnFocusTarget();
  EXPECT_FALSE(s.touch->cantSmoothMove);
  StepFor(s.rt, 0.9);
  EXPECT_FLOAT_EQ(s.touch->camZoom(), 9);
}

TEST(ZoomInOut, CameraZoomReturnsOnlyTheChangeApplied) {
  CameraScene s;
  EXPECT_FLOAT_EQ(s.zoom->CameraZoom(3), 3);  // 9 -> 6
  EXPECT_FLOAT_EQ(s.zoom->CameraZoom(3), 1);  // stops at 5
  EXPECT_FLOAT_EQ(s.zoom->CameraZoom(3), 0);
  // From 5, a change of -20 would lead to 25; the zoom stops at 15, so the change applied is 5 -
  // 15 = -10.
  EXPECT_FLOAT_EQ(s.zoom->CameraZoom(-20), -10);
  EXPECT_FLOAT_EQ(s.touch->camZoom(), 15);
}

TEST(ZoomInOut, GuideFollowMovesByTheFrameTimeFraction) {
  CameraScene s;
  // Sets the frame time that the direct call below uses. One call covers a quarter of the way from
  // the origin to (6, 4), which gives 1.5 and 1.
  s.rt.step(0.25);
  s.zoom->FocusTargetForGuideWithMove(s.room->transform());
  Vec3 p = s.cameraObj->transform().position();
  EXPECT_FLOAT_EQ(p.x, 6 * 0.25f);
  EXPECT_FLOAT_EQ(p.y, 4 * 0.25f);
  EXPECT_FLOAT_EQ(p.z, -10);
  EXPECT_EQ(s.zoom->TargetTransform.get(), s.room);
}

// Nothing to move: the error is logged and the caller is called back at once instead of waiting for ever.
TEST(ZoomInOut, WithoutATouchCameraAFocusLogsAndCallsBackAtOnce) {
  Runtime rt;
  auto* zoom = GameObject::create("ZoomInOut")->addComponent<ZoomInOut>();
  GameObject* room = GameObject::create("Room");
  rt.step(kFrame);
  // Capturing starts after the first step, so that whatever start-up logs is not counted in the
  // single line expected below.
  Log::Capture log;
  int called = 0;
  zoom->FocusTargetWithScale(room->transform(), 10, [&] { ++called; });
  EXPECT_EQ(called, 1);
  rt.step(1.0);
  EXPECT_EQ(called, 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "ZoomInOut.FocusTargetWithScale: no touch camera");
}

TEST(ZoomInOut, DelayCallBackRunsAfterItsShortWait) {
  CameraScene s;
  int calls = 0;
  s.zoom->DelayCallBack([&] { ++calls; });
  // Still waiting at 0.07 s and done at 0.08 s, so the wait ends between the two.
  s.rt.step(0.07);
  EXPECT_EQ(calls, 0);
  s.rt.step(0.01);
  EXPECT_EQ(calls, 1);
}

}  // namespace
