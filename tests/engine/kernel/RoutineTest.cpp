/*
 * Exercises coroutines that a component starts and the runtime resumes at fixed points of a frame.
 * The helper component writes text and frame number into its log, so most tests start a routine,
 * step the runtime a known number of frames and compare entries such as "done@8". They cover when
 * each kind of wait resumes, what ends a routine (a stop call, deactivation, destruction, an
 * exception) and when its coroutine frame is freed. Routines take pointers or references to test
 * state, which must outlive their last use.
 */
#include "engine/kernel/Routine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// A component that runs routines and records what they see, with the frame it saw it.
class Host : public Component {
 public:
  std::vector<std::string> log;
  // The suffix is the frame being run, starting at 1 for the first step. Entries made before that
  // step, when a routine runs up to its first wait, end in "@0".
  void note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }

  Routine waitThenNote(double seconds, std::string what) {
    co_await wait(seconds);
    note(what);
  }
  Routine loop(double period) {
    // Has no exit of its own, so a tick missing later on means that something outside ended the
    // routine.
    while (true) {
      co_await wait(period);
      note("tick");
    }
  }
  Routine child() {
    note("child-in");
    co_await nextFrame();
    note("child-out");
  }
  Routine parent() {
    note("parent-in");
    // The child starts inside this await, without a frame between, which is why "child-in" carries
    // the same frame number as "parent-in".
    co_await child();
    note("parent-out");
  }
  Routine throwing() {
    co_await nextFrame();
    throw std::runtime_error("boom");
  }

 protected:
  void onUpdate() override { note("update"); }
  void onLateUpdate() override { note("late"); }
};

class RoutineTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the runtime already exists when the object is
  // created. Both pointers are plain and dangle once the object is destroyed.
  RoutineTest() {
    obj = GameObject::create("host");
    host = obj->addComponent<Host>();
  }
  Runtime rt;
  GameObject* obj;
  Host* host;
};

TEST_F(RoutineTest, WaitResumesOnTheFirstFrameAtOrAfterItsDueTime) {
  double resumedAt = -1;
  int frame = 0;
  struct Probe {
    // Reference parameters are kept as references in the coroutine frame, so the test's locals
    // must still exist when the routine resumes and writes to them.
    static Routine run(double& at, int& frame) {
      co_await wait(0.5);
      at = Time::time();
      frame = Time::frameCount();
    }
  };
  host->startRoutine(Probe::run(resumedAt, frame));
  for (int i = 0; i < 40; ++i) rt.step(kFrame);
  // 0.5 s at 60 frames a second is frame 30. The loop runs 40 frames, so a late resume would show
  // up as a higher number instead of none.
  EXPECT_EQ(frame, 30);
  EXPECT_DOUBLE_EQ(resumedAt, 0.5);
}

TEST_F(RoutineTest, WaitOnAnUnevenStepResumesOnTheFrameThatCrossesTheDueTime) {
  host->startRoutine(host->waitThenNote(0.5, "done"));
  for (int i = 0; i < 10; ++i) rt.step(0.07);  // 0.49 after frame 7, 0.56 after frame 8
  std::vector<std::string> done;
  // The log also holds an update and a late entry for each frame. Keeping just the "done" entries
  // also proves that the routine resumed once.
  for (auto& e : host->log)
    if (e.rfind("done", 0) == 0) done.push_back(e);
  EXPECT_EQ(done, std::vector<std::string>{"done@8"});
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  host->startRoutine(host->parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent-in@0", "child-in@0"}));
}

TEST_F(RoutineTest, AwaitedRoutineContinuesItsParentWhenItEnds) {
  host->startRoutine(host->parent());
  rt.step(kFrame);
  // When the child ends in frame 1, its parent goes on at once, before late update, and does not
  // wait for another frame.
  std::vector<std::string> expected{"parent-in@0", "child-in@0", "update@1", "child-out@1", "parent-out@1", "late@1"};
  EXPECT_EQ(host->log, expected);
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealtimeWaitDoesNot) {
  // At half speed, 0.5 s of game time takes 1 s of real time, which is frame 60, while the
  // realtime wait is due at frame 30. The 70 steps cover both.
  Time::setTimeScale(0.5f);
  host->startRoutine(host->waitThenNote(0.5, "scaled"));
  struct R {
    static Routine real(Host* h) {
      co_await waitRealtime(0.5);
      h->note("real");
    }
  };
  host->startRoutine(R::real(host));
  for (int i = 0; i < 70; ++i) rt.step(kFrame);
  EXPECT_NE(std::find(host->log.begin(), host->log.end(), "real@30"), host->log.end());
  EXPECT_NE(std::find(host->log.begin(), host->log.end(), "scaled@60"), host->log.end());
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeInTheirPhases) {
  struct R {
    static Routine run(Host* h) {
      co_await endOfFrame();  // entered between frames: the end of frame 1
      h->note("eof");
      co_await nextFrame();
      h->note("next");
      co_await endOfFrame();  // same frame, after late update
      h->note("eof2");
    }
  };
  host->startRoutine(R::run(host));
  rt.step(kFrame);
  rt.step(kFrame);
  // The first end of frame comes after late update, so the nextFrame awaited there resumes in
  // frame 2, after that frame's update.
  std::vector<std::string> expected{"update@1", "late@1", "eof@1", "update@2", "next@2", "late@2", "eof2@2"};
  EXPECT_EQ(host->log, expected);
}

TEST_F(RoutineTest, FixedStepResumesAfterEachFixedUpdate) {
  int resumes = 0;
  struct R {
    static Routine run(int& n) {
      while (true) {
        co_await fixedStep();
        ++n;
      }
    }
  };
  host->startRoutine(R::run(resumes));
  // The fixed steps fall at 0.02 and 0.04, and the 0.01 s left over counts towards the next call.
  rt.step(0.05);  // two fixed steps of 0.02
  EXPECT_EQ(resumes, 2);
  rt.step(0.01);  // 0.06: one more
  EXPECT_EQ(resumes, 3);
}

TEST_F(RoutineTest, StopsForGoodWhenItsObjectIsDeactivated) {
  host->startRoutine(host->loop(0.1));
  // Seven frames are about 0.117 s. The first tick is due at 0.1 s, frame 6, and the second at
  // frame 12, so the object is deactivated while the routine is waiting.
  for (int i = 0; i < 7; ++i) rt.step(kFrame);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick@6"), 1);
  obj->setActive(false);
  for (int i = 0; i < 30; ++i) rt.step(kFrame);
  obj->setActive(true);
  host->log.clear();
  // Half a second spans five periods, so a routine that had merely been paused would tick here.
  for (int i = 0; i < 30; ++i) rt.step(kFrame);
  EXPECT_EQ(std::count_if(host->log.begin(), host->log.end(), [](auto& s) { return s.rfind("tick", 0) == 0; }), 0);
}

TEST_F(RoutineTest, StopsWhenAParentIsDeactivated) {
  auto* parent = GameObject::create("parent");
  obj->setParent(parent);
  host->startRoutine(host->loop(0.1));
  // Off and on again with no frame between: the routine has to end through the deactivation
  // itself, since no step ever sees the object inactive.
  parent->setActive(false);
  parent->setActive(true);
  host->log.clear();
  for (int i = 0; i < 30; ++i) rt.step(kFrame);
  EXPECT_EQ(std::count_if(host->log.begin(), host->log.end(), [](auto& s) { return s.rfind("tick", 0) == 0; }), 0);
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDestroyedAndItsFrameIsFreedFirst) {
  // The routine's local object reads the component when destroyed: that must happen before the component goes
  // (AddressSanitizer reports it otherwise).
  struct Guard {
    Host* h;
    int* ran;
    // The routine loops without end, so this runs only when its suspended coroutine frame is
    // destroyed.
    ~Guard() {
      h->note("guard");
      ++*ran;
    }
  };
  struct R {
    static Routine run(Host* h, int* ran) {
      Guard g{h, ran};
      while (true) co_await wait(1);
    }
  };
  int ran = 0;
  host->startRoutine(R::run(host, &ran));
  Handle<Host> handle = host;
  destroy(obj);
  // destroy() takes effect during this step. Afterwards host dangles, so the check goes through
  // the handle.
  rt.step(kFrame);
  EXPECT_FALSE(handle.alive());
  EXPECT_EQ(ran, 1);
  for (int i = 0; i < 120; ++i) rt.step(kFrame);  // nothing left to resume
  EXPECT_EQ(ran, 1);
}

// Among many objects, destroying a scattered few (some next to each other, one with no routine, one component
// alone) frees their routines' frames in the order they were destroyed, the lone component first, keeps every
// other routine running and leaves the update order of the rest as it was.
TEST(RoutineDestroy, DestroyingAFewOfManyEndsExactlyTheirRoutinesInOrderAndKeepsTheRest) {
  struct Guard {
    std::vector<int>* freed;
    int id;
    ~Guard() { freed->push_back(id); }
  };
  struct R {
    static Routine run(std::vector<int>* freed, int id, int* ticks) {
      Guard g{freed, id};
      while (true) {
        co_await wait(0.1);
        ++ticks[id];
      }
    }
  };
  constexpr int N = 40;
  // Before the runtime: its end frees the frames that are left.
  std::vector<int> freed;
  // One slot per object, plus slot N for the second component on object 30.
  int ticks[N + 1] = {};
  Runtime rt;
  std::vector<GameObject*> objs;
  for (int i = 0; i < N; ++i) {
    objs.push_back(GameObject::create("o" + std::to_string(i)));
    // Object 12 gets neither component nor routine, so destroying it must add nothing to freed.
    if (i != 12) objs.back()->addComponent<Host>()->startRoutine(R::run(&freed, i, ticks));
  }
  auto* alone = objs[30]->addComponent<Host>();
  alone->startRoutine(R::run(&freed, N, ticks));
  // This step and the one after the destroy calls reach only about 0.033 s, short of the first 0.1
  // s wait. The doomed routines therefore end with zero ticks, which the final loop relies on.
  rt.step(kFrame);
  const std::vector<int> doomed{3, 7, 8, 12, 25, 39};
  for (int i : {25, 3, 12, 39, 8, 7}) destroy(objs[std::size_t(i)]);
  destroy(alone);
  rt.step(kFrame);
  // The component destroyed on its own was requested last but is freed first. The objects follow
  // in the order of the destroy calls, not of their creation, with 12 missing.
  EXPECT_EQ(freed, (std::vector<int>{N, 25, 3, 39, 8, 7}));
  std::vector<GameObject*> expected;
  for (int i = 0; i < N; ++i)
    if (std::find(doomed.begin(), doomed.end(), i) == doomed.end()) expected.push_back(objs[std::size_t(i)]);
  // The survivors keep their creation order. Object 30 is among them, as it lost just one of its
  // two components.
  EXPECT_EQ(rt.objects(), expected);
  // The condition never holds, so this runs a full second, about ten periods, enough for each
  // surviving routine to tick.
  rt.runUntil(
      1, [] { return false; }, kFrame);
  for (int i = 0; i <= N; ++i) {
    const bool gone = i == N || std::find(doomed.begin(), doomed.end(), i) != doomed.end();
    if (i != 12) {
      EXPECT_EQ(ticks[i] > 0, !gone) << i;
    }
  }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  obj->setActive(false);
  Log::Capture cap;
  RoutineHandle h = host->startRoutine(host->loop(0.1));
  EXPECT_FALSE(h);
  EXPECT_EQ(cap.count(LogLevel::Error), 1u);
  EXPECT_TRUE(cap.contains("host"));
}

TEST_F(RoutineTest, StopRoutineAndStopAllEndOnlyTheirTargets) {
  RoutineHandle a = host->startRoutine(host->waitThenNote(0.1, "a"));
  RoutineHandle b = host->startRoutine(host->waitThenNote(0.1, "b"));
  // Due at 0.2 s, frame 12, so it is still waiting when stopAllRoutines runs after frame 6. The 12
  // frames that follow go past its due time.
  host->startRoutine(host->waitThenNote(0.2, "c"));
  EXPECT_TRUE(host->isRunning(a));
  host->stopRoutine(a);
  EXPECT_FALSE(host->isRunning(a));
  for (int i = 0; i < 6; ++i) rt.step(kFrame);
  EXPECT_TRUE(std::find(host->log.begin(), host->log.end(), "b@6") != host->log.end());
  // b ended by itself; a handle to a finished routine can still be asked about and reports not
  // running.
  EXPECT_FALSE(host->isRunning(b));
  host->stopAllRoutines();
  for (int i = 0; i < 12; ++i) rt.step(kFrame);
  for (auto& s : host->log) {
    EXPECT_NE(s.substr(0, 2), "a@");
    EXPECT_NE(s.substr(0, 2), "c@");
  }
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  struct R {
    static Routine run(Host* h, RoutineHandle* self) {
      // Must come before self is read: the routine runs up to its first wait inside startRoutine,
      // before the returned handle has been assigned to self.
      co_await nextFrame();
      // Stopping itself does not cut the routine off here. The code up to the next co_await still
      // runs, so "after-stop" is logged, and the routine is not resumed after that.
      h->stopRoutine(*self);
      h->note("after-stop");
      co_await nextFrame();
      h->note("never");
    }
  };
  RoutineHandle self;
  self = host->startRoutine(R::run(host, &self));
  rt.step(kFrame);
  rt.step(kFrame);
  EXPECT_NE(std::find(host->log.begin(), host->log.end(), "after-stop@1"), host->log.end());
  EXPECT_EQ(std::find(host->log.begin(), host->log.end(), "never@2"), host->log.end());
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectFromInsideEndsIt) {
  struct R {
    static Routine run(Host* h) {
      co_await nextFrame();
      h->gameObject()->setActive(false);
      co_await nextFrame();
      h->note("never");
    }
  };
  host->startRoutine(R::run(host));
  rt.step(kFrame);
  // Active again before frame 2, so a routine that had survived its own deactivation would log
  // "never" in the steps below.
  obj->setActive(true);
  rt.step(kFrame);
  rt.step(kFrame);
  for (auto& s : host->log) EXPECT_EQ(s.find("never"), std::string::npos);
}

TEST_F(RoutineTest, AnExceptionReachesTheCallerOfStep) {
  host->startRoutine(host->throwing());
  // The routine waits a frame before it throws, so the exception leaves through step() and not
  // through startRoutine().
  EXPECT_THROW(rt.step(kFrame), std::runtime_error);
  rt.step(kFrame);  // the runtime goes on
}

TEST_F(RoutineTest, WaitUntilIsCheckedEachFrame) {
  bool go = false;
  struct R {
    static Routine run(Host* h, bool& flag) {
      co_await waitUntil([&flag] { return flag; });
      h->note("go");
    }
  };
  host->startRoutine(R::run(host, go));
  rt.step(kFrame);
  rt.step(kFrame);
  // Set between frames 2 and 3, after two checks that found it false, so the routine goes on in
  // frame 3.
  go = true;
  rt.step(kFrame);
  EXPECT_NE(std::find(host->log.begin(), host->log.end(), "go@3"), host->log.end());
}

}  // namespace
