// The watcher beside a HUD button: once a second it marks the button (a soldier to level, a finished task),
// counts down the no-ads offer, or removes the button once its offer is used up. The task button's watcher also
// runs the task banner, the pointing finger and the idle finger.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"
#include "engine/values/DateTime.h"
#include "hud/ButtonTypes.h"

class RedDot : public engine::Component {
 public:
  static constexpr double FingerTimeout = 6;
  // Checks without input before the idle finger shows.
  static constexpr int IdleChecks = 10;
  static constexpr double IdleHonorLimit = 300;

  ::ButtonTypes ButtonTypes = ::ButtonTypes::Settings;
  engine::Handle<engine::GameObject> btParentButton;
  engine::Handle<engine::Text> tTime;
  engine::Handle<engine::GameObject> taskMark;
  engine::Handle<engine::Skeleton> skeletonAnim;
  engine::Handle<engine::GameObject> skeletonTaskFinishFinger;

  engine::TimeSpan _timeSpan;
  int _timeCount = 0;
  std::string _tempS;

  // The first check at once, then every second until the watcher stops itself.
  void RunCheck();
  void Checking();
  void TaskDisableFinger();
  bool IsChecking() const { return checking_; }
  // The dot itself shows.
  bool IsDotShown() const { return gameObject()->activeSelf(); }

 protected:
  const engine::MethodTable* methodTable() const override;

 private:
  void Stop();
  void RemoveButton();
  void TaskRules();
  void IdleTick();
  void SetFinger(bool show);
  void Play(const char* animation);
  bool checking_ = false;
};
