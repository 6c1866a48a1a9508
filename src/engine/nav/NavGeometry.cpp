/*
 * Measures paths, tests segments against walls and finds routes around them. A path sums its
 * segment lengths once, so a lookup by fraction is a binary search and an interpolation. Routing
 * and line-of-walk queries share one crossing test, which therefore decides what waypoints can be
 * joined.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace engine {

WaypointPath::WaypointPath(std::vector<Vec2> points) : points_(std::move(points)) {
  cumulative_.reserve(points_.size());
  double sum = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) sum += Vec2::distance(points_[i - 1], points_[i]);
    // Entry i is the distance from the first point to point i: (0,0), (3,0), (3,4) give 0, 3, 7.
    cumulative_.push_back(sum);
  }
  length_ = sum;
}

Vec2 WaypointPath::pointAt(double fraction) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || length_ <= 0) return points_.front();
  double d = std::clamp(fraction, 0.0, 1.0) * length_;
  // Strictly greater, so repeated points are stepped over and the segment found has length. With
  // sums 0, 3, 7 and fraction 0.5, d is 3.5, i is 2 and k is 0.125. At fraction 1 nothing is
  // greater, hence the end check.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
  if (it == cumulative_.end()) return points_.back();
  std::size_t i = static_cast<std::size_t>(it - cumulative_.begin());  // first point beyond d; i >= 1
  double seg = cumulative_[i] - cumulative_[i - 1];
  double k = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0;
  return points_[i - 1] + (points_[i] - points_[i - 1]) * float(k);
}

void WalkableSpace::clear() {
  waypoints_.clear();
  walls_.clear();
}

namespace {
double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Proper crossings only: a route may graze a wall's end, which is where waypoints around it sit.
bool crosses(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
  const double eps = 1e-12;
  // The signs tell which side of one segment each end of the other lies on; a crossing needs
  // opposite signs in both pairs. An end lying on the other line gives about 0 and fails the test.
  double d1 = cross(a, b, p), d2 = cross(a, b, q), d3 = cross(p, q, a), d4 = cross(p, q, b);
  if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
    return true;
  // Running along a wall counts as crossing it.
  if (std::abs(d1) <= eps && std::abs(d2) <= eps) {
    auto within = [eps](double v, double lo, double hi) {
      return v > std::min(lo, hi) + eps && v < std::max(lo, hi) - eps;
    };
    // Compares along the wall's longer axis, since on a vertical wall every x is the same and
    // would order nothing.
    bool horizontal = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    auto c = [&](Vec2 v) { return horizontal ? v.x : v.y; };
    return within(c(p), c(a), c(b)) || within(c(q), c(a), c(b)) || within(c(a), c(p), c(q)) || within(c(b), c(p), c(q));
  }
  return false;
}
}  // namespace

bool WalkableSpace::clearLine(Vec2 from, Vec2 to, unsigned ignoreLayers) const {
  for (const auto& w : walls_) {
    // The range check must precede the shift, which is undefined for a negative count or one of 32
    // and up. Walls on such layers cannot be ignored.
    if (w.layer >= 0 && w.layer < 32 && (ignoreLayers & (1u << w.layer))) continue;
    if (crosses(from, to, w.a, w.b)) return false;
  }
  return true;
}

std::vector<Vec2> WalkableSpace::route(Vec2 from, Vec2 to) const {
  if (clearLine(from, to)) return {to};
  // Dijkstra over start, waypoints and goal, joined where they see each other; layouts hold a few dozen points.
  std::vector<Vec2> nodes;
  nodes.reserve(waypoints_.size() + 2);
  nodes.push_back(from);
  nodes.insert(nodes.end(), waypoints_.begin(), waypoints_.end());
  nodes.push_back(to);
  const std::size_t n = nodes.size(), goal = n - 1;
  std::vector<double> dist(n, std::numeric_limits<double>::infinity());
  std::vector<std::size_t> prev(n, n);
  std::vector<bool> done(n, false);
  using Item = std::pair<double, std::size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  dist[0] = 0;
  open.push({0, 0});
  while (!open.empty()) {
    auto [d, u] = open.top();
    open.pop();
    // A node is queued again whenever its distance improves, so later, longer copies are dropped
    // here.
    if (done[u]) continue;
    done[u] = true;
    if (u == goal) break;
    for (std::size_t v = 1; v < n; ++v) {
      if (done[v] || v == u) continue;
      double nd = d + Vec2::distance(nodes[u], nodes[v]);
      // The length test goes first to spare the walk over all walls for edges that would not
      // improve anything.
      if (nd < dist[v] && clearLine(nodes[u], nodes[v])) {
        dist[v] = nd;
        prev[v] = u;
        open.push({nd, v});
      }
    }
  }
  // n marks a node without predecessor, so the goal was never reached.
  if (prev[goal] == n) return {};
  std::vector<Vec2> out;
  // Stops at node 0, leaving the start out of the result.
  for (std::size_t v = goal; v != 0; v = prev[v]) out.push_back(nodes[v]);
  std::reverse(out.begin(), out.end());
  return out;
}

WalkableSpace& WalkableSpace::current() {
  static WalkableSpace s;
  return s;
}

}  // namespace engine
