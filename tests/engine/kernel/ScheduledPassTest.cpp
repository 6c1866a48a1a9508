// The scheduled phase finds due routines and invokes without a pass over every pending one: these cases aim at
// what such bookkeeping gets wrong (a stale entry that fires, a wake a frame early or late, a kind of wait that
// is no longer looked at).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class Agent : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag = "a";
  Routine (*onUpdateStart)(Agent*) = nullptr;  // started from the next update, once

  void note(const std::string& s) { log->push_back(tag + "." + s + "@" + std::to_string(Time::frameCount())); }
  void Ping() { note("Ping"); }
  void Pong() { note("Pong"); }
  void Rearm() {
    note("Rearm");
    cancelInvoke("Rearm");
    invokeRepeating("Rearm", 0.5, 0.5);
  }

  Routine waitThenNote(double seconds, std::string what) {
    co_await wait(seconds);
    note(what);
  }

 protected:
  void onUpdate() override {
    if (auto start = onUpdateStart) {
      onUpdateStart = nullptr;
      startRoutine(start(this));
    }
  }
  const MethodTable* methodTable() const override {
    static const auto table =
        MethodTable::of<Agent>({{"Ping", &Agent::Ping}, {"Pong", &Agent::Pong}, {"Rearm", &Agent::Rearm}});
    return &table;
  }
};

class ScheduledPassTest : public ::testing::Test {
 protected:
  Agent* make(const std::string& tag) {
    auto* a = GameObject::create(tag)->addComponent<Agent>();
    a->log = &log;
    a->tag = tag;
    return a;
  }
  std::vector<std::string> seen(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& e : log)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  Runtime rt;
  std::vector<std::string> log;
};

TEST_F(ScheduledPassTest, RoutinesAndInvokesDueInOneFrameRunByDueTimeThenSchedulingOrder) {
  Agent* a = make("a");
  Agent* b = make("b");
  rt.step(kFrame);
  a->startRoutine(a->waitThenNote(0.3, "r3"));
  b->invoke("Ping", 0.2);
  b->startRoutine(b->waitThenNote(0.2, "r2"));
  a->invoke("Pong", 0.1);
  a->invokeRepeating("Ping", 0.15, 0.1);  // 0.15 and 0.25 in this frame
  b->startRoutine(b->waitThenNote(0.1, "r1"));
  rt.step(0.3);
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Pong@2", "b.r1@2", "a.Ping@2", "b.Ping@2", "b.r2@2", "a.Ping@2", "a.r3@2"}));
}

TEST_F(ScheduledPassTest, AStoppedOrCancelledWaitNeverFiresAndItsSuccessorFiresOnTime) {
  Agent* a = make("a");
  rt.step(kFrame);
  RoutineHandle old = a->startRoutine(a->waitThenNote(0.5, "old"));
  a->invoke("Ping", 0.5);
  rt.step(0.1);
  a->stopRoutine(old);
  a->cancelInvoke("Ping");
  a->startRoutine(a->waitThenNote(0.4, "new"));  // due at the same time as the stopped one
  a->invoke("Pong", 0.4);
  for (int i = 0; i < 60; ++i) rt.step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a.new@6", "a.Pong@6"}));
}

TEST_F(ScheduledPassTest, ADestroyedOwnersPendingWaitsDoNotReachANewComponent) {
  std::vector<Agent*> gone;
  for (int i = 0; i < 50; ++i) gone.push_back(make("gone"));
  rt.step(kFrame);
  for (Agent* g : gone) {
    g->startRoutine(g->waitThenNote(1, "r"));
    g->invokeRepeating("Ping", 1, 1);
    destroy(g->gameObject());
  }
  rt.step(kFrame);
  // New components may take the freed memory; each schedules its own calls, later than the dead ones were due.
  std::vector<Agent*> fresh;
  for (int i = 0; i < 50; ++i) fresh.push_back(make("fresh"));
  rt.step(kFrame);
  for (Agent* f : fresh) f->invoke("Pong", 2);
  for (int i = 0; i < 40; ++i) rt.step(0.1);
  EXPECT_TRUE(seen("gone").empty());
  EXPECT_EQ(seen("fresh").size(), 50u);
  for (Agent* f : fresh) EXPECT_FALSE(f->isInvoking());
}

// Each component answers for what it scheduled itself: a copy starts with none of its original's routines and
// invokes, what it schedules later ends with it, and the original's go on until the original goes.
TEST_F(ScheduledPassTest, ACopyOwnsOnlyWhatItSchedulesItselfAndEachEndsWithItsOwner) {
  Agent* a = make("a");
  rt.step(kFrame);
  a->invokeRepeating("Ping", 0.1, 0.1);
  a->startRoutine(a->waitThenNote(0.5, "r"));
  GameObject* copy = instantiate(*a->gameObject());
  auto* b = copy->getComponent<Agent>();
  ASSERT_NE(b, nullptr);
  b->tag = "b";
  EXPECT_TRUE(a->isInvoking("Ping"));
  EXPECT_FALSE(b->isInvoking());
  b->cancelInvoke("Ping");
  b->stopAllRoutines();
  EXPECT_TRUE(a->isInvoking("Ping"));
  b->invoke("Pong", 0.3);
  b->startRoutine(b->waitThenNote(0.3, "r"));
  EXPECT_TRUE(b->isInvoking("Pong"));
  destroy(copy);
  for (int i = 0; i < 10; ++i) rt.step(0.1);
  EXPECT_TRUE(seen("b").empty());
  EXPECT_EQ(seen("a.r").size(), 1u);
  EXPECT_GE(seen("a.Ping").size(), 9u);
  destroy(a->gameObject());
  rt.step(kFrame);
  const std::size_t lines = log.size();
  for (int i = 0; i < 10; ++i) rt.step(0.1);
  EXPECT_EQ(log.size(), lines);
}

TEST_F(ScheduledPassTest, AZeroWaitParkedDuringUpdateResumesInTheNextFramesPass) {
  Agent* a = make("a");
  a->onUpdateStart = [](Agent* self) -> Routine {
    self->note("parked");
    co_await engine::wait(0.0);
    self->note("resumed");
  };
  rt.step(kFrame);  // started, then its first update starts the routine: due at once, but parked this frame
  rt.step(kFrame);
  rt.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a.parked@1", "a.resumed@2"}));
}

TEST_F(ScheduledPassTest, ARepeatingCallThatReschedulesItselfRunsOnItsNewTimesOnly) {
  Agent* a = make("a");
  rt.step(kFrame);
  a->invokeRepeating("Rearm", 0.2, 0.2);
  for (int i = 0; i < 13; ++i) rt.step(0.1);  // to 1.3 s after the start
  // First at 0.2 (frame 3), then every 0.5 from each rearm: 0.7 and 1.2.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Rearm@3", "a.Rearm@8", "a.Rearm@13"}));
  EXPECT_TRUE(a->isInvoking("Rearm"));
}

TEST_F(ScheduledPassTest, ARoutineMovingThroughEveryKindOfWaitResumesInEachPhase) {
  Agent* a = make("a");
  Agent* b = make("b");
  rt.step(kFrame);
  struct R {
    static Routine tour(Agent* self) {
      co_await wait(0.05);
      self->note("scaled");
      co_await fixedStep();
      self->note("fixed");
      co_await nextFrame();
      self->note("next");
      co_await endOfFrame();
      self->note("eof");
      co_await waitRealtime(0.05);
      self->note("realtime");
      co_await waitUntil([] { return true; });
      self->note("until");
      co_await wait(0.05);
      self->note("scaled2");
    }
    // Waits on the same kinds as the tour, stopped part way: its place in the books must go with it.
    static Routine sitter() {
      co_await fixedStep();
      co_await endOfFrame();
      co_await nextFrame();
      co_await waitUntil([] { return false; });
    }
  };
  RoutineHandle s = b->startRoutine(R::sitter());
  a->startRoutine(R::tour(a));
  b->stopRoutine(s);
  for (int i = 0; i < 30; ++i) rt.step(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"a.scaled@4", "a.fixed@5", "a.next@6", "a.eof@6", "a.realtime@9",
                                           "a.until@10", "a.scaled2@13"}));
}

}  // namespace
