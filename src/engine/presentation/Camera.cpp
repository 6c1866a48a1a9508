/*
 * Drives an orthographic camera by touch. Pointer signals reach TouchInputController, which sorts
 * them into drags and pinches and calls pan or setCamZoom on the TouchCamera of the same object;
 * that one keeps the position in bounds and, after release, coasts on the last pan's velocity in
 * onLateUpdate. The zoom is the Camera's orthographicSize, or a fallback field when the object has
 * no Camera. The allowed centre range is cached, so boundaryRecompute must run after the
 * boundaries or the screen's shape change.
 */
#include "engine/presentation/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {

// ---- Camera ----

Camera* Camera::main() {
  // Of the active objects whose first camera is enabled, the earliest in update order.
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  auto earlier = [](Camera* c, Camera* than) {
    return !than || Runtime::updatesBefore(*c->gameObject(), *than->gameObject());
  };
  each([&](Camera* c) {
    GameObject* o = c->gameObject();
    if (!o || o->getComponent<Camera>() != c || !c->enabled() || !o->activeInHierarchy()) return;
    if (earlier(c, first)) first = c;
    if (o->compareTag("MainCamera") && earlier(c, tagged)) tagged = c;
  });
  return tagged ? tagged : first;
}

float Camera::pixelsPerUnit() const {
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // The screen's height shows 2 * size units, so 720 pixels at size 5 give 72 pixels per unit.
  return float(Screen::height()) / (2 * size);
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

Vec3 Camera::worldToScreen(Vec3 w) const {
  Vec3 c = gameObject()->transform().position();
  float ppu = pixelsPerUnit();
  // The camera's position maps to the middle of the screen; at 72 pixels per unit, a point 2 units
  // to its right lands 144 pixels right of the middle.
  return {Screen::width() * 0.5f + (w.x - c.x) * ppu, Screen::height() * 0.5f + (w.y - c.y) * ppu, w.z - c.z};
}

// Inverse of worldToScreen. z is an offset from the camera, so a camera at z = -10 needs s.z = 10
// to reach the plane z = 0.
Vec3 Camera::screenToWorld(Vec3 s) const {
  Vec3 c = gameObject()->transform().position();
  float ppu = pixelsPerUnit();
  return {c.x + (s.x - Screen::width() * 0.5f) / ppu, c.y + (s.y - Screen::height() * 0.5f) / ppu, c.z + s.z};
}

// ---- TouchInputController ----

void TouchInputController::onCreated() {
  // The connections stay in place while the component is disabled, so each handler has to check
  // for that itself.
  Input::pointerPressed().connect(this, [this](int f, Vec2 p) {
    if (isActiveAndEnabled()) handleDown(f, p);
  });
  Input::pointerMoved().connect(this, [this](int f, Vec2 p, Vec2 d) {
    if (isActiveAndEnabled()) handleMove(f, p, d);
  });
  Input::pointerReleased().connect(this, [this](int f, Vec2 p) {
    if (isActiveAndEnabled()) handleUp(f, p);
  });
}

// Releases are ignored while disabled, so the finger count must be cleared here or it would stay
// too high.
void TouchInputController::onDisabled() { endGesture(); }

void TouchInputController::endGesture() {
  dragging_ = pinching_ = false;
  fingers_ = 0;
  uiFingers_.clear();
}

bool TouchInputController::guideHolds() const {
  auto* cam = getComponent<TouchCamera>();
  return cam && cam->isGuideShowing;
}

void TouchInputController::handleDown(int finger, Vec2 p) {
  if (guideHolds()) return;
  if (Input::pressDragsUi(finger)) {
    // Remembered so that this finger's moves and release are kept out of the camera's finger
    // count.
    uiFingers_.insert(finger);
    return;
  }
  ++fingers_;
  if (fingers_ == 1) pressAt = p;
  // A pinch lasts until every counted finger is lifted; going back to one finger does not resume
  // the drag.
  if (fingers_ >= 2) {
    pinching_ = true;
    dragging_ = false;
  }
}

void TouchInputController::handleMove(int finger, Vec2 p, Vec2 delta) {
  if (guideHolds()) {
    endGesture();
    return;
  }
  // After endGesture the count is 0, so a finger still held down has no effect until a new press
  // is counted.
  if (fingers_ <= 0 || uiFingers_.count(finger)) return;
  auto* cam = getComponent<TouchCamera>();
  if (pinching_) {
    // Zoom by the change of the two fingers' spread: finger 1 moves away from finger 0.
    if (cam && finger == 1 && cam->isActiveAndEnabled()) {
      float ppu = 1;
      if (auto* c = getComponent<Camera>()) ppu = c->pixelsPerUnit();
      // Only delta.x counts: at 72 pixels per unit, 36 pixels to the right lower the size by 0.5,
      // which zooms in.
      cam->setCamZoom(cam->camZoom() - delta.x / ppu);
    }
    return;
  }
  // Once passed, the threshold no longer matters for this gesture, even if the finger returns to
  // where it was pressed.
  if (!dragging_ && Vec2::distance(p, pressAt) > dragThreshold) dragging_ = true;
  if (dragging_ && cam && cam->isActiveAndEnabled()) cam->pan(delta);
}

void TouchInputController::handleUp(int finger, Vec2) {
  if (uiFingers_.erase(finger)) return;
  // A press ignored during a guide was never counted, yet its release may arrive here; the floor
  // keeps the count from going negative.
  fingers_ = std::max(0, fingers_ - 1);
  if (fingers_ == 0) {
    dragging_ = false;
    pinching_ = false;
  }
}

// ---- TouchCamera ----

void TouchCamera::onCreated() { boundaryRecompute(); }

float TouchCamera::camZoom() const {
  if (auto* c = getComponent<Camera>()) return c->orthographicSize;
  return zoomFallback_;
}

void TouchCamera::setCamZoom(float zoom) {
  // Sorted because std::clamp requires its low bound not to exceed the high one.
  float lo = std::min(camZoomMin, camZoomMax), hi = std::max(camZoomMin, camZoomMax);
  zoom = std::clamp(zoom, lo, hi);
  if (auto* c = getComponent<Camera>())
    c->orthographicSize = zoom;
  else
    zoomFallback_ = zoom;
  if (enableZoomTilt) updateTiltForZoom(zoom);
  // The centre range depends on the zoom, so it is rebuilt before the position is clamped to it.
  // Zooming out near an edge thus pushes the camera back inwards.
  boundaryRecompute();
  clampPosition();
}

void TouchCamera::updateTiltForZoom(float zoom) {
  float range = camZoomMax - camZoomMin;
  // Limits 4 and 12 with zoom 8 give t = 0.5, halfway between the two angles. Equal limits give 0
  // instead of dividing by zero.
  float t = range != 0 ? std::clamp((zoom - camZoomMin) / range, 0.0f, 1.0f) : 0.f;
  tilt_ = zoomTiltAngleMax + (zoomTiltAngleMin - zoomTiltAngleMax) * t;
}

void TouchCamera::boundaryRecompute() {
  float halfH = camZoom();
  float halfW = halfH * float(Screen::width()) / float(Screen::height());
  auto axis = [](float lo, float hi, float half, float& outLo, float& outHi) {
    // An area of -10..10 with a half view of 4 allows centres -6..6; a half view of 12 allows only
    // 0. This branch also keeps outLo from exceeding outHi, which clampPosition relies on.
    if (hi - lo <= 2 * half) {
      outLo = outHi = (lo + hi) / 2;  // the view is wider than the area: keep it centred
    } else {
      outLo = lo + half;
      outHi = hi - half;
    }
  };
  axis(boundaryMin.x, boundaryMax.x, halfW, centerMin_.x, centerMax_.x);
  axis(boundaryMin.y, boundaryMax.y, halfH, centerMin_.y, centerMax_.y);
}

Vec2 TouchCamera::center() const { return gameObject()->transform().position().xy(); }

void TouchCamera::setCenter(Vec2 c) {
  Vec3 p = gameObject()->transform().position();
  gameObject()->transform().setPosition({c.x, c.y, p.z});
  clampPosition();
}

void TouchCamera::clampPosition() {
  Vec3 p = gameObject()->transform().position();
  p.x = std::clamp(p.x, centerMin_.x, centerMax_.x);
  p.y = std::clamp(p.y, centerMin_.y, centerMax_.y);
  gameObject()->transform().setPosition(p);
}

void TouchCamera::pan(Vec2 screenDelta) {
  float ppu = 1;
  if (auto* c = getComponent<Camera>()) ppu = c->pixelsPerUnit();
  Vec2 world = screenDelta / ppu;
  setCenter(center() - world);
  float dt = Time::unscaledDeltaTime();
  // Negated because the camera moves against the finger. A frame without elapsed time leaves no
  // velocity.
  velocity_ = dt > 0 ? (world * -1.0f) / dt : Vec2{};
}

void TouchCamera::onLateUpdate() {
  auto* input = getComponent<TouchInputController>();
  if (isGuideShowing) {
    if (input) input->endGesture();
    velocity_ = {};
    return;
  }
  // While held, the velocity from the last pan is kept, so that coasting can begin from it on
  // release.
  bool held = input && (input->isDragging() || input->isPinching());
  if (cantSmoothMove || held) {
    if (cantSmoothMove) velocity_ = {};
    return;
  }
  // Decay alone only approaches zero, so speeds below 0.001 units per second are cut off.
  if (velocity_.sqrLength() < 1e-6f) {
    velocity_ = {};
    return;
  }
  float dt = Time::unscaledDeltaTime();
  setCenter(center() + velocity_ * dt);
  // The power makes the decay independent of frame rate: with inertiaKeep 0.05, two steps of 0.5 s
  // leave the same 5 % of the speed as one step of 1 s.
  velocity_ = velocity_ * std::pow(inertiaKeep, dt);
}

}  // namespace engine
