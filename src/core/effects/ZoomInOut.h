// Scripted camera focus: moves and zooms the touch camera onto a point of interest (a room, the tavern, the
// battlefield, a guide target) and holds the controller's own smoothing while it does.
#pragma once

#include <functional>
#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Tween.h"

class ZoomInOut : public engine::Component {
 public:
  static inline ZoomInOut* Instance = nullptr;

  engine::Handle<engine::Camera> Camera;
  engine::Handle<engine::TouchCamera> TouchCamera;
  float FocusDuration = 0.8f;
  engine::Handle<engine::GameObject> TargetTransform;
  // The zoom to return to when the focus ends; 0: none remembered.
  float CameraCurrentSize = 0;
  float FocuseCameraSize = 0;
  engine::Tween CameraScale;

  float GetCameraMinSize() const { return CameraMinSize; }
  float GetCameraMaxSize() const { return CameraMaxSize; }

  // Moves onto the target and zooms to `size` (clamped to the limits); the callback runs when the zoom arrives.
  // A new focus supersedes a running one, whose callback runs at once as interrupted, so that no caller waits
  // forever; without a touch camera the callback runs at once too. The first focus of a period remembers the zoom
  // from before it.
  void FocusTargetWithScale(engine::Transform& target, float size, std::function<void()> callback = {});
  // One frame of following a moving target (a guide task calls it every frame).
  void FocusTargetForGuideWithMove(engine::Transform& target);
  // Back to the remembered zoom, which is then forgotten.
  void UnFocusTarget();
  // Zooms in by `amount` within the controller's limits; returns the change applied.
  float CameraZoom(float amount);

  // Operations kept for scene bindings; no code path of the game calls them.
  void FocusTarget(engine::Transform& target, std::function<void()> callback = {});
  void FocusTargetForGuide(engine::Transform& target, std::function<void()> callback = {});
  void FocusTargetWithScaleEx(engine::Transform& target, std::function<void()> callback = {});
  void StopZoomInOutMove();
  void DelayCallBack(std::function<void()> callback);

 protected:
  void onStarted() override;
  void onDestroyed() override;

 private:
  // The controller, or null with an error logged (a scene without a touch camera).
  engine::TouchCamera* Controller(const char* operation) const;
  engine::Routine DelayRoutine(std::function<void()> callback);
  // Runs and forgets the callback of the focus in progress, if any.
  void RunPendingCallback();

  // The callback of the focus in progress; taken by whichever comes first, its zoom's end or the next focus.
  std::shared_ptr<std::function<void()>> pendingCallback_;

  float CameraMinSize = 0;
  float CameraMaxSize = 0;
};
