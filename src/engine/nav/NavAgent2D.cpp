#include "engine/nav/NavAgent2D.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

void NavAgent2D::endMove(bool completed) {
  if (!moving_) return;
  moving_ = false;
  setFrameHooksPaused(true);
  route_.clear();
  along_.clear();
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(completed);
}

void NavAgent2D::setDestination(Vec2 pos, Done onDone) {
  if (ending_) {
    // A completion handler of a cut-off move tried to start another: refuse it rather than lose a call.
    Log::error("NavAgent2D: a move was started from the completion of a cut-off move; it was refused");
    if (onDone) onDone(false);
    return;
  }
  ending_ = true;
  endMove(false);
  ending_ = false;

  Vec2 from = transform().position().xy();
  std::vector<Vec2> corners = WalkableSpace::current().route(from, pos);
  destination_ = pos;
  if (corners.empty()) {
    Log::warning("NavAgent2D: no walkable route to (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")");
    if (onDone) onDone(false);
    return;
  }
  route_.clear();
  along_.clear();
  route_.push_back(from);
  along_.push_back(0);
  for (Vec2 c : corners) {
    along_.push_back(along_.back() + Vec2::distance(route_.back(), c));
    route_.push_back(c);
  }
  total_ = along_.back();
  travelled_ = 0;
  stretch_ = {};
  stretchIndex_ = 0;
  stretchLast_ = false;
  done_ = std::move(onDone);
  moving_ = true;
  setFrameHooksPaused(false);
  for (std::size_t i = 1; i < route_.size(); ++i) {
    Vec2 d = route_[i] - route_[i - 1];
    if (d.sqrLength() > 0) {
      setDirection(d.normalized());
      break;
    }
  }
}

void NavAgent2D::stop() { endMove(false); }

void NavAgent2D::warp(Vec2 pos) {
  endMove(false);
  Vec3 p = transform().position();
  transform().setPosition({pos.x, pos.y, p.z});
}

std::vector<Vec2> NavAgent2D::corners() const {
  std::vector<Vec2> out;
  for (std::size_t i = 1; i < route_.size(); ++i)
    if (along_[i] > travelled_) out.push_back(route_[i]);
  return out;
}

void NavAgent2D::onUpdate() {
  if (!moving_) return;
  const double total = total_;
  travelled_ += double(maxSpeed) * double(Time::deltaTime());
  // Distance is summed in double so a long walk arrives on the frame it should, not one late.
  const double stopAt = std::max(0.0, total - double(stoppingDistance));
  const bool arrived = travelled_ >= stopAt - 1e-6;
  double at = arrived ? stopAt : travelled_;
  if (arrived && stoppingDistance <= 0) at = total;
  // The stretch holding `at` is the one ending at the first point at or past it (or the last point), found by a
  // scan from the start unless the stretch of the last frame still is that one. The facing changes only with the
  // stretch: on the same stretch it already is that stretch's direction.
  Stretch& st = stretch_;
  bool entered = false;
  Vec2 heading{};
  if (stretchIndex_ == 0 || (stretchIndex_ > 1 && !(st.from < at)) || (!stretchLast_ && !(st.to >= at))) {
    std::size_t i = 1;
    while (i + 1 < route_.size() && along_[i] < at) ++i;
    stretchIndex_ = std::uint32_t(i);
    stretchLast_ = i + 1 == route_.size();
    st.from = along_[i - 1];
    st.to = along_[i];
    st.start = route_[i - 1];
    st.end = route_[i];
    entered = st.to - st.from > 0;
    if (entered) heading = (st.end - st.start).normalized();
  }
  double seg = st.to - st.from;
  double k = seg > 0 ? std::clamp((at - st.from) / seg, 0.0, 1.0) : 1.0;
  Vec2 p = arrived && stoppingDistance <= 0 ? route_.back() : Vec2::lerp(st.start, st.end, float(k));
  if (entered) setDirection(heading);
  transform().setPositionXY(p);
  if (!arrived) return;
  endMove(true);
  onDestinationReached.raise();
}

}  // namespace engine
