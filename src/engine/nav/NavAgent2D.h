// A walking agent on the plane: moves its object toward a destination at its maximum speed, around walls by
// the walkable space's waypoints, and reports the end of every move exactly once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Signal.h"
#include "engine/values/Vector.h"

namespace engine {

// Aligned so that what a walking frame reads (the fields first declared below) fills the line after the
// component's own.
class alignas(64) NavAgent2D : public Component {
 private:
  // The stretch the agent is on, copied out of the route so that a frame on the same stretch reads only this.
  struct Stretch {
    double from = 0, to = 0;  // along_ at its ends
    Vec2 start{}, end{};
  };

 public:
  // With the private fields up to moving_: a walking frame's reads, in one cache line.
  float maxSpeed = 3.5f;
  float stoppingDistance = 0;

 private:
  double travelled_ = 0;
  double total_ = 0;  // along_.back()
  Stretch stretch_;
  std::uint32_t stretchIndex_ = 0;  // of the stretch's end point in route_; 0: none yet
  bool stretchLast_ = false;        // the stretch ends at the destination
  bool moving_ = false;
  bool ending_ = false;  // a false completion is being delivered

 public:
  using Done = std::function<void(bool completed)>;

  // An agent standing still takes no update slot.
  NavAgent2D() { setFrameHooksPaused(true); }
  // A cloned agent keeps its settings, not its move.
  NavAgent2D(const NavAgent2D& o)
      : Component(o), maxSpeed(o.maxSpeed), stoppingDistance(o.stoppingDistance), direction_(o.direction_) {
    setFrameHooksPaused(true);
  }

  // Ends a move in progress with false (inside this call, before the new move is set up; that handler must
  // not start a move itself), then walks to `pos`. On arrival the agent snaps to the target (when the
  // stopping distance is 0), calls onDone(true) and then raises onDestinationReached, once each.
  // A destination equal to the current position arrives at the next update. No route: onDone(false) at once.
  void setDestination(Vec2 pos, Done onDone = nullptr);
  // Ends the move (completion false); has-path turns false.
  void stop();
  // Puts the object on `pos` at once; a move in progress ends with false.
  void warp(Vec2 pos);

  bool hasPath() const { return moving_; }
  Vec2 destination() const { return destination_; }
  // Direction of the current stretch; kept after arrival, for facing.
  Vec2 movingDirection() const { return direction_; }
  // The corners still ahead, ending at the destination.
  std::vector<Vec2> corners() const;

  Signal<> onDestinationReached;
  // Raised whenever movingDirection() takes another value: a move's first stretch, a new stretch that turns.
  Signal<> onTurned;

 protected:
  void onUpdate() override;

 private:
  void endMove(bool completed);
  void setDirection(Vec2 d) {
    if (d == direction_) return;
    direction_ = d;
    onTurned.raise();
  }

  std::vector<Vec2> route_;    // start point first, then the corners
  std::vector<double> along_;  // distance from the start to each route point
  Vec2 destination_{};
  Vec2 direction_{};
  Done done_;
};

}  // namespace engine
