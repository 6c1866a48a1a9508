/*
 * Drives a navigation agent frame by frame and checks where it stands, which way it faces and how
 * each move ends. A move starts with setDestination, advances as the runtime steps, and reports
 * true to its callback on arrival or false when it is cut off or finds no route. The walkable
 * space is shared between tests, so those that add walls clear it before and after use. Expected
 * frame counts and positions follow from speed times frame time.
 */
#include "engine/nav/NavAgent2D.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/nav/NavGeometry.h"

namespace {

using namespace engine;

// The runtime is the first member because members are initialised in order of declaration, and the
// object and agent need it to exist. The callbacks capture this, so a Walker must stay where it
// was built and outlive the moves it records.
struct Walker {
  Runtime runtime;
  GameObject* obj = GameObject::create("walker");
  NavAgent2D* agent = obj->addComponent<NavAgent2D>();
  std::vector<bool> calls;
  int reached = 0;
  Walker() {
    runtime.step(1.0 / 60);  // the agent starts
    agent->onDestinationReached.connect([this] { ++reached; });
  }
  // Each finished move appends one entry, so the size of calls counts endings and its values tell,
  // in order, which were completed.
  NavAgent2D::Done record() {
    return [this](bool ok) { calls.push_back(ok); };
  }
  Vec2 pos() const { return obj->transform().position().xy(); }
};

// A wall across x = 5 from y = -2 to 2, passed by the waypoint (5, 3) above it.
WalkableSpace& WallWithAWaypointAbove() {
  // Clearing first removes whatever an earlier user of the shared space left. From (0, 0) to (10,
  // 0) the straight line hits the wall at (5, 0), so the route has to bend over the waypoint.
  auto& space = WalkableSpace::current();
  space.clear();
  space.addWall({5, -2}, {5, 2});
  space.addWaypoint({5, 3});
  return space;
}

TEST(NavAgent2D, ReachesAPointThirteenUnitsAwayAtSpeedOnePointThreeInTenSeconds) {
  Walker w;
  w.agent->maxSpeed = 1.3f;
  w.agent->setDestination({13, 0}, w.record());
  EXPECT_TRUE(w.agent->hasPath());
  int frames = 0;
  // 13 units at 1.3 per second take 10 s, or 600 frames. The limit of 1000 only ends the loop if
  // the agent never arrives.
  while (w.calls.empty() && frames < 1000) {
    w.runtime.step(1.0 / 60);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 10.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(w.calls, (std::vector<bool>{true}));
  EXPECT_EQ(w.reached, 1);
  // Compared exactly: arrival must land on the destination itself, without a remainder from the
  // last step.
  EXPECT_EQ(w.pos(), (Vec2{13, 0}));
  EXPECT_FALSE(w.agent->hasPath());
  EXPECT_EQ(w.agent->movingDirection(), (Vec2{1, 0}));  // kept after arrival, for facing
  for (int i = 0; i < 120; ++i) w.runtime.step(1.0 / 60);
  EXPECT_EQ(w.calls.size(), 1u);
  EXPECT_EQ(w.reached, 1);
}

TEST(NavAgent2D, ANewDestinationBeforeArrivalEndsTheOldMoveAsNotCompleted) {
  Walker w;
  std::vector<std::string> order;
  w.agent->setDestination({10, 0}, [&](bool ok) { order.push_back(std::string("first:") + (ok ? "true" : "false")); });
  w.runtime.step(1.0 / 60);
  w.agent->setDestination({0, 1}, [&](bool ok) { order.push_back(std::string("second:") + (ok ? "true" : "false")); });
  EXPECT_EQ(order, (std::vector<std::string>{"first:false"}));  // delivered inside the call
  EXPECT_TRUE(w.agent->hasPath());
  w.runtime.runUntil(5, [&] { return order.size() == 2; });
  EXPECT_EQ(order, (std::vector<std::string>{"first:false", "second:true"}));
  EXPECT_EQ(w.reached, 1);  // only the completed move raises the reached event
}

TEST(NavAgent2D, StopAndWarpEndTheMoveOnceAndLeaveNoPath) {
  Walker w;
  w.agent->setDestination({10, 0}, w.record());
  w.runtime.step(1.0 / 60);
  w.agent->stop();
  EXPECT_FALSE(w.agent->hasPath());
  EXPECT_EQ(w.calls, (std::vector<bool>{false}));
  // A second stop finds no move to end and must not call back again. The later check of calls
  // shows this: its two false entries come from the first stop and the warp.
  w.agent->stop();
  Vec2 stoppedAt = w.pos();
  for (int i = 0; i < 30; ++i) w.runtime.step(1.0 / 60);
  EXPECT_EQ(w.pos(), stoppedAt);

  w.agent->setDestination({10, 0}, w.record());
  w.agent->warp({-3, 2});
  EXPECT_EQ(w.pos(), (Vec2{-3, 2}));
  EXPECT_FALSE(w.agent->hasPath());
  EXPECT_EQ(w.calls, (std::vector<bool>{false, false}));
  EXPECT_EQ(w.reached, 0);
}

TEST(NavAgent2D, ADestinationAtTheCurrentPositionArrivesAtTheNextUpdate) {
  Walker w;
  w.agent->warp({2, 2});
  // Even with no distance to cover, the callback must not run inside setDestination; the caller
  // gets it from the next step.
  w.agent->setDestination({2, 2}, w.record());
  EXPECT_TRUE(w.calls.empty());
  w.runtime.step(1.0 / 60);
  EXPECT_EQ(w.calls, (std::vector<bool>{true}));
  EXPECT_EQ(w.reached, 1);
}

TEST(NavAgent2D, ACompletionMayStartTheNextMoveButACutOffOneMayNot) {
  Walker w;
  // A queue member walks to the tail, then on arrival on to its place.
  w.agent->setDestination({1, 0}, [&](bool ok) {
    w.calls.push_back(ok);
    w.agent->setDestination({1, 1}, w.record());
  });
  w.runtime.runUntil(5, [&] { return w.calls.size() == 2; });
  EXPECT_EQ(w.calls, (std::vector<bool>{true, true}));
  EXPECT_EQ(w.pos(), (Vec2{1, 1}));

  w.calls.clear();
  // Capturing starts here, so the count below covers just the refused move.
  Log::Capture log;
  w.agent->setDestination({5, 5}, [&](bool ok) {
    w.calls.push_back(ok);
    if (!ok) w.agent->setDestination({9, 9}, w.record());
  });
  w.agent->setDestination({0, 0}, w.record());
  // The cut-off handler's own move is refused with its single false call; the new move stands.
  EXPECT_EQ(w.calls, (std::vector<bool>{false, false}));
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_EQ(w.agent->destination(), (Vec2{0, 0}));
  EXPECT_TRUE(w.agent->hasPath());
}

TEST(NavAgent2D, TurnsAreRaisedWhenTheDirectionChangesAndOnlyThen) {
  auto& space = WallWithAWaypointAbove();
  Walker w;
  w.agent->maxSpeed = 5;
  std::vector<Vec2> turns;
  w.agent->onTurned.connect([&] { turns.push_back(w.agent->movingDirection()); });
  w.agent->setDestination({10, 0}, w.record());
  ASSERT_EQ(turns.size(), 1u) << "the first stretch's direction, at once";
  while (w.calls.empty() && Time::time() < 10) w.runtime.step(1.0 / 60);
  ASSERT_EQ(turns.size(), 2u) << "one turn at the waypoint, none along a stretch";
  EXPECT_GT(turns[0].y, 0.f);
  EXPECT_LT(turns[1].y, 0.f);
  // The same direction again is no turn.
  w.agent->setDestination({20, 0}, w.record());
  // Coming down from the waypoint, the move to (20, 0) turns the agent to (1, 0), the third turn.
  // This one to (15, 0) keeps that direction and adds none.
  w.agent->setDestination({15, 0}, w.record());
  EXPECT_EQ(turns.size(), 3u);
  space.clear();
}

TEST(NavAgent2D, WalksAroundWallsByTheLayoutsWaypoints) {
  auto& space = WallWithAWaypointAbove();
  Walker w;
  w.agent->maxSpeed = 5;
  w.agent->setDestination({10, 0}, w.record());
  // The corners are the waypoint and the destination; the starting point is not among them.
  ASSERT_EQ(w.agent->corners().size(), 2u);
  bool crossedAboveTheWall = false;
  while (w.calls.empty() && Time::time() < 10) {
    Vec2 before = w.pos();
    w.runtime.step(1.0 / 60);
    // Tests the whole stretch covered in the frame, so a step that jumps across the wall is caught
    // even if both its ends are clear.
    EXPECT_TRUE(space.clearLine(before, w.pos()));
    // A frame advances x by about 0.07, so several frames fall within 0.2 of the wall's line and
    // the check cannot be skipped over.
    if (std::abs(w.pos().x - 5) < 0.2f) crossedAboveTheWall = w.pos().y > 2;
  }
  EXPECT_TRUE(crossedAboveTheWall);
  EXPECT_EQ(w.calls, (std::vector<bool>{true}));
  EXPECT_EQ(w.pos(), (Vec2{10, 0}));
  // The agent stands at x = 10, while the sole waypoint and the goal lie beyond this wall. With no
  // route, the failure is reported inside setDestination.
  space.addWall({8, -100}, {8, 100});
  w.agent->setDestination({0, 0}, w.record());  // cut off from everything
  EXPECT_EQ(w.calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(w.agent->hasPath());
  space.clear();
}

// The point `d` along the polyline through pts (the last point past its end).
Vec2 alongPolyline(const std::vector<Vec2>& pts, double d) {
  // Uses up d one segment at a time. Along (0, 0), (5, 3), (10, 0) with d = 6.67, the first
  // segment takes 5.83 and the point lies 0.84 into the second. A segment of zero length yields
  // its end point instead of dividing by zero. pts must hold at least one point.
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const double len = Vec2::distance(pts[i - 1], pts[i]);
    if (d <= len) return Vec2::lerp(pts[i - 1], pts[i], float(len > 0 ? d / len : 1));
    d -= len;
  }
  return pts.back();
}

TEST(NavAgent2D, EveryFrameOfAWalkOverCornersAndAChangeOfCourseLiesOnTheCurrentRoute) {
  auto& space = WallWithAWaypointAbove();
  Walker w;
  w.agent->maxSpeed = 5;
  const double dt = 1.0 / 60;
  auto walk = [&](Vec2 to, int frames) {
    // The start is taken before setDestination and the corners right after it, so the route is the
    // one planned from where the agent stood.
    std::vector<Vec2> route{w.pos()};
    w.agent->setDestination(to, w.record());
    for (Vec2 c : w.agent->corners()) route.push_back(c);
    for (int f = 1; f <= frames && w.agent->hasPath(); ++f) {
      w.runtime.step(dt);
      // Multiplied from the frame number, not summed, so the test's own rounding does not build
      // up. On the last frame the distance may pass the end, where alongPolyline stays at the last
      // point.
      const Vec2 want = alongPolyline(route, double(w.agent->maxSpeed) * float(dt) * f);
      EXPECT_NEAR(w.pos().x, want.x, 1e-3) << "frame " << f << " towards " << to.x << "," << to.y;
      EXPECT_NEAR(w.pos().y, want.y, 1e-3) << "frame " << f << " towards " << to.x << "," << to.y;
    }
  };
  walk({10, 0}, 80);  // over the corner above the wall (5.83 along), cut off 0.84 past it
  walk({0, 6}, 30);   // a new route from where it stood: its first stretch, not the old one
  // About 7.5 units remain, some 90 frames; 200 is just an upper limit, as the loop ends once the
  // path is gone.
  walk({10, 0}, 200);
  EXPECT_EQ(w.calls, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(w.pos(), (Vec2{10, 0}));
  space.clear();
}

}  // namespace

// Sends its agent off during the update pass.
class Sender : public Component {
 public:
  // Must be set before send becomes true, since onUpdate dereferences it without a check.
  NavAgent2D* agent = nullptr;
  bool send = false;

 protected:
  void onUpdate() override {
    // The exchange resets send while reading it, so one request starts one move and not a new one
    // every frame.
    if (std::exchange(send, false)) agent->setDestination({10, 0}, nullptr);
  }
};

TEST(NavAgent2D, AMoveStartedDuringTheUpdatePassStepsThatFrameWhenTheAgentComesLater) {
  // The sender on an earlier object: the agent steps in the same frame; on a later object: from the next one.
  for (bool agentFirst : {false, true}) {
    Runtime runtime;
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    auto* agent = (agentFirst ? a : b)->addComponent<NavAgent2D>();
    auto* sender = (agentFirst ? b : a)->addComponent<Sender>();
    agent->maxSpeed = 6;
    sender->agent = agent;
    // Lets both components start before the request, so the next frame shows nothing but the
    // update order.
    runtime.step(1.0 / 60);
    sender->send = true;
    runtime.step(1.0 / 60);
    // Speed 6 at 60 frames per second gives 0.1 per frame: an agent updated after the sender is
    // already at 0.1, one updated before it still at 0.
    const float x = agent->transform().position().x;
    if (agentFirst)
      EXPECT_EQ(x, 0) << "agent first";
    else
      EXPECT_NEAR(x, 0.1, 1e-5) << "agent later";
    runtime.step(1.0 / 60);
    EXPECT_NEAR(agent->transform().position().x, agentFirst ? 0.1 : 0.2, 1e-5);
  }
}
