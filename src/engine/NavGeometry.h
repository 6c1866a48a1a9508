// Plane geometry for walking characters: points, waypoint paths and the walkable space of a layout
// (straight moves while it has no walls, a shortest path over its waypoints once it has).
#pragma once

#include <cmath>
#include <vector>

namespace engine {

struct NavPoint {
  double x = 0;
  double y = 0;
  NavPoint operator+(NavPoint o) const { return {x + o.x, y + o.y}; }
  NavPoint operator-(NavPoint o) const { return {x - o.x, y - o.y}; }
  NavPoint operator*(double k) const { return {x * k, y * k}; }
  bool operator==(const NavPoint&) const = default;
  double length() const { return std::hypot(x, y); }
};

inline double distance(NavPoint a, NavPoint b) { return (a - b).length(); }

// A polyline through waypoints; positions along it are fractions of its whole length.
class WaypointPath {
 public:
  WaypointPath() = default;
  explicit WaypointPath(std::vector<NavPoint> points);
  const std::vector<NavPoint>& points() const { return points_; }
  double length() const { return length_; }
  // The point at `fraction` of the length (clamped to 0..1); the start for a path of one point.
  NavPoint pointAt(double fraction) const;
  NavPoint end() const { return points_.empty() ? NavPoint{} : points_.back(); }
  bool empty() const { return points_.empty(); }

 private:
  std::vector<NavPoint> points_;
  std::vector<double> cumulative_;
  double length_ = 0;
};

struct NavWall {
  NavPoint a, b;
  int layer = 0;
};

// Where characters may walk. Without walls every move is a straight line; with walls a move that would
// cross one follows the shortest chain of mutually visible waypoints instead.
class WalkableSpace {
 public:
  void addWaypoint(NavPoint p) { waypoints_.push_back(p); }
  void addWall(NavPoint a, NavPoint b, int layer = 0) { walls_.push_back({a, b, layer}); }
  const std::vector<NavPoint>& waypoints() const { return waypoints_; }
  const std::vector<NavWall>& walls() const { return walls_; }
  void clear();

  // True when the segment crosses no wall (walls on `ignoreLayers` bits do not count).
  bool clearLine(NavPoint from, NavPoint to, unsigned ignoreLayers = 0) const;
  // The corners of the route from `from` to `to`, ending at `to`; empty when no route exists.
  std::vector<NavPoint> route(NavPoint from, NavPoint to) const;

  // The space the agents walk in; empty (open ground) unless a layout set it.
  static WalkableSpace& current();

 private:
  std::vector<NavPoint> waypoints_;
  std::vector<NavWall> walls_;
};

}  // namespace engine
