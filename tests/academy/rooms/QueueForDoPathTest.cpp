/*
 * Drives waiting lines and their walking members through a simulated runtime and checks the state
 * left behind at chosen moments. A newcomer passes from Enqueue through a walk to the tail,
 * admission or refusal there, and a place given by its index, up to the head of the line. The line
 * holds the order, while flags on the member such as isTailReached, isQueueReached and isQueueFull
 * record how far it got, so both sides are checked together. The tests at the end turn to
 * QueueBehaviour, which gathers the lines under a room, keeps their locks and picks one for a
 * newcomer.
 */
#include "academy/rooms/QueueForDoPath.h"

#include "academy/rooms/QueueBehaviour.h"
#include "tests/academy/WalkFixture.h"

namespace {

using namespace walktests;
using engine::Vec2;

class QueueForDoPathTest : public WalkFixture {
 protected:
  // Walkers join one by one, each from 3 units behind the path's end.
  std::vector<TestWalker*> Join(QueueForDoPath* q, int n, bool toLast = true) {
    std::vector<TestWalker*> out;
    for (int i = 0; i < n; ++i) {
      // The start shifts by one unit per walker: with the path's end at (4, 0) they start at x =
      // 7, 8 and 9. Together with the step between joins this keeps the arrival order equal to the
      // join order, which the index checks rely on.
      auto* w = MakeWalker(q->GetPathLastPos() + Vec2{3.f + i, 0}, "tSoldier_" + std::to_string(i));
      Step();
      // The last argument marks a reloaded member; false here means an ordinary newcomer, which
      // has to walk to the tail and can be refused there.
      q->Enqueue(w, toLast, false);
      out.push_back(w);
    }
    return out;
  }
  // A missing path alone is not enough, because a member can be without one before it has been
  // admitted at the tail. A walker that was turned away is no longer in a queue and counts as
  // settled once it stands still.
  bool AllSettled(const std::vector<TestWalker*>& ws) {
    for (auto* w : ws)
      if (w->NavAgent()->hasPath() || (w->IsInQueue() && !w->isTailReached)) return false;
    return true;
  }
};

TEST_F(QueueForDoPathTest, PlacesLieAtTheSpacingAlongThePathAndTheIndexComesFromTheName) {
  auto* q = MakeLine(3, {0, 0}, 4);
  EXPECT_EQ(q->GetQueueIndex(), 2);
  // The gap behind the head is 0.9 and the later ones are 0.35: 0.9, then 0.9 + 0.35 = 1.25, 1.6
  // and 1.95.
  const float expected[] = {0, 0.9f, 1.25f, 1.6f, 1.95f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(q->GetPathPos(i).x, expected[i], 1e-5) << "place " << i;
    EXPECT_FLOAT_EQ(q->GetPathPos(i).y, 0);
  }
  // The path's end is where newcomers head for, well behind the place of index 4 at 1.95.
  EXPECT_EQ(q->GetPathLastPos(), (Vec2{4, 0}));
  EXPECT_DOUBLE_EQ(q->GetPathLength(), 4);
}

TEST_F(QueueForDoPathTest, ALineWithoutANumberInItsNameIsLineZeroAndSaysSo) {
  // The name has no digits, so the index falls back to 0 and the error in the log is the sign that
  // it was not chosen on purpose.
  auto* obj = engine::GameObject::create("Queue");
  auto* q = obj->addComponent<QueueForDoPath>();
  EXPECT_EQ(q->GetQueueIndex(), 0);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "carries no number"));
}

TEST_F(QueueForDoPathTest, MembersWalkToTheTailThenTakeTheirPlacesAndOnlyTheHeadCountsAsReached) {
  auto* q = MakeLine(1, {0, 0});
  auto ws = Join(q, 3);
  // Membership starts with Enqueue, but the tail counts as reached only after the walk.
  EXPECT_FALSE(ws[0]->isTailReached);
  ASSERT_TRUE(RunUntil(20, [&] { return AllSettled(ws); }));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ws[i]->GetQueue(), q);
    EXPECT_TRUE(ws[i]->isTailReached);
    EXPECT_TRUE(ws[i]->isAngerCuntDown) << "patience counts once the member stands in line";
    EXPECT_NEAR(Pos(ws[i]).x, q->GetPathPos(i).x, 1e-4);
    EXPECT_EQ(q->GetItemIndex(ws[i]), i);
  }
  // The others stand on their places too, yet isQueueReached stays false for them: it means
  // standing at the head, not standing still.
  EXPECT_TRUE(ws[0]->isQueueReached);
  EXPECT_FALSE(ws[1]->isQueueReached);
  EXPECT_TRUE(ws[0]->IsQueueFirst());
  EXPECT_FALSE(ws[2]->IsQueueFirst());
}

TEST_F(QueueForDoPathTest, ARefusalByAFullLineIsForgottenWhenTheMemberJoinsAnotherLine) {
  auto* full = MakeLine(1, {0, 0});
  auto* other = MakeLine(2, {0, 5});
  auto ws = Join(full, 6);
  // The refusal comes at the tail and not at Enqueue, so the sixth walker has to finish its walk
  // before the flag can be seen.
  ASSERT_TRUE(RunUntil(30, [&] { return ws[5]->isQueueFull; }));
  other->Enqueue(ws[5], true, false);
  // Checked straight after Enqueue with no step between, so the flag has to be cleared by joining
  // and not by the later arrival.
  EXPECT_FALSE(ws[5]->isQueueFull) << "a later line must not refuse it for the first one";
  // The other line is empty, so the walker gets index 0 there and ends up as its head.
  ASSERT_TRUE(RunUntil(30, [&] { return ws[5]->isQueueReached; }));
  EXPECT_EQ(ws[5]->GetQueue(), other);
}

TEST_F(QueueForDoPathTest, TheSixthNewcomerIsTurnedAwayAtTheTailAndTheLineClosesUpLater) {
  auto* q = MakeLine(1, {0, 0});
  auto ws = Join(q, 6);
  // Either outcome ends the wait. A sixth walker that is wrongly admitted then fails in the checks
  // below, which say more than a timeout would.
  ASSERT_TRUE(RunUntil(30, [&] { return ws[5]->isTailReached || !ws[5]->IsInQueue(); }));
  EXPECT_TRUE(ws[5]->isQueueFull);
  EXPECT_FALSE(ws[5]->IsInQueue());
  EXPECT_FALSE(ws[5]->isTailReached);
  EXPECT_FALSE(ws[5]->isAngerCuntDown);
  // The refused walker held index 5 while it walked; taking it out leaves the five in front
  // untouched.
  EXPECT_EQ(q->GetQueueCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ws[i]->isQueueFull);
  // The close-up after a removal waits 0.15 s.
  EXPECT_TRUE(q->isInvoking("RefreshQueuePositions"));
  // The condition never holds, so this just lets 0.2 s pass, longer than the 0.15 s delay. The
  // call pending above must have run by then.
  RunUntil(0.2, [] { return false; });
  EXPECT_FALSE(q->isInvoking("RefreshQueuePositions"));
}

TEST_F(QueueForDoPathTest, WhenTheHeadLeavesEachMemberMovesUpAndTheNewHeadIsReachedOnlyOnArrival) {
  auto* q = MakeLine(1, {0, 0});
  auto ws = Join(q, 3);
  ASSERT_TRUE(RunUntil(20, [&] { return AllSettled(ws); }));
  // Dequeue hands back the head and cuts its link to the line in the same call, so its flags are
  // already cleared without a step.
  EXPECT_EQ(q->Dequeue(), ws[0]);
  EXPECT_FALSE(ws[0]->IsInQueue());
  EXPECT_FALSE(ws[0]->isTailReached);
  EXPECT_EQ(q->GetQueueCount(), 2);
  // Order and position part here: ws[1] is first in the list at once, but still stands 0.9 units
  // from the head's place.
  EXPECT_TRUE(q->IsFirst(ws[1]));
  EXPECT_FALSE(ws[1]->isQueueReached) << "not before it stands at the head";
  Step();
  EXPECT_FALSE(ws[1]->isQueueReached);
  ASSERT_TRUE(RunUntil(5, [&] { return ws[1]->isQueueReached; }));
  EXPECT_NEAR(Pos(ws[1]).x, 0, 1e-4);
  // ws[2] moves from 1.25 to 0.9, the place of index 1, and must not count as reached when it
  // stops there.
  ASSERT_TRUE(RunUntil(5, [&] { return !ws[2]->NavAgent()->hasPath(); }));
  EXPECT_NEAR(Pos(ws[2]).x, q->GetPathPos(1).x, 1e-4);
  EXPECT_FALSE(ws[2]->isQueueReached);
}

TEST_F(QueueForDoPathTest, AMemberStillWalkingToTheTailTakesThePlaceOfItsIndexOnArrival) {
  auto* q = MakeLine(1, {0, 0});
  auto ws = Join(q, 2);
  // Waits for the head alone; ws[1] may still be walking and is waited for further down together
  // with the newcomer.
  ASSERT_TRUE(RunUntil(20, [&] { return AllSettled({ws[0]}); }));
  auto* late = MakeWalker({12, 0}, "late");
  Step();
  q->Enqueue(late, true, false);
  q->Dequeue();  // the head leaves while the newcomer is still on its way
  ASSERT_TRUE(RunUntil(20, [&] { return AllSettled({ws[1], late}); }));
  // The newcomer joined with index 2 and slipped to 1 on its way. Its place therefore has to be
  // looked up on arrival; one fixed at Enqueue would put it at 1.25 instead of 0.9.
  EXPECT_EQ(q->GetItemIndex(late), 1);
  EXPECT_NEAR(Pos(late).x, q->GetPathPos(1).x, 1e-4);
}

TEST_F(QueueForDoPathTest, RemovingAMemberClearsItsLinkAndTheOthersCloseUpAfterTheDelay) {
  auto* q = MakeLine(1, {0, 0});
  auto ws = Join(q, 3);
  ASSERT_TRUE(RunUntil(20, [&] { return AllSettled(ws); }));
  // The member leaves from its own side here, and the line must drop it as well.
  ws[1]->UnQueue();
  EXPECT_FALSE(ws[1]->IsInQueue());
  EXPECT_FALSE(ws[1]->isTailReached);
  // The index changes at once while the walk up to the new place waits for the delayed close-up.
  EXPECT_EQ(q->GetItemIndex(ws[2]), 1);
  Step(5);  // well before 0.15 s: nobody moved yet
  EXPECT_FALSE(ws[2]->NavAgent()->hasPath());
  // First wait for the path to appear, then for it to end. Without the first wait the second would
  // succeed immediately, since nobody has a path during the delay, and ws[2] would still stand at
  // 1.25.
  ASSERT_TRUE(RunUntil(5, [&] { return ws[2]->NavAgent()->hasPath(); }));
  ASSERT_TRUE(RunUntil(5, [&] { return !ws[2]->NavAgent()->hasPath(); }));
  EXPECT_NEAR(Pos(ws[2]).x, q->GetPathPos(1).x, 1e-4);
}

TEST_F(QueueForDoPathTest, AMemberThatLeftIsNotPulledBackWhenItsInterruptedLineMoveEnds) {
  auto* q = MakeLine(1, {0, 0});
  auto ws = Join(q, 1);
  Step(10);  // on its way to the tail
  // Removal in mid-walk, followed by a new destination that replaces the walk to the tail. An
  // arrival step left over from the old walk would send the walker back to the line or set its
  // flags.
  q->RemoveItem(ws[0]);
  ws[0]->SetDestination({20, 5}, nullptr, false);
  ASSERT_TRUE(RunUntil(30, [&] { return !ws[0]->NavAgent()->hasPath(); }));
  // Standing exactly at the new destination shows that nothing diverted it, and the two flags show
  // that it was neither admitted nor refused.
  EXPECT_EQ(Pos(ws[0]), (Vec2{20, 5}));
  EXPECT_FALSE(ws[0]->isTailReached);
  EXPECT_FALSE(ws[0]->isQueueFull);
}

TEST_F(QueueForDoPathTest, AReloadedMemberOnItsPlaceStaysAndAsHeadIsReachedAtOnce) {
  auto* q = MakeLine(1, {0, 0});
  // A deviation of 0.03 from place 0 still counts as standing on it, whereas x = 3 is far from
  // place 1 at 0.9, so the second member has to walk.
  auto* head = MakeWalker({0.03f, 0});
  auto* second = MakeWalker({3, 0});
  Step();
  q->Enqueue(head, false, true);
  // No step runs between Enqueue and these checks: a reloaded member on its place is admitted
  // within the call itself.
  EXPECT_TRUE(head->isTailReached);
  EXPECT_TRUE(head->isQueueReached);
  EXPECT_FALSE(head->NavAgent()->hasPath());
  EXPECT_FALSE(head->isAngerCuntDown) << "a reloaded member's patience does not count";
  q->Enqueue(second, false, true);
  EXPECT_TRUE(second->NavAgent()->hasPath()) << "off its place: it walks there";
  ASSERT_TRUE(RunUntil(5, [&] { return !second->NavAgent()->hasPath(); }));
  EXPECT_NEAR(Pos(second).x, 0.9f, 1e-4);
  EXPECT_FALSE(second->isQueueReached);
}

TEST_F(QueueForDoPathTest, AReloadedMemberIsNeverTurnedAwayByTheLimit) {
  auto* q = MakeLine(1, {0, 0});
  // With a limit of one, an ordinary second member would be refused; the two walkers stand on the
  // places of index 0 and 1.
  q->queueLimit = 1;
  auto* a = MakeWalker({0, 0});
  auto* b = MakeWalker({0.9f, 0});
  Step();
  q->Enqueue(a, false, true);
  q->Enqueue(b, false, true);
  // Lets two full seconds pass so that a refusal arriving late would show as well.
  RunUntil(2, [] { return false; });
  EXPECT_TRUE(b->IsInQueue());
  EXPECT_FALSE(b->isQueueFull);
}

TEST_F(QueueForDoPathTest, AMemberSavedInLineComesBackToTheSameLineAndPlaceAndIsServedNext) {
  // First run: three stand in line 2; the save keeps each one's position and line index.
  struct Saved {
    Vec2 pos;
    int queueIndex;
  };
  std::vector<Saved> saved;
  {
    auto* room = engine::GameObject::create("room");
    MakeLine(1, {0, 0}, 4, room);
    auto* line2 = MakeLine(2, {0, 2}, 4, room);
    auto ws = Join(line2, 3);
    ASSERT_TRUE(RunUntil(20, [&] { return AllSettled(ws); }));
    for (auto* w : ws) saved.push_back({Pos(w), w->GetQueue()->GetQueueIndex()});
  }
  // A new process: the scene is built again and the saved members rejoin their line as reloaded.
  runtime.reset();
  runtime.emplace();
  auto* room = engine::GameObject::create("room");
  MakeLine(1, {0, 0}, 4, room);
  MakeLine(2, {0, 2}, 4, room);
  QueueBehaviour lines;
  lines.SetQueueList(room);
  std::vector<TestWalker*> back;
  for (auto& s : saved) back.push_back(MakeWalker(s.pos));
  Step();
  // Rejoining in the saved order gives each member its old index, and with it the place where it
  // already stands. That is why no paths appear afterwards.
  for (std::size_t i = 0; i < back.size(); ++i) lines.GetQueue(saved[i].queueIndex)->Enqueue(back[i], false, true);
  auto* line2 = lines.GetQueue(1);
  EXPECT_EQ(line2->GetQueueCount(), 3);
  EXPECT_EQ(lines.GetQueue(0)->GetQueueCount(), 0);
  for (auto* w : back) EXPECT_FALSE(w->NavAgent()->hasPath());
  EXPECT_TRUE(back[0]->isQueueReached);
  // ...and the line goes on: the head is served, the next one moves up and becomes the head.
  EXPECT_EQ(line2->Dequeue(), back[0]);
  ASSERT_TRUE(RunUntil(5, [&] { return back[1]->isQueueReached; }));
  EXPECT_NEAR(Pos(back[1]).x, 0, 1e-4);
}

TEST_F(QueueForDoPathTest, TheFullIconShowsAndHidesAndIsHiddenWhenTheLineIsMade) {
  auto* icon = engine::GameObject::create("full");
  auto* obj = engine::GameObject::create("Queue_1");
  // The object stays inactive until fullIcon is set, because the icon is hidden when the component
  // is created on activation. Added to an active object, the line would start without knowing its
  // icon.
  obj->setActive(false);
  auto* q = obj->addComponent<QueueForDoPath>();
  q->fullIcon = icon;
  obj->setActive(true);  // created on first activation
  EXPECT_FALSE(icon->activeSelf());
  q->SetRoomFullMeme(true);
  EXPECT_TRUE(icon->activeSelf());
  q->SetRoomFullMeme(false);
  EXPECT_FALSE(icon->activeSelf());
  q->fullIcon.reset();
  q->SetRoomFullMeme(true);  // nothing without an icon
}

TEST_F(QueueForDoPathTest, AnEmptyLineDequeuesNothingAndCountsNothing) {
  auto* q = MakeLine(1, {0, 0});
  EXPECT_EQ(q->Dequeue(), nullptr);
  EXPECT_FALSE(q->IsFirst(nullptr));
  // The answer for a walker that is not in the line is 0, the same as for the head, so this index
  // alone does not prove membership.
  EXPECT_EQ(q->GetItemIndex(nullptr), 0);
}

// ---- The room's set of lines ----

class QueueBehaviourTest : public WalkFixture {};

TEST_F(QueueBehaviourTest, TheNewcomerJoinsTheLeastOccupiedOpenLineWithTiesToTheLowerIndex) {
  struct Case {
    std::vector<int> counts;
    int open;  // lines below this are open
    int chosen;
  };
  const Case cases[] = {
      {{2, 1}, 2, 1},     // line 1 holds fewer
      {{1, 1}, 2, 0},     // a tie goes to the lower index
      {{2, 0}, 1, 0},     // line 1 closed
      {{3, 0, 0}, 0, 0},  // line 0 is chosen even closed when no open line holds fewer
      {{3, 2, 1}, 3, 2}, {{3, 1, 1}, 3, 1}, {{0, 0}, 2, 0},
  };
  for (const auto& c : cases) {
    // A fresh runtime per case keeps the lines and walkers of the previous case from lingering.
    runtime.reset();
    runtime.emplace();
    auto* room = engine::GameObject::create("room");
    for (std::size_t i = 0; i < c.counts.size(); ++i) {
      auto* q = MakeLine(int(i) + 1, {0, float(i)}, 4, room);
      // Members go straight into the list, bypassing Enqueue, so the counts hold at once without
      // walking.
      for (int k = 0; k < c.counts[i]; ++k) q->_queue.emplace_back(MakeWalker({9, 9}));
    }
    QueueBehaviour lines;
    lines.SetQueueList(room);
    lines.SetQueueUnlock(c.open);
    EXPECT_EQ(lines.GetEmptyQueue(), lines.GetQueue(c.chosen))
        << "counts " << c.counts[0] << "," << c.counts[1] << " open " << c.open;
  }
}

TEST_F(QueueBehaviourTest, OnlyLineZeroIsOpenAtFirstAndUnlockOpensTheLowerLines) {
  auto* room = engine::GameObject::create("room");
  for (int i = 1; i <= 3; ++i) MakeLine(i, {0, float(i)}, 4, room);
  QueueBehaviour lines;
  lines.SetQueueList(room);
  ASSERT_EQ(lines.GetQueueLength(), 3);
  EXPECT_EQ(lines.hasUnlock, (std::vector<bool>{true, false, false}));
  lines.SetQueueUnlock(2);
  EXPECT_EQ(lines.hasUnlock, (std::vector<bool>{true, true, false}));
  lines.SetQueueUnlock(0);
  EXPECT_EQ(lines.hasUnlock, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(lines.GetQueue(3), nullptr);
  EXPECT_EQ(lines.GetQueue(-1), nullptr);
}

TEST_F(QueueBehaviourTest, TheCountOfALineIsItsMembersMinusOneNeverBelowZero) {
  auto* room = engine::GameObject::create("room");
  auto* q = MakeLine(1, {0, 0}, 4, room);
  QueueBehaviour lines;
  lines.SetQueueList(room);
  EXPECT_EQ(lines.GetQueueCount(0), 0);
  q->_queue.emplace_back(MakeWalker({9, 9}));
  // One member gives 1 - 1 = 0, the same as an empty line, while three give 2. The line's own
  // GetQueueCount counts all members, so the two must not be mixed up.
  EXPECT_EQ(lines.GetQueueCount(0), 0);
  q->_queue.emplace_back(MakeWalker({9, 9}));
  q->_queue.emplace_back(MakeWalker({9, 9}));
  EXPECT_EQ(lines.GetQueueCount(0), 2);
  EXPECT_EQ(lines.GetQueueCount(7), 0);
}

TEST_F(QueueBehaviourTest, ARoomWithoutLinesGivesNoLine) {
  auto* room = engine::GameObject::create("room");
  QueueBehaviour lines;
  lines.SetQueueList(room);
  EXPECT_EQ(lines.GetQueueLength(), 0);
  EXPECT_EQ(lines.GetEmptyQueue(), nullptr);
  lines.SetQueueUnlock(3);
  // Unlocking more lines than exist does not lengthen the list of locks.
  EXPECT_TRUE(lines.hasUnlock.empty());
}

}  // namespace
