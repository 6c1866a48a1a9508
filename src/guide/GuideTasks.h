// The tasks of the step trees: pointing (click region, camera, finger, soldier arrow), speaking (dialog nodes),
// waiting for events, ending the step and the small actions (spawning the tutorial's soldiers and fighters, icon
// reveals, one tavern income, a soldier's bubble, pausing queue timers, the teacher test). Most report their
// analytics label once on success; an empty label reports nothing.
#pragma once

#include <memory>
#include <string>

#include "core/services/GuideServices.h"
#include "engine/ai/Task.h"
#include "engine/kernel/Handle.h"
#include "engine/values/Vector.h"
#include "guide/GuideMgr.h"

class SoldierControl;

namespace GuideTasks {
// Registers the task classes and the field types the trees name (once per process is enough; again is harmless).
void Register();
}  // namespace GuideTasks

// Waiting for a named event on the task's own tree: registered on start, dropped once received (or when the tree
// ends). An event that came before the task started is not remembered.
class GuideEventWait {
 public:
  void Start(engine::Task& task, const std::string& name);
  void End(engine::Task& task);
  void TreeEnd(engine::Task& task);
  bool Received() const { return *_eventReceived; }
  bool Registered() const { return _registered; }

 private:
  bool _registered = false;
  std::shared_ptr<bool> _eventReceived = std::make_shared<bool>(false);
  std::string _name;
};

// A wait measured from the task's start that a pause of the tree does not eat.
class GuideClock {
 public:
  void Start(double now) { _startTime = now; }
  void Pause(bool paused, double now);
  bool Passed(double now, double wait) const { return now > _startTime + wait; }
  double StartTime() const { return _startTime; }

 private:
  double _startTime = 0;
  double _pauseTime = 0;
};

class GuideTask : public engine::Task {
 public:
  std::string GuideStep;  // analytics label

 protected:
  void ReportLabel() const;
};

// A task that waits for an event of its tree (see GuideEventWait).
class GuideEventTask : public GuideTask {
 public:
  void onEnd() override { _wait.End(*this); }
  void onTreeEnd() override { _wait.TreeEnd(*this); }

 protected:
  GuideEventWait _wait;
};

class SetClickRegion : public GuideEventTask {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> Target;
  bool IsUi = false;
  bool IsBox = false;
  engine::Vec2 Region{200, 200};
  engine::Shared<std::string> EventName = std::string("Click");
  bool IsFingerFlipY = true;
  bool IsShowAction = true;
  bool IsDisableFinger = true;
  engine::Shared<float> WaitTime = 0.2f;
  bool UseAutoNext = false;
  engine::Shared<float> NextTime = 2.5f;

  void onStart() override;
  engine::TaskStatus onUpdate() override;
  void onPause(bool paused) override { _clock.Pause(paused, now()); }

 private:
  void Place();
  GuideClock _clock;
  float _waitDuration = 0;
  float _waitNextDuration = 0;
  bool _isInit = false;
};

class SetCamTarget : public GuideTask {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> Target;
  engine::Shared<float> WaitTime = 0.2f;
  static constexpr float FocusSize = 8;

  void onStart() override;
  engine::TaskStatus onUpdate() override;
  void onPause(bool paused) override { _clock.Pause(paused, now()); }

 private:
  GuideClock _clock;
  float _waitDuration = 0;
  std::shared_ptr<bool> _isMoveDone = std::make_shared<bool>(false);
};

class SetCamFollowTarget : public GuideEventTask {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> Target;
  engine::Shared<std::string> EventName = std::string("ClickDialog");

  void onStart() override { _wait.Start(*this, *EventName); }
  engine::TaskStatus onUpdate() override;
};

class SetGuideArrow : public engine::Task {
 public:
  bool IsShow = false;
  engine::Shared<engine::Handle<engine::GameObject>> Target;
  void onStart() override;
};

class DialogNode : public GuideEventTask {
 public:
  engine::Shared<float> WaitTime = 0.2f;
  bool IsHideDialog = false;
  std::string DialogTextKey;
  engine::Shared<std::string> EventName = std::string("ClickDialog");
  GuideAdminAnim Action1 = GuideAdminAnim::speak;
  GuideAdminAnim Action2 = GuideAdminAnim::daiji;

  void onStart() override;
  engine::TaskStatus onUpdate() override;
  void onPause(bool paused) override { _clock.Pause(paused, now()); }
  void onReset() override { _isShowDialog = false; }

 private:
  GuideClock _clock;
  float _waitDuration = 0;
  bool _isShowDialog = false;
};

class HideDialogNode : public engine::Task {
 public:
  void onStart() override;
};

class CustomEvent : public GuideEventTask {
 public:
  engine::Shared<std::string> EventName;
  void onStart() override { _wait.Start(*this, *EventName); }
  engine::TaskStatus onUpdate() override;
};

// Ends the step (FinishGuide and StopGuideNode are one behaviour under two names).
class FinishGuide : public engine::Task {
 public:
  ::GuideStep GuideStep = ::GuideStep::Guide1;
  void onStart() override;
};
class StopGuideNode : public FinishGuide {};

class GuideSpawnSoldiers : public GuideTask {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> Target;  // output: the tutorial soldier
  void onStart() override;
};

// Four fighters on the battlefield, 0.5 s apart: two of rank 1 with 300 health (Target1, Target2), two of rank 2
// with 160.
class GuideSpawnFSoldiers : public GuideTask {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> Target1, Target2;
  static constexpr double Interval = 0.5;

  void onStart() override;
  engine::TaskStatus onUpdate() override;
  void onPause(bool paused) override { _clock.Pause(paused, now()); }

 private:
  void SpawnNext();
  GuideClock _clock;
  int _spawned = 0;
  bool _isSuccess = false;
};

// The guided battle's end: success on "FightDone"; failure once every fighter of the last GuideSpawnFSoldiers has
// fallen, so that the tree can send the fighters in again instead of waiting for a win that cannot come.
class GuideWaitFightDone : public GuideEventTask {
 public:
  void onStart() override { _wait.Start(*this, "FightDone"); }
  engine::TaskStatus onUpdate() override;
};

class GuideSoldierTalk : public GuideTask {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> Target;
  std::string Talk;  // text key
  void onStart() override;

 private:
  engine::Handle<SoldierControl> _player;
};

class GuideShowIcon : public engine::Task {
 public:
  void onStart() override;
};

class GuideAddBarEarning : public engine::Task {
 public:
  void onStart() override;
};

class SetProgressPause : public engine::Task {
 public:
  bool IsPause = false;
  void onStart() override { GuideMgr::IsPauseProgress = IsPause; }
};

// Whether the target stands on screen now (its object active in the hierarchy): lets a tree point at whichever of
// two buttons a window shows.
class GuideTargetShown : public engine::Task {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> Target;
  engine::TaskStatus onUpdate() override;
};

class HasUnlockTeacher : public engine::Task {
 public:
  void onStart() override;
  engine::TaskStatus onUpdate() override {
    return _isUnlock ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
  }

 private:
  bool _isUnlock = false;
};
