/*
 * Runs the staff tasks inside behavior trees, frame by frame, and checks the figures' status,
 * path, position and animation. Most tests load a one-node tree, put a figure on it, fill the
 * tree's variables and then step time with Frames or RunUntil. The variables have to be filled
 * before the first frame, because a patrol that starts with an empty list fails. The last tests
 * run the shipped teacher and administrator trees for many simulated seconds instead.
 */
#include "academy/staff/StaffTasks.h"

#include <set>

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "tests/academy/StaffFixture.h"

namespace {

using namespace stafftests;
using engine::TaskStatus;
using engine::Vec2;

class StaffTasksTest : public StaffFixture {
 protected:
  // A one-node tree "Only" holding the given task, on a new figure of kind F at `pos`.
  template <class F>
  F* FigureWithTask(const std::string& task, const std::string& fields, Vec2 pos = {0, 0}) {
    // The text is pasted together, so `fields` must be a complete JSON object with its own braces.
    // Both variables are declared whatever the task, so that a field can bind to either with
    // {"var": ...}. Calls reuse the name "Only", and the figure made next gets the fields just
    // loaded.
    engine::Trees::loadText(R"({"name": "Only", "variables": {"points": {"type": "objectList"},
                                "post": {"type": "object"}},
                                "root": {"task": ")" +
                                task + R"(", "fields": )" + fields + "}}",
                            "Only.json");
    // The two makers return different pointer types, so the unused branch must be dropped at
    // compile time; a plain `if` would not compile. Any F but AdminCtr ends up with teacher 1.
    if constexpr (std::is_same_v<F, AdminCtr>) {
      return MakeFigure<AdminCtr>(pos, "Only", "admin");
    } else {
      return MakeTeacher(1, pos, "Only");
    }
  }
  // Finds the task by its class, which is unambiguous here because the tree has a single node.
  template <class T>
  static T* TaskOf(StaffFigure* f) {
    return f->Tree()->findTask<T>();
  }
  // Writes through the pointer into this figure's own tree and replaces the whole list. Call it
  // before the frame in which the patrol starts.
  static void SetPoints(StaffFigure* f, std::vector<engine::Handle<engine::GameObject>> points) {
    *f->Tree()->variable<std::vector<engine::Handle<engine::GameObject>>>("points") = std::move(points);
  }
};

// ---- Tree files ----

TEST_F(StaffTasksTest, TheShippedTreesLoadWithStableNumbering) {
  ASSERT_TRUE(engine::Trees::has("Teacher"));
  ASSERT_TRUE(engine::Trees::has("Admin"));
  // Joins id and class, so node 4 of class Wait gives "4Wait". Adding, removing or reordering a
  // node in a shipped file therefore changes the list.
  auto classes = [](const std::string& name) {
    std::vector<std::string> out;
    for (const auto& n : engine::Trees::get(name)->nodes()) out.push_back(std::to_string(n.id) + n.className);
    return out;
  };
  EXPECT_EQ(classes("Teacher"),
            (std::vector<std::string>{"0Sequence", "1MyTeacherPatrol", "2SetTeacherAnim", "3SetTeacherAnim", "4Wait"}));
  EXPECT_EQ(classes("Admin"), (std::vector<std::string>{"0Sequence", "1SetAdminDestination", "2Repeater", "3Sequence",
                                                        "4MyAdminPatrol", "5Wait"}));
}

TEST_F(StaffTasksTest, AnimationNamesAreReadByNameOrNumberAndAnUnknownOneNamesItsNode) {
  auto* t = FigureWithTask<TeacherControl>("SetTeacherAnim", R"({"action": "Walk"})");
  EXPECT_EQ(TaskOf<SetTeacherAnim>(t)->action, PlayerAnimEnum::Walk);
  auto* t2 = FigureWithTask<TeacherControl>("SetTeacherAnim", R"({"action": 3})");
  EXPECT_EQ(TaskOf<SetTeacherAnim>(t2)->action, PlayerAnimEnum::Beat);
  try {
    // The Sequence is node 0 and its only child is node 1, which is the number the message must
    // carry beside the file name and the bad value.
    engine::Trees::loadText(R"({"name": "Bad", "root": {"task": "Sequence", "children": [
                                 {"task": "SetAdminAnim", "fields": {"action": "Dance"}}]}})",
                            "Bad.json");
    // Without this line a load that wrongly succeeds would skip the catch block and pass.
    FAIL() << "an unknown animation loads";
  } catch (const engine::TreeError& e) {
    EXPECT_NE(std::string(e.what()).find("Bad.json: node 1 (SetAdminAnim)"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Dance"), std::string::npos) << e.what();
  }
}

// ---- Patrol ----

TEST_F(StaffTasksTest, APatrolStartsAtTheNearestWaypointPausesThenWalksToTheNextAndSucceedsOnArrival) {
  auto* t = FigureWithTask<TeacherControl>("MyTeacherPatrol",
                                           R"({"waypoints": {"var": "points"}, "waypointPauseDuration": 1})", {4, 1});
  t->SetStand();
  // From (4, 1) the distances are about 4.12, 1 and 1.41, so index 1 is nearest although the
  // figure stands on none of the points.
  SetPoints(t, Points({{0, 0}, {4, 0}, {5, 0}}));
  Frames(1);
  auto* patrol = TaskOf<MyTeacherPatrol>(t);
  EXPECT_EQ(patrol->CurrentIndex(), 1) << "nearest to (4, 1)";
  EXPECT_TRUE(patrol->PauseBegun());
  Frames(50);
  EXPECT_FALSE(t->NavAgent()->hasPath()) << "still pausing";
  ASSERT_TRUE(RunUntil(0.3, [&] { return t->NavAgent()->hasPath(); }));
  // Compares the absolute clock with the one-second pause plus a frame, give or take two frames,
  // so nothing may advance time before the patrol starts.
  EXPECT_NEAR(engine::Time::time(), 1.0 + Dt, 2 * Dt);
  EXPECT_EQ(t->NavAgent()->destination(), (Vec2{5, 0}));
  ASSERT_TRUE(RunUntil(1, [&] { return patrol->lastStatus() == TaskStatus::Success; }));
  EXPECT_EQ(Pos(t), (Vec2{5, 0}));
  EXPECT_FALSE(t->Tree()->isRunning()) << "the one-node tree ends with its patrol";
}

TEST_F(StaffTasksTest, InOrderAPatrolWrapsAroundAndRandomlyNeverPicksTheCurrentWaypoint) {
  struct Case {
    bool random;
    int points;
  };
  // The points lie at x = 0, 4, 8 and the figure starts at x = 8. In order, the first frame
  // therefore goes from index 2 round to 0. With a single point there is no other to choose, and
  // index 0 must simply be kept.
  for (Case c : {Case{false, 3}, Case{true, 3}, Case{true, 1}, Case{false, 1}}) {
    auto* t = FigureWithTask<TeacherControl>(
        "MyTeacherPatrol",
        std::string(R"({"waypoints": {"var": "points"}, "randomPatrol": )") + (c.random ? "true" : "false") + "}",
        {8, 0});
    t->SetStand();
    std::vector<engine::Handle<engine::GameObject>> pts;
    for (int i = 0; i < c.points; ++i) pts.emplace_back(Point({float(4 * i), 0}));
    SetPoints(t, pts);
    Frames(1);  // starts at the nearest, then leaves at once (no pause)
    auto* patrol = TaskOf<MyTeacherPatrol>(t);
    std::set<int> chosen;
    for (int i = 0; i < 30; ++i) {
      int before = patrol->CurrentIndex();
      // Restarting the tree makes the patrol look for its nearest waypoint again. The points are
      // set once more before the next frame, so the test does not depend on what a restart does to
      // variables.
      t->Tree()->disable();
      t->Tree()->enable();
      SetPoints(t, pts);
      // Standing exactly on the waypoint last chosen makes it the nearest, so the restarted patrol
      // has to pick its next one from that same index.
      t->NavAgent()->warp(pts[std::size_t(before)]->transform().position().xy());
      Frames(1);
      chosen.insert(patrol->CurrentIndex());
      if (c.points > 1) {
        EXPECT_NE(patrol->CurrentIndex(), before) << "random " << c.random;
      }
    }
    if (c.points == 1) {
      EXPECT_EQ(chosen, (std::set<int>{0}));
    } else if (c.random) {
      EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
    } else {
      EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
    }
    engine::destroy(t->gameObject());
    Frames(1);
  }
}

// The fixed pause of 9 lies outside the bounds and beyond the three-second limit, so a patrol that
// used it would never get a path in time. The upper bound allows two frames for the path to appear
// after the pause.
TEST_F(StaffTasksTest, ARandomPauseLiesBetweenItsBounds) {
  auto* t = FigureWithTask<TeacherControl>(
      "MyTeacherPatrol",
      R"({"waypoints": {"var": "points"}, "isRandomPause": true, "minPauseDuration": 1, "maxPauseDuration": 2,
          "waypointPauseDuration": 9})");
  t->SetStand();
  SetPoints(t, Points({{0, 0}, {3, 0}}));
  ASSERT_TRUE(RunUntil(3, [&] { return t->NavAgent()->hasPath(); }));
  EXPECT_GE(engine::Time::time(), 1.0);
  EXPECT_LE(engine::Time::time(), 2.0 + 2 * Dt);
}

// The list is declared but left empty. That has to be a failure, not a patrol that runs on without
// a target.
TEST_F(StaffTasksTest, APatrolWithoutWaypointsFails) {
  auto* t = FigureWithTask<TeacherControl>("MyTeacherPatrol", R"({"waypoints": {"var": "points"}})");
  t->SetStand();
  Frames(2);
  EXPECT_EQ(TaskOf<MyTeacherPatrol>(t)->lastStatus(), TaskStatus::Failure);
  EXPECT_FALSE(t->NavAgent()->hasPath());
}

// The pause clock keeps running while a teacher walks. It leaves (0, 0) after half a second for
// (10, 0), and another half second is far too short to get there, so the destination changes in
// mid-leg.
TEST_F(StaffTasksTest, ATeacherWhosePauseRunsOutBeforeArrivalTurnsToTheNextWaypoint) {
  auto* t = FigureWithTask<TeacherControl>("MyTeacherPatrol",
                                           R"({"waypoints": {"var": "points"}, "waypointPauseDuration": 0.5})");
  t->SetStand();
  SetPoints(t, Points({{0, 0}, {10, 0}, {0, 10}}));
  ASSERT_TRUE(RunUntil(1, [&] { return t->NavAgent()->hasPath(); }));
  EXPECT_EQ(t->NavAgent()->destination(), (Vec2{10, 0}));
  ASSERT_TRUE(RunUntil(1, [&] {
    return t->NavAgent()->destination() == Vec2{0, 10};
  })) << "half a second later, far from (10, 0), it makes for the next one";
  // Inactive means the task has not yet returned a result: the change of destination happened
  // within one continuous run.
  EXPECT_EQ(TaskOf<MyTeacherPatrol>(t)->lastStatus(), TaskStatus::Inactive) << "the cut-off leg ends nothing";
}

// Uses the same points and pause as the teacher's test above, with the opposite rule: an expired
// pause does not replace the destination, and the leg ends in success at (10, 0).
TEST_F(StaffTasksTest, AnAdministratorWaitsForArrivalBeforeItsNextLeg) {
  auto* a =
      FigureWithTask<AdminCtr>("MyAdminPatrol", R"({"waypoints": {"var": "points"}, "waypointPauseDuration": 0.5})");
  SetPoints(a, Points({{0, 0}, {10, 0}, {0, 10}}));
  ASSERT_TRUE(RunUntil(1, [&] { return a->NavAgent()->hasPath(); }));
  Frames(120);  // the pause ran out long ago, the figure is still on its way
  EXPECT_EQ(a->NavAgent()->destination(), (Vec2{10, 0}));
  ASSERT_TRUE(RunUntil(5, [&] { return TaskOf<MyAdminPatrol>(a)->lastStatus() == TaskStatus::Success; }));
  EXPECT_EQ(Pos(a), (Vec2{10, 0}));
}

TEST_F(StaffTasksTest, AnAdministratorsPatrolEndsAtOnceDuringATutorialStepOrTheHoldAfterATap) {
  for (int c = 0; c < 2; ++c) {
    // The tutorial flag is off in the second pass, so only the tap can end that patrol. Waypoints
    // are set in both passes, so an empty list cannot be the cause.
    guide.running = c == 0;
    auto* a = FigureWithTask<AdminCtr>("MyAdminPatrol", R"({"waypoints": {"var": "points"}})");
    SetPoints(a, Points({{0, 0}, {10, 0}}));
    if (c == 1) a->On_Click();
    Frames(2);
    EXPECT_EQ(TaskOf<MyAdminPatrol>(a)->lastStatus(), TaskStatus::Success) << c;
    EXPECT_FALSE(a->NavAgent()->hasPath()) << c;
    engine::destroy(a->gameObject());
  }
}

// ---- Animation and destination ----

TEST_F(StaffTasksTest, AnAnimationTaskPlaysItsActionThenTurnsAndSucceedsAtOnce) {
  // The order matters: turning switches to an idle, so Walk is no longer showing when the task is
  // done. A Flip of (-1, 0) gives a facing scale of -1 and, although its y is 0, a _flipY of -1.
  auto* t = FigureWithTask<TeacherControl>("SetTeacherAnim", R"({"action": "Walk", "SetFlip": true, "Flip": [-1, 0]})");
  t->SetStand();
  Frames(1);
  EXPECT_EQ(TaskOf<SetTeacherAnim>(t)->lastStatus(), TaskStatus::Success);
  EXPECT_EQ(t->FacingScale(), -1);
  EXPECT_EQ(t->_flipY, -1);
  EXPECT_EQ(Anim(t), "idle_b") << "turning ends on the idle of the new set";
}

// A task put on the wrong kind of figure must leave its animation alone and mention its own name
// in the log.
TEST_F(StaffTasksTest, AnAdministratorsAnimationTaskDoesNotDriveATeacher) {
  auto* t = FigureWithTask<TeacherControl>("SetAdminAnim", R"({"action": "Walk"})");
  t->SetStand();
  Frames(1);
  EXPECT_TRUE(log.contains("SetAdminAnim"));
  EXPECT_NE(Anim(t), "walk_f");
}

TEST_F(StaffTasksTest, ADestinationTaskRunsUntilArrivalAndTurnsAsToldThere) {
  auto* a = FigureWithTask<AdminCtr>("SetAdminDestination",
                                     R"({"point": {"var": "post"}, "isSetDir": true, "Flip": [-1, 0]})");
  *a->Tree()->variable<engine::Handle<engine::GameObject>>("post") = Point({3, 0});
  auto* task = TaskOf<SetAdminDestination>(a);
  ASSERT_TRUE(RunUntil(1, [&] { return task->isActive(); }));
  Frames(30);
  EXPECT_TRUE(task->isActive());
  ASSERT_TRUE(RunUntil(3, [&] { return task->lastStatus() == TaskStatus::Success; }));
  EXPECT_EQ(Pos(a), (Vec2{3, 0}));
  EXPECT_EQ(a->FacingScale(), -1);
  EXPECT_EQ(a->_flipY, -1);
  EXPECT_EQ(Anim(a), "idle_b");
}

// An unset post counts as done, so a sequence is not held up by it. A move that loses its path
// short of the post is different: the missing path is not taken for arrival, and the task stays
// active.
TEST_F(StaffTasksTest, ADestinationTaskWithoutAPointSucceedsAtOnceAndAnInterruptedMoveKeepsItRunning) {
  auto* a = FigureWithTask<AdminCtr>("SetAdminDestination", R"({"point": {"var": "post"}})");
  Frames(2);
  EXPECT_EQ(TaskOf<SetAdminDestination>(a)->lastStatus(), TaskStatus::Success);
  EXPECT_FALSE(a->NavAgent()->hasPath());

  auto* b = FigureWithTask<AdminCtr>("SetAdminDestination", R"({"point": {"var": "post"}})");
  *b->Tree()->variable<engine::Handle<engine::GameObject>>("post") = Point({5, 0});
  ASSERT_TRUE(RunUntil(1, [&] { return b->NavAgent()->hasPath(); }));
  b->NavAgent()->stop();
  Frames(120);
  EXPECT_TRUE(TaskOf<SetAdminDestination>(b)->isActive());
}

// ---- Whole trees ----

TEST_F(StaffTasksTest, TheTeacherTreeWalksBetweenItsWaypointsAndTeachesOnlyWhileItsRoomIsInUse) {
  auto* room = MakeCampus(SoldierTreeName::S1Room1);
  auto* t = MakeTeacher(2, {0, 0});
  t->patrolPoints = Points({{0, 0}, {2, 0}});
  t->SetStand();
  std::set<std::string> bubbles;
  // Keeps the smallest distance ever seen to each waypoint, starting from a value larger than any
  // on this ground. Ending below 0.01 means the teacher really reached the point at some moment.
  std::vector<float> nearest(2, 99.f);
  for (int i = 0; i < 60 * 40; ++i) {
    Frames(1);
    for (std::size_t w = 0; w < 2; ++w)
      nearest[w] = std::min(nearest[w], Vec2::distance(Pos(t), t->patrolPoints[w]->transform().position().xy()));
    if (t->talkCtr->gameObject()->activeSelf()) {
      EXPECT_GT(i, 60 * 20) << "a bubble while the room was empty";
      bubbles.insert(t->talkCtr->tTalk->text);
    }
    // The room comes into use at the end of pass 1200, after that pass has looked for a bubble.
    // The first allowed bubble is therefore in pass 1201, which is why the check above asks for
    // more than 1200.
    if (i == 60 * 20) room->inUse = true;
  }
  EXPECT_LT(nearest[0], 0.01f);
  EXPECT_LT(nearest[1], 0.01f);
  EXPECT_FALSE(bubbles.empty());
  for (const auto& b : bubbles) EXPECT_TRUE(b == "key_teach2_1" || b == "key_teach2_2") << b;
  EXPECT_TRUE(t->Tree()->isRunning());
}

// Asserts in every frame, so the test stops at the first bubble and reports its frame number.
TEST_F(StaffTasksTest, TheTeacherTreeShowsNoBubbleWhileItsRoomIsEmpty) {
  MakeCampus(SoldierTreeName::S1Room1);
  auto* t = MakeTeacher(2, {0, 0});
  t->patrolPoints = Points({{0, 0}, {2, 0}});
  t->SetStand();
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    ASSERT_FALSE(t->talkCtr->gameObject()->activeSelf()) << i;
  }
}

TEST_F(StaffTasksTest, TheAdministratorTreeReturnsToItsPostPatrolsAndHoldsAfterATap) {
  auto* a = MakeAdmin({0, 0});
  a->standPoint->transform().setPosition(Vec2{1, 1});
  a->patrolPoints = Points({{1, 1}, {5, 1}, {5, 5}});
  Frames(1);
  // The figure was made at (0, 0) and is at its post after one frame, so it was placed there, not
  // walked.
  EXPECT_EQ(Pos(a), (Vec2{1, 1}));
  std::vector<float> nearest(3, 99.f);
  for (int i = 0; i < 60 * 30; ++i) {
    Frames(1);
    for (std::size_t w = 0; w < 3; ++w)
      nearest[w] = std::min(nearest[w], Vec2::distance(Pos(a), a->patrolPoints[w]->transform().position().xy()));
  }
  for (float d : nearest) EXPECT_LT(d, 0.01f) << "it patrols all three";
  // Waits for a leg to be under way, so that the tap interrupts a walk and not a pause. The
  // position is read right after the tap, which means the figure must stop at once.
  ASSERT_TRUE(RunUntil(5, [&] { return a->NavAgent()->hasPath(); }));
  a->On_Click();
  Vec2 held = Pos(a);
  Frames(110);
  EXPECT_EQ(Pos(a), held) << "no new leg during the hold";
  ASSERT_TRUE(RunUntil(6, [&] { return a->NavAgent()->hasPath(); })) << "it walks on afterwards";
}

}  // namespace
