/*
 * Drives teachers and administrators through moves, turns, gestures and taps, and reads back the
 * animation, the facing and the remembered animation name. Facing is held in two values: the
 * scale, 1 for the art's own side and -1 for mirrored, and _flipY, 1 for the front set and -1 for
 * the back set. Each test runs a frame after making a figure, so that it has started before it is
 * used. Holds are measured in frames of Dt, sixty to the second.
 */
#include "academy/staff/StaffFigure.h"

#include <set>

#include "academy/staff/AdminCtr.h"
#include "academy/staff/TeacherControl.h"
#include "tests/academy/StaffFixture.h"

namespace {

using namespace stafftests;
using engine::Vec2;

class StaffFigureTest : public StaffFixture {};

TEST_F(StaffFigureTest, AMoveWalksWithTheCurrentSetAndEndsFacingTheViewerIdleWithTheAgentsFlag) {
  auto* t = MakeTeacher(1, {0, 0}, "");
  Frames(1);
  std::vector<bool> reports;
  t->SetDestination({0, 4}, [&](bool ok) { reports.push_back(ok); });
  EXPECT_FALSE(t->IsPathComplete());
  Frames(1);
  EXPECT_EQ(Anim(t), "walk_b") << "moving up shows the back";
  EXPECT_EQ(t->_flipY, -1);
  ASSERT_TRUE(RunUntil(5, [&] { return !reports.empty(); }));
  // Comparing the whole list proves that arrival was reported once and as a success, not merely
  // that some report came.
  EXPECT_EQ(reports, (std::vector<bool>{true}));
  EXPECT_EQ(Anim(t), "idle_f");
  EXPECT_EQ(t->_flipY, 1);
  EXPECT_EQ(t->FacingScale(), 1);
  EXPECT_TRUE(t->IsPathComplete());
}

TEST_F(StaffFigureTest, WalkingFacesItsWayAndSmallSidewaysDriftChangesNothing) {
  struct Case {
    Vec2 to;
    int scale, flipY;
    const char* anim;
  };
  const Case cases[] = {
      {{-4, 0}, 1, 1, "walk_f"},       // left: the art's own facing
      {{4, 0}, -1, 1, "walk_f"},       // right: mirrored
      {{4, -4}, -1, 1, "walk_f"},      // down-right: forward set
      {{-4, 4}, 1, -1, "walk_b"},      // up-left: back set
      {{0.01f, 4}, -1, -1, "walk_b"},  // straight up: x stays as it was
  };
  for (const auto& c : cases) {
    auto* t = MakeTeacher(1, {0, 0}, "");
    Frames(1);
    // Starts mirrored so that the cases differ: a walk to the left has to turn the scale to 1,
    // while the last case, 0.01 sideways against 4 up, has to leave it at -1.
    t->SetSkeletonFlipX(-1);
    t->SetDestination(c.to, nullptr);
    Frames(3);
    EXPECT_EQ(t->FacingScale(), c.scale) << c.to.x << "," << c.to.y;
    EXPECT_EQ(t->_flipY, c.flipY) << c.to.x << "," << c.to.y;
    EXPECT_EQ(Anim(t), c.anim) << c.to.x << "," << c.to.y;
    engine::destroy(t->gameObject());
  }
}

TEST_F(StaffFigureTest, SetDirTwoTurnsEitherWayAndAnyYButOneTakesTheBackSet) {
  auto* t = MakeTeacher(1, {0, 0}, "");
  Frames(1);
  int left = 0;
  // A direction of 2 picks a side at random. With even odds 200 draws give about 100 of each and a
  // standard deviation near 7, so the bounds of 70 and 130 lie more than four deviations out and a
  // chance failure is very unlikely.
  for (int i = 0; i < 200; ++i) {
    t->SetDir(2, 1, PlayerAnimEnum::Idle);
    ASSERT_TRUE(t->FacingScale() == 1 || t->FacingScale() == -1);
    left += t->FacingScale() == -1;
  }
  EXPECT_GT(left, 70);
  EXPECT_LT(left, 130);
  EXPECT_EQ(Anim(t), "idle_f");
  // A direction of -1 is used as the scale directly, and a y of 0, not being 1, selects the back
  // set.
  t->SetDir(-1, 0, PlayerAnimEnum::Walk);
  EXPECT_EQ(t->FacingScale(), -1);
  EXPECT_EQ(t->_flipY, -1);
  EXPECT_EQ(Anim(t), "walk_b");
  t->SetDir(1, 1.5f, PlayerAnimEnum::Idle);  // 1.5 is 1 as an integer
  EXPECT_EQ(t->_flipY, 1);
  EXPECT_EQ(Anim(t), "idle_f");
}

TEST_F(StaffFigureTest, TheLoopingSetterNeverRestartsItsLastNameButTheQueuedPairLeavesItAlone) {
  auto* t = MakeTeacher(1, {0, 0}, "");
  Frames(1);
  t->SetSkeletonAnimation("idle_f", true);
  // Keeps the track entry itself, since a restart under the same name would show only as a
  // different entry.
  auto* first = t->skeletonAnimation->current(0);
  t->SetSkeletonAnimation("idle_f", true);
  EXPECT_EQ(t->skeletonAnimation->current(0), first);
  t->SetPlayerSpeicalAnim();
  EXPECT_EQ(Anim(t), "special");
  // The gesture plays without being written to _tempActionName, so the remembered name and the
  // playing one now differ.
  EXPECT_EQ(t->_tempActionName, "idle_f");
  // The idle asked for again is the one already remembered: the special gesture plays on.
  t->SetSkeletonAnimation(PlayerAnimEnum::Idle);
  EXPECT_EQ(Anim(t), "special");
  // The walk is not the remembered name, so this request goes through and replaces the gesture.
  t->UpdateDir();
  EXPECT_EQ(Anim(t), "walk_f");
}

TEST_F(StaffFigureTest, ATeacherTeachesWithABubbleOnlyWhileItsRoomIsInUse) {
  auto* room = MakeCampus(SoldierTreeName::S1Room2);
  auto* t = MakeTeacher(3, {0, 0}, "", SoldierTreeName::S1Room2);
  Frames(1);
  EXPECT_FALSE(t->talkCtr->gameObject()->activeSelf()) << "the bubble starts hidden";
  // Sets a known animation first, so that a refused Beat shows as idle_f left in place.
  t->SetSkeletonAnimation("idle_f", true);

  t->SetSkeletonAnimation(PlayerAnimEnum::Beat);
  EXPECT_EQ(Anim(t), "idle_f") << "an empty room: nothing changes";
  EXPECT_FALSE(t->talkCtr->gameObject()->activeSelf());

  room->inUse = true;
  std::set<std::string> lines;
  // The line is drawn anew on each call. If both are equally likely, twenty calls miss one of them
  // about once in 500,000 runs.
  for (int i = 0; i < 20; ++i) {
    t->SetSkeletonAnimation(PlayerAnimEnum::Beat);
    EXPECT_TRUE(t->talkCtr->gameObject()->activeSelf());
    lines.insert(t->talkCtr->tTalk->text);
  }
  EXPECT_EQ(lines, (std::set<std::string>{"key_teach3_1", "key_teach3_2"}));
  EXPECT_EQ(Anim(t), "special");
  ASSERT_NE(t->skeletonAnimation->current(0), nullptr);
  Frames(1);
  // Teaching plays its gesture the same way as the special one, leaving the remembered name at the
  // idle.
  EXPECT_EQ(t->_tempActionName, "idle_f");
}

TEST_F(StaffFigureTest, ATeacherOfARoomTheCampusDoesNotHaveNeverTeaches) {
  // The room in use belongs to another region, so the teacher must go by its own room and not by
  // any busy one.
  MakeCampus(SoldierTreeName::S1Room2)->inUse = true;
  auto* t = MakeTeacher(3, {0, 0}, "", SoldierTreeName::S1Room5);
  Frames(1);
  t->SetSkeletonAnimation("idle_f", true);
  t->SetSkeletonAnimation(PlayerAnimEnum::Beat);
  EXPECT_EQ(Anim(t), "idle_f");
  EXPECT_FALSE(t->talkCtr->gameObject()->activeSelf());
}

TEST_F(StaffFigureTest, AnAdministratorStandsAtItsPostReachedWhenItStarts) {
  auto* a = MakeAdmin({3, 3}, "");
  // The post has to move before the first frame, because the figure takes its place on starting.
  // It gets from (3,3) to (-2,1) within that one frame, so it is placed there and does not walk.
  a->standPoint->transform().setPosition(Vec2{-2, 1});
  Frames(1);
  EXPECT_EQ(Pos(a), (Vec2{-2, 1}));
  EXPECT_TRUE(a->IsPathComplete());
}

TEST_F(StaffFigureTest, ATappedAdministratorStopsGesturesAndHoldsStillForTwoSeconds) {
  auto* a = MakeAdmin({0, 0}, "");
  Frames(1);
  a->SetDestination({10, 0}, nullptr);
  Frames(10);
  Vec2 stopped = Pos(a);
  a->On_Click();
  EXPECT_TRUE(a->waitAnim);
  EXPECT_TRUE(a->IsPathComplete());
  EXPECT_FALSE(a->NavAgent()->hasPath());
  EXPECT_EQ(Anim(a), "special");
  // One second, half of the hold; the figure must not drift or resume its old path meanwhile.
  Frames(60);
  EXPECT_EQ(Pos(a), stopped);
  EXPECT_TRUE(a->waitAnim);
  EXPECT_TRUE(RunUntil(1.1, [&] { return !a->waitAnim; }));
  // The tap came after 1 + 10 frames, so the hold should end at 2 s plus 11 frames, give or take
  // two.
  EXPECT_NEAR(engine::Time::time(), 2.0 + 11 * Dt, 2 * Dt);
}

TEST_F(StaffFigureTest, ASecondTapWithinTheHoldStartsTheTwoSecondsAgain) {
  auto* a = MakeAdmin({0, 0}, "");
  Frames(1);
  a->On_Click();
  Frames(90);  // 1.5 s
  a->On_Click();
  double second = engine::Time::time();
  Frames(60);  // 2.5 s after the first tap
  // The first tap's hold would have run out at 2.0 s, so still waiting here shows that it no
  // longer counts.
  EXPECT_TRUE(a->waitAnim);
  ASSERT_TRUE(RunUntil(2, [&] { return !a->waitAnim; }));
  EXPECT_NEAR(engine::Time::time() - second, 2.0, 2 * Dt);
}

TEST_F(StaffFigureTest, DuringTheFirstTutorialStepATapHoldsTheAdministratorWithoutAGesture) {
  guide.running = true;
  guide.step = GuideStep::Guide1;
  auto* a = MakeAdmin({0, 0}, "");
  Frames(1);
  // Gives the tap a visible animation to leave alone; only the hold may change.
  a->SetSkeletonAnimation("idle_f", true);
  a->On_Click();
  EXPECT_EQ(Anim(a), "idle_f");
  EXPECT_TRUE(a->waitAnim);

  guide.step = GuideStep::GuideRecruit;  // another step: the gesture plays
  // The hold from the first tap is still running, and it does not keep a new tap from playing the
  // gesture.
  a->On_Click();
  EXPECT_EQ(Anim(a), "special");
}

}  // namespace
