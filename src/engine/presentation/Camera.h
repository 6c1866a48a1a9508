// Orthographic cameras and the touch camera controller: position, zoom with limits, zoom tilt, boundaries that
// keep the view inside an area, stop, enable, and the smoothing hold that a scripted focus sets.
#pragma once

#include <set>

#include "engine/kernel/Component.h"
#include "engine/kernel/LiveSet.h"
#include "engine/values/Vector.h"

namespace engine {

class Camera : public Component, public detail::LiveSet<Camera> {
 public:
  float orthographicSize = 5;  // half the view's height in world units

  // The camera tagged "MainCamera", else the first active camera; null without one.
  static Camera* main();

  // Screen pixels (origin lower left); z is the distance in front of the camera.
  Vec3 worldToScreen(Vec3 world) const;
  Vec3 screenToWorld(Vec3 screen) const;
  float pixelsPerUnit() const;
  float aspect() const;
};

// Pointer state of the touch camera (the build manager's tap filter reads it).
class TouchInputController : public Component {
 public:
  bool isDragging() const { return dragging_; }
  bool isPinching() const { return pinching_; }
  // Moves of at most this many pixels are still a tap, not a drag.
  float dragThreshold = 10;

 protected:
  void onCreated() override;
  void onDisabled() override;

 private:
  friend class TouchCamera;
  bool guideHolds() const;
  void endGesture();
  void handleDown(int finger, Vec2 p);
  void handleMove(int finger, Vec2 p, Vec2 delta);
  void handleUp(int finger, Vec2 p);
  bool dragging_ = false;
  bool pinching_ = false;
  int fingers_ = 0;
  // Fingers pressed on an interface list: they scroll it, not the camera.
  std::set<int> uiFingers_;
  Vec2 pressAt;
};

class TouchCamera : public Component {
 public:
  float camZoomMin = 4;
  float camZoomMax = 12;
  bool enableZoomTilt = false;
  float zoomTiltAngleMin = 0;  // tilt at the largest zoom
  float zoomTiltAngleMax = 0;  // tilt at the smallest zoom
  Vec2 boundaryMin{-10, -10};
  Vec2 boundaryMax{10, 10};
  // While set the camera never moves by its own inertia (a scripted focus drives it).
  bool cantSmoothMove = false;
  // Inertia decay per second (0..1 of the speed kept after one second).
  float inertiaKeep = 0.05f;
  // While a guide step shows, the controller ignores touches and ends any drag or pinch every frame, so the player
  // can neither pan nor zoom.
  bool isGuideShowing = false;

  float camZoom() const;
  // Clamped to camZoomMin..camZoomMax; the camera's orthographic size follows.
  void setCamZoom(float zoom);
  float tilt() const { return tilt_; }
  // The tilt for a zoom: the largest tilt at the smallest zoom, linear in between.
  void updateTiltForZoom(float zoom);

  // The area the camera's centre may take so that the view stays inside the boundaries (centred on an axis where
  // the view is wider than the area). Recomputed on boundary and zoom changes.
  void boundaryRecompute();
  Vec2 centerMin() const { return centerMin_; }
  Vec2 centerMax() const { return centerMax_; }

  void stopMotion() { velocity_ = {}; }
  Vec2 velocity() const { return velocity_; }
  // Pans by a screen-space drag delta (pixels): the world follows the finger.
  void pan(Vec2 screenDelta);
  // Moves the camera's centre, kept inside the boundaries.
  void setCenter(Vec2 center);
  Vec2 center() const;

 protected:
  void onCreated() override;
  void onLateUpdate() override;

 private:
  void clampPosition();
  Vec2 centerMin_, centerMax_;
  Vec2 velocity_;
  float tilt_ = 0;
  float zoomFallback_ = 8;
};

}  // namespace engine
