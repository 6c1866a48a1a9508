/*
 * Puts a walking character through moves, turns, hits, sounds, lines and places on a stepped
 * engine clock, then reads what its body, agent and audio source show. A test makes a walker,
 * often steps one frame so that it has started, gives it an order, and steps on before checking.
 * Facing is carried by two numbers: body scale 1 is left and -1 right, FlipY 1 is toward the
 * viewer with the "_f" animations and -1 away with the "_b" ones. The damage rule, the walkable
 * space and the data table registry outlive a single test, so what a test puts there has to be
 * taken out again.
 */
#include "academy/soldiers/PlayerBase.h"

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "academy/rooms/RoomItemBase.h"
#include "data/buildings/DataRunes.h"
#include "data/tables/Datas.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/nav/NavGeometry.h"
#include "tests/academy/WalkFixture.h"

namespace {

using namespace walktests;
using engine::Vec2;

class PlayerBaseTest : public WalkFixture {
 protected:
  // Damage is static and would otherwise reach the next test. One test stores a lambda that
  // captures a local vector by reference, which must not be called once that test has returned.
  ~PlayerBaseTest() override { PlayerBase::Damage = nullptr; }
  // Looks the body up anew on each call, so after skeletonAnimation is given another skeleton the
  // checks read that one and not a stale pointer.
  engine::Skeleton* Body(TestWalker* w) { return w->skeletonAnimation.get(); }
};

TEST_F(PlayerBaseTest, AskingForTheAnimationAlreadyPlayingDoesNotRestartItButAQueuedPairAlwaysDoes) {
  auto* w = MakeWalker({0, 0});
  w->SetSkeletonAnimation("idle_f", true);
  // The track entry itself is kept, not its name: a restart would play the same name under a new
  // entry, and only comparing entries can tell the two apart.
  auto first = Body(w)->current(0);
  w->SetSkeletonAnimation("idle_f", true);
  EXPECT_EQ(Body(w)->current(0), first) << "same entry: not restarted";
  // The first of the pair plays at once; the second waits in tempActionName as the animation to
  // follow.
  w->SetAddSkeletonAnimation("beat_f", "idle_f");
  EXPECT_EQ(Body(w)->currentName(0), "beat_f");
  EXPECT_EQ(w->tempActionName, "idle_f");
  auto beat = Body(w)->current(0);
  w->SetAddSkeletonAnimation("beat_f", "idle_f");
  EXPECT_NE(Body(w)->current(0), beat) << "the first of a pair is always restarted";
}

TEST_F(PlayerBaseTest, NamedAnimationsPlayTheEntryOfTheCurrentSet) {
  struct Case {
    PlayerAnimEnum anim;
    const char* name;
    bool loop;
  };
  const Case cases[] = {
      {PlayerAnimEnum::Walk, "walk_f", true},       {PlayerAnimEnum::Run, "run_f", true},
      {PlayerAnimEnum::Dead, "dead_f", false},      {PlayerAnimEnum::Beat, "beat_f", false},
      {PlayerAnimEnum::Sleep, "sleep_f", false},    {PlayerAnimEnum::Idle, "idle_f", true},
      {PlayerAnimEnum::Advanced, "ready_f", false},
  };
  for (const auto& c : cases) {
    auto* w = MakeWalker({0, 0});
    // The loop argument is false for every case, yet Walk, Run and Idle are expected to loop.
    // Those three loop by their kind, whatever the caller passes.
    w->SetSkeletonAnimation(c.anim, false);
    ASSERT_NE(Body(w)->current(0), nullptr);
    EXPECT_EQ(Body(w)->currentName(0), c.name);
    EXPECT_EQ(Body(w)->current(0)->loop, c.loop) << c.name;
  }
  auto* w = MakeWalker({0, 0});
  w->SetSkeletonAnimation(PlayerAnimEnum::Advanced, false);
  EXPECT_EQ(w->tempActionName, "adv_f") << "the ceremony loops after the ready animation";
}

TEST_F(PlayerBaseTest, AttacksAreDrawnFromTheEntryOfTheRankAndARankWithoutOneGivesNone) {
  auto* w = MakeWalker({0, 0});
  w->rank = SoldierRank::Rank1;
  std::set<std::string> seen;
  // If both names are equally likely, 40 draws miss one of them with a chance of 2 * 0.5^40, about
  // 2 in 10^12. Comparing whole sets also catches a name drawn from another rank's entry.
  for (int i = 0; i < 40; ++i) seen.insert(w->GetRandomAtt());
  EXPECT_EQ(seen, (std::set<std::string>{"att1a_f", "att1b_f"}));
  w->rank = SoldierRank::Normal;
  EXPECT_EQ(w->GetRandomAtt(), "");
  w->rank = SoldierRank::Rank6;
  EXPECT_EQ(w->GetRandomAtt(), "");
}

TEST_F(PlayerBaseTest, FacingTwoIsEitherWayAndAnyYOtherThanOneTakesTheBackSet) {
  auto* w = MakeWalker({0, 0});
  std::set<int> xs;
  // An X of 2 is a request for a random side, so many turns are needed to see both. The result
  // must still be 1 or -1, as 2 itself would stretch the body.
  for (int i = 0; i < 40; ++i) {
    w->SetPlayerDir2({2, 1});
    xs.insert(w->GetBodyScaleX());
  }
  EXPECT_EQ(xs, (std::set<int>{-1, 1}));
  // Y is 0 here, not -1: anything but 1 means the back set, and FlipY is stored as -1, not as the
  // 0 that was given.
  w->SetPlayerDir({-1, 0}, PlayerAnimEnum::Idle);
  EXPECT_EQ(w->GetBodyScaleX(), -1);
  EXPECT_EQ(w->FlipY, -1);
  EXPECT_EQ(w->_playerAnim->anim_idle, "idle_b");
  EXPECT_EQ(Body(w)->currentName(0), "idle_b");
  // Changing FlipY alone swaps the set held in _playerAnim, so later named animations come from
  // the forward set again.
  w->SetPlayerFlipY(1);
  EXPECT_EQ(w->_playerAnim->anim_walk, "walk_f");
}

TEST_F(PlayerBaseTest, WalkingTurnsTheBodyAndPicksTheSetByTheDirection) {
  auto* w = MakeWalker({0, 0});
  Step();
  w->SetDestination({0, 5}, nullptr, false);  // up: away from the viewer
  Step(2);
  EXPECT_EQ(w->FlipY, -1);
  EXPECT_EQ(Body(w)->currentName(0), "walk_b");
  // The last argument picks the gait: true plays the run entry of the current set, false the walk
  // entry.
  w->SetDestination({6, 5}, nullptr, true);  // right: the left-facing art is mirrored; y unchanged
  Step(2);
  EXPECT_EQ(w->GetBodyScaleX(), -1);
  EXPECT_EQ(w->FlipY, -1);
  EXPECT_EQ(Body(w)->currentName(0), "run_b");
  w->SetDestination({-6, -3}, nullptr, false);  // down-left
  Step(2);
  EXPECT_EQ(w->GetBodyScaleX(), 1);
  EXPECT_EQ(w->FlipY, 1);
  EXPECT_EQ(Body(w)->currentName(0), "walk_f");
}

// What the walking frame makes of the agent's direction: the body's side, the set and the walk.
struct Facing {
  // Compared as a whole, so a frame with the right side but the wrong set or animation still
  // fails.
  int scaleX, flipY;
  std::string anim;
  bool operator==(const Facing&) const = default;
  // GoogleTest finds PrintTo by argument lookup and uses it to show the values in a failure
  // message instead of raw bytes.
  friend void PrintTo(const Facing& f, std::ostream* os) {
    *os << "{scale " << f.scaleX << ", flipY " << f.flipY << ", " << f.anim << "}";
  }
};
// Works out the facing from the one before, because a part of the direction within 0.1 of zero
// changes nothing. From {-1, -1, "walk_b"}, a direction of (0.05, -1) keeps the side at -1 but
// gives flipY 1 and "walk_f". A level walk therefore keeps the set it had.
Facing Expected(Vec2 d, Facing before) {
  if (d.x > 0.1f || d.x < -0.1f) before.scaleX = d.x < 0 ? 1 : -1;
  if (d.y > 0.1f || d.y < -0.1f) {
    before.flipY = d.y < 0 ? 1 : -1;
    before.anim = before.flipY == 1 ? "walk_f" : "walk_b";
  }
  return before;
}

TEST_F(PlayerBaseTest, EveryFrameOfAWalkAroundAWallFacesTheStretchTheAgentIsOn) {
  auto& space = engine::WalkableSpace::current();
  // The space is reached through current() and shared, so it is emptied before the wall goes in
  // and again at the end; a wall left standing would bend the routes of other tests.
  space.clear();
  // The wall at x = 5 spans y from -2 to 2 and cuts the straight line from (0, 0) to (10, 0). The
  // waypoint one unit above its end offers the way round: first up and right, then down and right.
  space.addWall({5, -2}, {5, 2});
  space.addWaypoint({5, 3});
  auto* w = MakeWalker({0, 0});
  Step();
  w->SetDestination({10, 0}, nullptr, false);
  // Taken after SetDestination, so it already holds the walk animation that call started. Expected
  // then carries it from frame to frame.
  Facing want{w->GetBodyScaleX(), w->FlipY, Body(w)->currentName(0)};
  std::set<int> flips;
  int frames = 0;
  // The frame limit ends the loop if the agent never arrives.
  while (!w->IsPathComplete() && frames++ < 2000) {
    Step();
    // On the frame of arrival the path is gone and the character idles, so there is no direction
    // left to compare with.
    if (!w->NavAgent()->hasPath()) break;
    want = Expected(w->NavAgent()->movingDirection(), want);
    flips.insert(want.flipY);
    ASSERT_EQ((Facing{w->GetBodyScaleX(), w->FlipY, Body(w)->currentName(0)}), want) << "frame " << frames;
  }
  // Without this the loop would also pass on a route that never changed its vertical direction.
  EXPECT_EQ(flips, (std::set<int>{-1, 1})) << "up to the waypoint, then down";
  space.clear();
}

TEST_F(PlayerBaseTest, AWalkingCharacterIsFacedAgainOnTheFrameAfterItsFacingWasChangedMidStretch) {
  struct Case {
    const char* what;
    std::function<void(TestWalker*)> change;
  };
  // Moving up and right has to give {-1, -1, "walk_b"}. The changes disturb the side, the set, the
  // track, and the track together with a queued follow-up, so each part must be put right without
  // a new direction from the agent.
  const Case cases[] = {
      {"the body turned the other way", [](TestWalker* w) { w->SetSkeletonFlipX(1); }},
      {"the forward set given", [](TestWalker* w) { w->SetPlayerFlipY(1); }},
      {"another animation played", [](TestWalker* w) { w->SetSkeletonAnimation("idle_b", true); }},
      {"a pair played", [](TestWalker* w) { w->SetAddSkeletonAnimation("beat_b", "idle_b"); }},
  };
  for (const auto& c : cases) {
    auto* w = MakeWalker({0, 0});
    Step();
    // About 42 units, more than 30 seconds at 1.3 units per second, so the changes below fall in
    // the middle of the stretch.
    w->SetDestination({30, 30}, nullptr, false);  // up and right, one long stretch
    Step(30);
    ASSERT_EQ((Facing{w->GetBodyScaleX(), w->FlipY, Body(w)->currentName(0)}), (Facing{-1, -1, "walk_b"}));
    c.change(w);
    Step();
    EXPECT_EQ((Facing{w->GetBodyScaleX(), w->FlipY, Body(w)->currentName(0)}), (Facing{-1, -1, "walk_b"})) << c.what;
  }
  // The body going mid-walk: from the next frame the character's own scale takes the side.
  auto* w = MakeWalker({0, 0});
  Step();
  w->SetDestination({30, 0}, nullptr, false);
  Step(30);
  // While a body exists it alone is mirrored. The character's own scale must still be 1, or the
  // turn would be applied twice.
  ASSERT_EQ(w->transform().localScale().x, 1.f);
  engine::destroy(Body(w)->gameObject());
  Step(2);
  EXPECT_EQ(w->transform().localScale().x, -1.f);
}

// Starts a move of `who` from its own update slot, once, when `go` is set.
class MoveStarter : public engine::Component {
 public:
  TestWalker* who = nullptr;
  Vec2 to{};
  bool go = false;

 protected:
  void onUpdate() override {
    if (!go || !who) return;
    // Cleared before the move is started, so one setting of the flag gives one move and not a new
    // path on each frame.
    go = false;
    who->SetDestination(to, nullptr, false);
  }
};

TEST_F(PlayerBaseTest, AStandingCharacterFacesAMoveOnItsFirstFrameOrTheNextAsItsSlotComesAfterOrBeforeTheStart) {
  // The two starters are made on either side of the walker because updates run in order of
  // creation: "early" acts before the walker's slot in a frame, "late" after it.
  auto* early = engine::GameObject::create("early")->addComponent<MoveStarter>();
  auto* w = MakeWalker({0, 0});
  auto* late = engine::GameObject::create("late")->addComponent<MoveStarter>();
  early->who = late->who = w;
  // A first move ends; the character then stands for a while.
  w->SetDestination({0, -0.5f}, nullptr, false);
  ASSERT_TRUE(RunUntil(2, [&] { return w->IsPathComplete(); }));
  Step(30);
  ASSERT_EQ(w->GetBodyScaleX(), 1);

  // Started before the character's slot: the agent walks and the body turns right in that same frame.
  early->to = {5, 0};
  early->go = true;
  Step();
  EXPECT_GT(Pos(w).x, 0.f);
  EXPECT_EQ(w->GetBodyScaleX(), -1) << "faced on the frame the move started";
  w->NavAgent()->stop();
  Step(10);

  // Started after its slot: walking at once, faced on the next frame, as the agent moves on the next frame.
  late->to = {-5, 5};
  late->go = true;
  Step();
  // SetDestination plays the walk of the set held at that moment, still the forward one. Side and
  // set follow only when the walker's own slot comes round with the agent moving up and left.
  EXPECT_EQ(Body(w)->currentName(0), "walk_f");
  EXPECT_EQ(w->GetBodyScaleX(), -1);
  EXPECT_EQ(w->FlipY, 1);
  Step();
  EXPECT_EQ(w->GetBodyScaleX(), 1);
  EXPECT_EQ(w->FlipY, -1);
  EXPECT_EQ(Body(w)->currentName(0), "walk_b");
}

TEST_F(PlayerBaseTest, OnlyTheMovesTheCharacterStartsAreFacedWhileTheyLastAndAnAgentDestroyedMidWalkIsLeftAlone) {
  auto* w = MakeWalker({0, 0});
  Step();
  w->SetDestination({5, 0}, nullptr, false);
  Step(2);
  ASSERT_EQ(w->GetBodyScaleX(), -1);
  engine::destroy(w->NavAgent());
  Step(5);  // the walking frame no longer reaches the agent
  EXPECT_EQ(w->NavAgent(), nullptr);
  // Turned against the direction of the lost walk: were the walking frame still facing the
  // character, it would be back at -1 within these frames.
  w->SetSkeletonFlipX(1);
  Step(5);
  EXPECT_EQ(w->GetBodyScaleX(), 1);

  // A move started by the arrival of the one before is faced: the first move's end does not forget the second.
  auto* u = MakeWalker({0, 0});
  Step();
  bool second = false;
  // The first move goes straight down and gives no side, so the -1 checked below must come from
  // the move started inside the handler. Forgetting the walk after calling the handler would leave
  // that second move unfaced.
  u->SetDestination(
      {0, -0.5f},
      [&](bool) {
        second = true;
        u->SetDestination({5, -0.5f}, nullptr, false);
      },
      false);
  ASSERT_TRUE(RunUntil(2, [&] { return second; }));
  Step(2);
  EXPECT_EQ(u->GetBodyScaleX(), -1);

  auto* v = MakeWalker({0, 0});
  Step();
  // Goes to the agent directly, past the character, so the position changes but no facing is done.
  v->NavAgent()->setDestination({5, 0});
  Step(2);
  EXPECT_GT(Pos(v).x, 0.f);
  EXPECT_EQ(v->GetBodyScaleX(), 1) << "only moves started through the character turn it";
}

TEST_F(PlayerBaseTest, OnceItsOwnBodyIsGoneASideAskedAgainTurnsTheCharacterItself) {
  auto* w = MakeWalker({0, 0});
  Step();  // started: the body it carries then is watched
  w->SetSkeletonFlipX(-1);
  w->SetSkeletonFlipX(-1);
  EXPECT_EQ(Body(w)->transform().localScale().x, -1.f);
  engine::destroy(Body(w)->gameObject());
  Step();
  EXPECT_EQ(w->transform().localScale().x, 1.f);
  // The same side as last asked, but the body that carried it is gone and the character's own
  // scale is still 1. Skipping the request as a repeat would leave the character unturned.
  w->SetSkeletonFlipX(-1);
  EXPECT_EQ(w->transform().localScale().x, -1.f);
  EXPECT_EQ(w->GetBodyScaleX(), -1);
}

TEST_F(PlayerBaseTest, TheBodysScaleGoesToTheBodyItHasNowAndToTheCharacterItselfOnceTheBodyIsGone) {
  auto* w = MakeWalker({0, 0});
  w->SetSkeletonFlipX(-1);
  EXPECT_EQ(Body(w)->transform().localScale().x, -1.f);
  // Another body, unturned: the same side asked again turns it.
  auto* other = engine::GameObject::create("body2", w->gameObject())->addComponent<engine::Skeleton>();
  // The new body starts at scale 1 while the last side asked was -1, so the current scale must be
  // looked at, not a remembered request.
  w->skeletonAnimation = other;
  w->SetSkeletonFlipX(-1);
  EXPECT_EQ(other->transform().localScale().x, -1.f);
  // Each side given lands, back and forth.
  w->SetSkeletonFlipX(1);
  w->SetSkeletonFlipX(-1);
  EXPECT_EQ(w->GetBodyScaleX(), -1);
  engine::destroy(other->gameObject());
  Step();
  w->SetSkeletonFlipX(-1);
  EXPECT_EQ(w->transform().localScale().x, -1.f) << "without a body the character's own scale turns";
  EXPECT_EQ(w->GetBodyScaleX(), -1);
}

TEST_F(PlayerBaseTest, ACopySharesItsAnimationSetsAndAGivenSetReplacesOnlyTheHoldersOwn) {
  auto* w = MakeWalker({0, 0});
  Step();
  // The copy is made after the start and refers to the same set objects; sameAs checks identity,
  // not equal names.
  auto* copyObj = engine::instantiate(*w->gameObject());
  auto* copy = copyObj->getComponent<TestWalker>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->_playerAnimForward.sameAs(w->_playerAnimForward));
  EXPECT_TRUE(copy->_playerAnimBack.sameAs(w->_playerAnimBack));
  copy->SetPlayerFlipY(-1);
  EXPECT_TRUE(copy->_playerAnim.sameAs(w->_playerAnimBack)) << "a turn picks the shared set";
  // Puts a new set into this one holder instead of changing the shared one, which is why the copy
  // still reads "idle_b" and "walk_b".
  w->_playerAnimBack = MakeSet("x");
  EXPECT_EQ(copy->_playerAnim->anim_idle, "idle_b") << "the copy keeps the set it had";
  EXPECT_EQ(copy->_playerAnimBack->anim_walk, "walk_b");
  // The active set is chosen at the turn, so the replaced back set comes into use with this call.
  w->SetPlayerFlipY(-1);
  EXPECT_EQ(w->_playerAnim->anim_walk, "walk_x");
  EXPECT_EQ(PlayerBase::AnimSet()->anim_walk, "") << "an empty holder reads as a set without names";
}

TEST_F(PlayerBaseTest, AMoveReportsArrivalOnceThroughTheCharacterAndTheHandlerAndSetsTheFlag) {
  auto* w = MakeWalker({0, 0});
  Step();
  std::vector<bool> handler;
  w->isQueueReached = true;
  w->SetDestination(
      {1.3f, 0}, [&](bool ok) { handler.push_back(ok); }, false);
  EXPECT_FALSE(w->isQueueReached) << "a destination clears the line-head flag";
  EXPECT_FALSE(w->IsPathComplete());
  EXPECT_EQ(Body(w)->currentName(0), "walk_f");
  ASSERT_TRUE(RunUntil(2, [&] { return !handler.empty(); }));
  // The clock also counts the frame stepped before the move, which the tolerance of two frames
  // leaves room for.
  EXPECT_NEAR(engine::Time::time(), 1.0, 2 * Dt) << "1.3 units at 1.3 units/s";
  EXPECT_EQ(handler, std::vector<bool>{true});
  EXPECT_EQ(w->reached, std::vector<bool>{true});
  EXPECT_TRUE(w->IsPathComplete());
  EXPECT_EQ(Body(w)->currentName(0), "idle_f") << "the character idles after a move";
  // The condition is never met, so this runs the full second and gives a second report time to
  // show up.
  RunUntil(1, [] { return false; });
  EXPECT_EQ(handler.size(), 1u);
}

TEST_F(PlayerBaseTest, AMoveInsideALineKeepsTheHeadFlagAndAnInterruptedMoveEndsNotDoneButStillWalks) {
  auto* w = MakeWalker({0, 0});
  Step();
  std::vector<bool> first;
  w->isQueueReached = true;
  // Unlike SetDestination, a move within the line must not clear isQueueReached, or the member at
  // the head would lose its place by shuffling forward.
  w->SetQueuePosition({5, 0}, [&](bool ok) { first.push_back(ok); });
  EXPECT_TRUE(w->isQueueReached);
  Step(3);
  w->SetQueuePosition({-5, 0}, nullptr);
  // No frame is stepped in between: the first handler hears false inside the call that replaces
  // its move. The idle that goes with that ending has to come before the new walk is played, or
  // the character would slide along idling.
  EXPECT_EQ(first, std::vector<bool>{false});
  EXPECT_EQ(Body(w)->currentName(0), "walk_f") << "the idle of the ended move does not stop the walk";
  EXPECT_TRUE(w->NavAgent()->hasPath());
}

TEST_F(PlayerBaseTest, PatienceIsTwentyFiveSecondsRaisedByRuneEightInPercent) {
  auto* w = MakeWalker({0, 0});
  FakeRuneLevels levels;
  w->ResetWaitQueueTime();
  EXPECT_FLOAT_EQ(w->_waitQueueTime, 25);
  // Rune 8 at level 2 with a bonus of 20 %: 25 * 1.2 (the bonus read as ten-thousandths would give 25.05).
  DataRunes runes;
  Runes r;
  r.Group = 8;
  r.MaxLevel = 2;
  // One bonus per level, separated by semicolons: level 2 takes the second, 20. Level 1 would give
  // 25 * 1.1 = 27.5.
  r.AttrAdd = "10;20";
  runes.AllDataRunes = {r};
  DataTableRegistry().insert_or_assign(DataRunes::ClassName, DataTableEntry{typeid(DataRunes), &runes});
  levels.levels[8] = 2;
  w->ResetWaitQueueTime();
  // The registry holds a pointer to the local table, so the entry must go before the table does.
  DataTableRegistry().erase(DataRunes::ClassName);
  EXPECT_FLOAT_EQ(w->_waitQueueTime, 30);
}

TEST_F(PlayerBaseTest, PatienceRunsOnlyWhileTheCountdownIsOnAndNeverDuringATutorialStep) {
  FakeGuideState guide;
  auto* w = MakeWalker({0, 0});
  w->ResetWaitQueueTime();
  Step();
  for (int i = 0; i < 60; ++i) {
    EXPECT_FALSE(w->IsWaitQueue());
    Step();
  }
  EXPECT_FLOAT_EQ(w->_waitQueueTime, 25) << "not counting before the member stands in line";
  w->isAngerCuntDown = true;
  guide.running = true;
  // The last loop below uses up all 25 seconds within the same 3000 frames, so this hold lasts
  // longer than the whole patience would.
  for (int i = 0; i < 3000; ++i) {
    ASSERT_FALSE(w->IsWaitQueue());
    Step();
  }
  EXPECT_FLOAT_EQ(w->_waitQueueTime, 25) << "a tutorial step holds patience";
  guide.running = false;
  int frames = 0;
  while (!w->IsWaitQueue() && frames < 3000) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames * Dt, 25, 2 * Dt);
}

TEST_F(PlayerBaseTest, AHitOnADeadCharacterChangesNothingAndATowerFlashesAndSoundsButLosesNothing) {
  // A fixed 10 makes a wrongly applied hit visible: the tower would drop from 50 to 40.
  PlayerBase::Damage = [](int, int, int, int, bool) { return 10.0; };
  auto hit = std::vector<engine::AudioClipPtr>{engine::makeClip("hit", 0.5)};
  auto* dead = MakeWalker({0, 0});
  Step();
  dead->hp = 0;
  dead->SetPlayerBeHit("", 1, 1, hit);
  EXPECT_EQ(dead->hpUpdates, 0);
  EXPECT_EQ(dead->ASource->playCount(), 0);
  EXPECT_EQ(dead->skeletonMeshRenderer->propertyBlockSets(), 0);
  EXPECT_TRUE(dead->trees.empty());

  auto* tower = MakeWalker({0, 0});
  tower->playerType = PlayerType::Tower;
  Step();
  tower->SetPlayerHp(50);
  tower->SetPlayerBeHit("", 1, 1, hit);
  EXPECT_FLOAT_EQ(tower->hp, 50);
  EXPECT_EQ(tower->ASource->playCount(), 1);
  EXPECT_FLOAT_EQ(tower->ASource->volume(), 0.7f);
  auto& block = tower->skeletonMeshRenderer->propertyBlock();
  EXPECT_EQ(block.getColor("_Black"), (engine::Color{1, 1, 1, 1}));
  RunUntil(0.2, [] { return false; });
  // The flash sets "_Black" to white and must be back at opaque black within 0.2 seconds.
  EXPECT_EQ(tower->skeletonMeshRenderer->propertyBlock().getColor("_Black"), (engine::Color{0, 0, 0, 1}));
}

TEST_F(PlayerBaseTest, DamageFollowsTheCharacterKindAndAtZeroTheCharacterDiesOnce) {
  std::vector<std::vector<int>> asked;
  // Records who was asked to fight whom: attacker group and level, defender group and level, and
  // the person flag, which is 1 for the enemy and 0 for the soldier.
  PlayerBase::Damage = [&](int ag, int al, int dg, int dl, bool person) {
    asked.push_back({ag, al, dg, dl, person ? 1 : 0});
    return 30.0;
  };
  auto* enemy = MakeWalker({0, 0});
  enemy->playerType = PlayerType::Enemy;
  enemy->gameObject()->setTag("Enemy");
  enemy->fxDead = engine::makeClip("dead", 1);
  Step();
  enemy->SetPlayerHp(50);
  // The enemy is sent walking so that its death can be seen to drop the path.
  enemy->SetDestination({9, 0}, nullptr, false);
  enemy->SetPlayerBeHit("", 4, 2, {});
  EXPECT_FLOAT_EQ(enemy->hp, 20);
  EXPECT_TRUE(enemy->trees.empty());
  // The first hit took 50 to 20; another 30 uses up the rest, and death clears the tag, stops the
  // agent and asks for the Dead tree.
  enemy->SetPlayerBeHit("", 4, 2, {});
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_EQ(enemy->gameObject()->tag(), "Untagged");
  EXPECT_FALSE(enemy->NavAgent()->hasPath());
  EXPECT_EQ(enemy->trees, std::vector<SoldierTreeName>{SoldierTreeName::Dead});
  EXPECT_EQ(enemy->ASource->clip()->name, "dead");
  // A hit on the dead enemy must end before the damage rule is asked: the record stays at two
  // entries and no second Dead tree is requested.
  enemy->SetPlayerBeHit("", 4, 2, {});
  EXPECT_EQ(enemy->trees.size(), 1u);
  EXPECT_EQ(asked, (std::vector<std::vector<int>>{{4, 2, 3, 1, 1}, {4, 2, 3, 1, 1}}));

  asked.clear();
  auto* soldier = MakeWalker({0, 0});
  soldier->rank = SoldierRank::Rank2;
  soldier->playerType = PlayerType::Player;
  soldier->SetPlayerHp(100);
  soldier->SetPlayerBeHit("", 1, 3, {});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][2], 2) << "a soldier defends as its rank";
  EXPECT_EQ(asked[0][4], 0);
}

TEST_F(PlayerBaseTest, BodyEventsAreForwardedWithTheAttackerGroupAndSoundTheirClips) {
  auto* w = MakeWalker({0, 0});
  w->rank = SoldierRank::Rank3;
  w->fxNearAtt = {engine::makeClip("near", 0.2)};
  w->fxSing = {engine::makeClip("song", 0.2)};
  Step();
  std::vector<std::pair<std::string, int>> got;
  // The group sent along comes from the rank, Rank3 giving 3, so listeners can work out damage
  // without knowing the attacker.
  w->PlayerActionHandle.connect([&](const std::string& e, int g, int lv, const auto&) {
    got.emplace_back(e, g);
    EXPECT_EQ(lv, 1);
  });
  engine::AnimationEventData ev;
  ev.name = "gongji";
  Body(w)->eventFired.raise(engine::TrackEntry{}, ev);
  EXPECT_EQ(w->ASource->clip()->name, "near");
  ev.name = "sing";
  Body(w)->eventFired.raise(engine::TrackEntry{}, ev);
  EXPECT_EQ(w->ASource->clip()->name, "song");
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"gongji", 3}, {"sing", 3}}));

  w->playerType = PlayerType::Tower;
  Body(w)->eventFired.raise(engine::TrackEntry{}, ev);
  EXPECT_EQ(got.size(), 2u) << "a tower forwards nothing";
  w->playerType = PlayerType::Enemy;
  Body(w)->eventFired.raise(engine::TrackEntry{}, ev);
  EXPECT_EQ(got.back(), (std::pair<std::string, int>{"sing", 3}));
}

TEST_F(PlayerBaseTest, TheCharacterTakesTheSourceOnItsObjectOrAddsOneAndLeavesItsLineThroughUnQueue) {
  auto* w = MakeWalker({0, 0});
  ASSERT_TRUE(w->ASource.alive());
  EXPECT_FALSE(w->ASource->loop());
  EXPECT_FALSE(w->ASource->playOnAwake());
  EXPECT_TRUE(w->IsQueueFirst()) << "in no line counts as first";
  w->UnQueue();  // harmless in none
  auto* q = MakeLine(1, {0, 0});
  Step();
  q->Enqueue(w, false, true);
  EXPECT_EQ(w->GetQueue(), q);
  // Leaving through the character has to update both sides: it forgets its line, and the line's
  // count drops to 0.
  w->UnQueue();
  EXPECT_FALSE(w->IsInQueue());
  EXPECT_EQ(q->GetQueueCount(), 0);
}

// A seat and a bed at the character's side, as a room would hand them over.
template <class Place>
Place* MakePlace(const char* name, int flipX, int flipY) {
  // Works for both kinds because each has trainingData with flipX and flipY. The engine object
  // owns the component, so the pointer is good until that object is destroyed.
  auto* place = engine::GameObject::create(name)->addComponent<Place>();
  place->trainingData.flipX = flipX;
  place->trainingData.flipY = flipY;
  return place;
}

TEST_F(PlayerBaseTest, ClearingASeatOrABedFreesThatPlaceOnlyAndTheSaveNamesTheSeatBeforeTheBed) {
  auto* w = MakeWalker({0, 0});
  auto* seat = MakePlace<RoomItemControl>("seat", 1, 1);
  auto* bed = MakePlace<RoomBedControl>("bed", 1, 1);
  EXPECT_EQ(w->GetSaveFacility(), nullptr);
  // Marked as used by hand, so that the clearing below has something to undo and freeing the wrong
  // place would show.
  seat->SetUse(true);
  bed->SetUse(true);
  w->SetBedFacility(bed);
  EXPECT_EQ(w->GetSaveFacility(), bed);
  EXPECT_TRUE(w->IsUsedDorm());
  w->SetFacility(seat);
  EXPECT_EQ(w->GetFacility(), seat);
  EXPECT_EQ(w->GetSaveFacility(), seat);

  w->ClearFacility();
  EXPECT_FALSE(seat->IsUse());
  EXPECT_EQ(w->GetFacility(), nullptr);
  EXPECT_TRUE(bed->IsUse());  // the bed stays held
  EXPECT_EQ(w->GetSaveFacility(), bed);
  w->ClearFacility();  // nothing held: nothing to free
  w->ClearBedFacility();
  EXPECT_FALSE(bed->IsUse());
  EXPECT_FALSE(w->IsUsedDorm());
  EXPECT_EQ(w->GetSaveFacility(), nullptr);

  // A destroyed place is simply no longer held.
  w->SetFacility(seat);
  engine::destroy(seat->gameObject());
  Step();
  EXPECT_EQ(w->GetFacility(), nullptr);
  // The holder now refers to a destroyed seat, and clearing must not reach into it.
  w->ClearFacility();
}

TEST_F(PlayerBaseTest, APlaceTurnsItsHolderAndABedAlsoPutsItToSleepWithoutPlayingAnythingForASeat) {
  auto* w = MakeWalker({0, 0});
  w->SetSkeletonAnimation(PlayerAnimEnum::Idle, true);
  w->SetToFacilityDir();  // nothing held: unchanged
  EXPECT_EQ(w->GetBodyScaleX(), 1);
  EXPECT_EQ(w->FlipY, 1);

  // A flipY of 0 is not 1, so the seat turns its holder to the back set.
  w->SetFacility(MakePlace<RoomItemControl>("seat", -1, 0));
  w->SetToFacilityDir();
  EXPECT_EQ(w->GetBodyScaleX(), -1);
  EXPECT_EQ(w->FlipY, -1);
  EXPECT_EQ(Body(w)->currentName(0), "idle_f");  // turned, nothing played

  w->SetBedFacility(MakePlace<RoomBedControl>("bed", 1, 1));
  w->SetToBedFacilityDir();
  EXPECT_EQ(w->GetBodyScaleX(), 1);
  EXPECT_EQ(w->FlipY, 1);
  EXPECT_EQ(Body(w)->currentName(0), "sleep_f");
  EXPECT_TRUE(Body(w)->current(0)->loop);

  // A place without an X keeps the side the body faces.
  w->SetFacility(MakePlace<RoomItemControl>("seat2", 0, 0));
  // Sets the side to -1 and FlipY to 1 first, so both results tell something: flipX 0 leaves the
  // -1 alone, while flipY 0 still turns the character away.
  w->SetPlayerDir2({-1, 1});
  w->SetToFacilityDir();
  EXPECT_EQ(w->GetBodyScaleX(), -1);
  EXPECT_EQ(w->FlipY, -1);
}

}  // namespace
