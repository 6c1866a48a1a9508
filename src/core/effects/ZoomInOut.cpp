/*
 * Drives the touch camera with tweens: one moves its transform, another, held in CameraScale,
 * changes its zoom. A scaled focus remembers the zoom it started from, parks its callback in
 * pendingCallback_ and suspends the controller's smoothing; UnFocusTarget lifts that and tweens
 * back to the remembered zoom. onStarted finds the controller and copies its zoom limits, so it
 * must run before a focus is asked for. Tween callbacks hold handles, as the camera or this
 * component may be gone when they fire.
 */
#include "core/effects/ZoomInOut.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/TweenKinds.h"

using engine::Tweens;
using engine::Vec3;

void ZoomInOut::onStarted() {
  Instance = this;
  Camera = engine::Camera::main();
  TouchCamera = Camera ? Camera->getComponent<engine::TouchCamera>() : nullptr;
  if (auto* tc = TouchCamera.get()) {
    CameraMinSize = tc->camZoomMin;
    CameraMaxSize = tc->camZoomMax;
  }
}

void ZoomInOut::onDestroyed() {
  if (Instance == this) Instance = nullptr;
  Tweens::kill(CameraScale);
}

engine::TouchCamera* ZoomInOut::Controller(const char* operation) const {
  auto* tc = TouchCamera.get();
  if (!tc) engine::Log::error(std::string("ZoomInOut.") + operation + ": no touch camera");
  return tc;
}

void ZoomInOut::RunPendingCallback() {
  // Moving the pointer out first lets the callback start a new focus whose entry is left alone
  // here. Emptying the shared function before calling it makes it run once, since the zoom's
  // completion holds the same function and then finds it empty.
  auto pending = std::move(pendingCallback_);
  if (pending && *pending) std::exchange(*pending, {})();
}

void ZoomInOut::FocusTargetWithScale(engine::Transform& target, float size, std::function<void()> callback) {
  auto* tc = Controller("FocusTargetWithScale");
  if (!tc) {
    if (callback) callback();
    return;
  }
  Tweens::kill(CameraScale);
  // The superseded focus reports now; its caller may start another focus, which this one then supersedes too.
  while (pendingCallback_) {
    RunPendingCallback();
    Tweens::kill(CameraScale);
  }
  TargetTransform = target.gameObject();
  // From a zoom of 10, focusing to 5 and then to 3 leaves 10 stored, so the way back does not end
  // at 5.
  if (CameraCurrentSize <= 0) CameraCurrentSize = tc->camZoom();
  if (size <= CameraMinSize) size = CameraMinSize;
  if (size >= CameraMaxSize) size = CameraMaxSize;
  FocuseCameraSize = size;

  engine::Transform& cam = tc->transform();
  Tweens::killTarget(&cam);
  Vec3 goal = target.position();
  // Keeping the camera's own depth limits the move to x and y; the target's z would pull the
  // camera into the target's plane.
  goal.z = cam.position().z;
  engine::tweenMove(cam, goal, FocusDuration);

  tc->cantSmoothMove = true;
  engine::Handle<engine::TouchCamera> h(tc);
  auto pending = std::make_shared<std::function<void()>>(std::move(callback));
  pendingCallback_ = pending;
  engine::Handle<ZoomInOut> self(this);
  CameraScale = Tweens::floatTo([h] { return h ? h->camZoom() : 0.0; },
                                [h](double z) {
                                  if (h) h->setCamZoom(float(z));
                                },
                                FocuseCameraSize, FocusDuration, engine::targetOf(*tc))
                    .onComplete([h, self, pending] {
                      // A later focus may have stored its own entry by now, so only the entry that
                      // belongs to this zoom is dropped.
                      if (self && self->pendingCallback_ == pending) self->pendingCallback_.reset();
                      if (*pending) std::exchange(*pending, {})();
                      if (h) h->cantSmoothMove = false;
                    });
}

void ZoomInOut::FocusTargetForGuideWithMove(engine::Transform& target) {
  auto* main = engine::Camera::main();
  if (!main) return;
  auto* tc = Controller("FocusTargetForGuideWithMove");
  if (!tc) return;
  TargetTransform = target.gameObject();
  engine::Transform& cam = tc->transform();
  Vec3 p = cam.position();
  Vec3 goal{target.position().x, target.position().y, main->transform().position().z};
  // The frame time serves as the fraction of the remaining distance to cover: at 0.02 s the camera
  // moves 2% of the way, slowing as it nears. The cap of 1 keeps a long frame from overshooting.
  float c = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
  cam.setPosition(p + (goal - p) * c);
}

void ZoomInOut::UnFocusTarget() {
  auto* tc = Controller("UnFocusTarget");
  if (!tc) return;
  tc->cantSmoothMove = false;
  Tweens::kill(CameraScale);
  RunPendingCallback();
  if (CameraCurrentSize == 0) return;
  CameraCurrentSize = std::clamp(CameraCurrentSize, CameraMinSize, CameraMaxSize);
  engine::Handle<engine::TouchCamera> h(tc);
  engine::Handle<ZoomInOut> self(this);
  CameraScale = Tweens::floatTo([h] { return h ? h->camZoom() : 0.0; },
                                [h](double z) {
                                  if (h) h->setCamZoom(float(z));
                                },
                                CameraCurrentSize, FocusDuration, engine::targetOf(*tc))
                    .onComplete([self] {
                      if (!self) return;
                      self->TargetTransform.reset();
                      // Forgotten only on arrival, so a focus that interrupts the return still
                      // finds the original zoom instead of storing a halfway value.
                      self->CameraCurrentSize = 0;
                    });
}

float ZoomInOut::CameraZoom(float amount) {
  auto* tc = Controller("CameraZoom");
  if (!tc) return 0;
  float old = tc->camZoom();
  // At a zoom of 6 with a minimum of 4, an amount of 3 gives 4 and returns 2. A negative amount
  // zooms out and returns a negative change.
  float zoom = std::clamp(old - amount, tc->camZoomMin, tc->camZoomMax);
  if (tc->enableZoomTilt) tc->updateTiltForZoom(zoom);
  tc->setCamZoom(zoom);
  return old - zoom;
}

void ZoomInOut::FocusTarget(engine::Transform& target, std::function<void()> callback) {
  auto* tc = Controller("FocusTarget");
  if (!tc) return;
  TargetTransform = target.gameObject();
  engine::Transform& cam = tc->transform();
  Tweens::killTarget(&cam);
  Vec3 goal = target.position();
  goal.z = cam.position().z;
  auto move = engine::tweenMove(cam, goal, FocusDuration);
  if (callback) move.onComplete(std::move(callback));
}

void ZoomInOut::FocusTargetForGuide(engine::Transform& target, std::function<void()> callback) {
  auto* tc = Controller("FocusTargetForGuide");
  if (!tc) return;
  TargetTransform = target.gameObject();
  auto* main = engine::Camera::main();
  float z = main ? main->transform().position().z : tc->transform().position().z;
  auto move = engine::tweenMove(tc->transform(), Vec3{target.position().x, target.position().y, z}, FocusDuration);
  if (callback) move.onComplete(std::move(callback));
}

void ZoomInOut::FocusTargetWithScaleEx(engine::Transform& target, std::function<void()> callback) {
  TargetTransform = target.gameObject();
  Tweens::delayedCall(FocusDuration, std::move(callback), engine::targetOf(*this));
}

void ZoomInOut::StopZoomInOutMove() {
  Tweens::kill(CameraScale);
  RunPendingCallback();
}

void ZoomInOut::DelayCallBack(std::function<void()> callback) { startRoutine(DelayRoutine(std::move(callback))); }

// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then.
engine::Routine ZoomInOut::DelayRoutine(std::function<void()> callback) {
  co_await engine::wait(0.075);
  if (callback) callback();
}
