// Plane geometry for walking characters: points, waypoint paths and the walkable space of a layout
// (straight moves while it has no walls, a shortest path over its waypoints once it has).
#pragma once

#include <vector>

#include "engine/values/Vector.h"

namespace engine {

// A polyline through waypoints; positions along it are fractions of its whole length.
class WaypointPath {
 public:
  WaypointPath() = default;
  explicit WaypointPath(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }
  double length() const { return length_; }
  // The point at `fraction` of the length (clamped to 0..1); the start for a path of one point.
  Vec2 pointAt(double fraction) const;
  Vec2 end() const { return points_.empty() ? Vec2{} : points_.back(); }
  bool empty() const { return points_.empty(); }

 private:
  std::vector<Vec2> points_;
  std::vector<double> cumulative_;
  double length_ = 0;
};

struct NavWall {
  Vec2 a, b;
  int layer = 0;
};

// Where characters may walk. Without walls every move is a straight line; with walls a move that would
// cross one follows the shortest chain of mutually visible waypoints instead.
class WalkableSpace {
 public:
  void addWaypoint(Vec2 p) { waypoints_.push_back(p); }
  void addWall(Vec2 a, Vec2 b, int layer = 0) { walls_.push_back({a, b, layer}); }
  const std::vector<Vec2>& waypoints() const { return waypoints_; }
  const std::vector<NavWall>& walls() const { return walls_; }
  void clear();

  // True when the segment crosses no wall (walls on `ignoreLayers` bits do not count).
  bool clearLine(Vec2 from, Vec2 to, unsigned ignoreLayers = 0) const;
  // The corners of the route from `from` to `to`, ending at `to`; empty when no route exists.
  std::vector<Vec2> route(Vec2 from, Vec2 to) const;

  // The space the agents walk in; empty (open ground) unless a layout set it.
  static WalkableSpace& current();

 private:
  std::vector<Vec2> waypoints_;
  std::vector<NavWall> walls_;
};

}  // namespace engine
