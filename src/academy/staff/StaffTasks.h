// The behaviour-tree tasks of teachers and administrators: patrol between waypoints with a pause at each, play an
// animation (optionally turning first), and walk to a point. Register() makes them known to tree files by class
// name; the figure on the tree's object is the one they drive.
#pragma once

#include <memory>
#include <vector>

#include "academy/staff/AdminCtr.h"
#include "academy/staff/TeacherControl.h"
#include "engine/ai/Task.h"
#include "engine/kernel/Handle.h"
#include "engine/values/Vector.h"

namespace StaffTasks {
// The six classes and the PlayerAnimEnum names ("Beat") as field literals. Safe to call again.
void Register();
}  // namespace StaffTasks

class StaffPatrolBase : public engine::Task {
 public:
  engine::Shared<std::vector<engine::Handle<engine::GameObject>>> waypoints;
  engine::Shared<bool> randomPatrol{false};
  engine::Shared<float> waypointPauseDuration{0};
  bool isRandomPause = false;
  engine::Shared<float> minPauseDuration{0}, maxPauseDuration{0};

  int CurrentIndex() const { return index_; }
  bool PauseBegun() const { return pauseStart_ >= 0; }

  void onStart() override;
  engine::TaskStatus onUpdate() override;

 protected:
  virtual StaffFigure* Figure() const = 0;
  // Administrator: the patrol gives way to a tutorial step and to a tap.
  virtual bool EndsAtOnce() const { return false; }
  // Administrator: the next leg waits for the last one to arrive.
  virtual bool MayLeave() const { return true; }

 private:
  engine::Vec3 PositionOf(int index) const;
  int index_ = 0;
  double pauseStart_ = -1;
  double pauseLength_ = 0;
  std::shared_ptr<bool> success_ = std::make_shared<bool>(false);
};

class MyTeacherPatrol : public StaffPatrolBase {
 protected:
  StaffFigure* Figure() const override;
};

class MyAdminPatrol : public StaffPatrolBase {
 protected:
  StaffFigure* Figure() const override;
  bool EndsAtOnce() const override;
  bool MayLeave() const override;
};

class StaffAnimBase : public engine::Task {
 public:
  PlayerAnimEnum action = PlayerAnimEnum::Walk;
  bool SetFlip = false;
  engine::Vec2 Flip{1, 1};

  void onStart() override;
  engine::TaskStatus onUpdate() override { return engine::TaskStatus::Success; }

 protected:
  virtual StaffFigure* Figure() const = 0;
};

class SetTeacherAnim : public StaffAnimBase {
 protected:
  StaffFigure* Figure() const override;
};

class SetAdminAnim : public StaffAnimBase {
 protected:
  StaffFigure* Figure() const override;
};

class StaffDestinationBase : public engine::Task {
 public:
  engine::Shared<engine::Handle<engine::GameObject>> point;
  bool isSetDir = false;
  engine::Vec2 Flip{1, 1};

  void onStart() override;
  engine::TaskStatus onUpdate() override;

 protected:
  virtual StaffFigure* Figure() const = 0;

 private:
  std::shared_ptr<bool> moveDone_ = std::make_shared<bool>(false);
};

class SetTeacherDestination : public StaffDestinationBase {
 protected:
  StaffFigure* Figure() const override;
};

class SetAdminDestination : public StaffDestinationBase {
 protected:
  StaffFigure* Figure() const override;
};
