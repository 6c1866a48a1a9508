/*
 * Puts calls scheduled by method name through their rules: when they fire, in which order, how
 * they are cancelled and what is refused. Caller notes the game time of each call it receives, and
 * times() gives those notes back in seconds. Names are resolved through methodTable(), so a method
 * must be listed there before it can be scheduled. Tests schedule first and then advance time with
 * run() or one long step, since the calls fire while the runtime steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Records the tick time of each call, by name.
class Caller : public Component {
 public:
  std::vector<std::pair<std::string, std::int64_t>> calls;
  std::vector<std::string>* shared = nullptr;  // calls of several components, in order
  void Ping() { record("Ping"); }
  void Pong() { record("Pong"); }
  void record(const char* name) {
    calls.emplace_back(name, Time::ticks());
    if (shared) shared->push_back(gameObject()->name() + "." + name);
  }
  // Notes the call before cancelling, so the one call that does happen is counted.
  void CancelSelf() {
    calls.emplace_back("CancelSelf", Time::ticks());
    cancelInvoke("CancelSelf");
  }
  std::vector<double> times(const std::string& name) const {
    std::vector<double> out;
    for (auto& [n, t] : calls)
      if (n == name) out.push_back(Time::toSeconds(t));
    return out;
  }

 protected:
  const MethodTable* methodTable() const override {
    // Static, so the table is built once and the returned pointer stays valid for all instances.
    static const auto table = MethodTable::of<Caller>(
        {{"Ping", &Caller::Ping}, {"Pong", &Caller::Pong}, {"CancelSelf", &Caller::CancelSelf}});
    return &table;
  }
};

// A subclass reaches its base's methods through the chained table.
class Derived : public Caller {
 public:
  void Extra() { calls.emplace_back("Extra", Time::ticks()); }

 protected:
  const MethodTable* methodTable() const override {
    // The qualified Caller::methodTable() bypasses virtual dispatch; a plain methodTable() would
    // call this override again while its static is still being built.
    static const auto table = MethodTable::of<Derived>({{"Extra", &Derived::Extra}}, Caller::methodTable());
    return &table;
  }
};

class InvokeTest : public ::testing::Test {
 protected:
  InvokeTest() {
    obj = GameObject::create("caller");
    caller = obj->addComponent<Caller>();
  }
  void run(double seconds) {
    // The condition is never true, so the run lasts its full length. The seconds count from the
    // call: two runs of 0.5 take a test from 0 to 1.0.
    rt.runUntil(seconds, [] { return false; });
  }
  Runtime rt;
  GameObject* obj;
  Caller* caller;
};

TEST_F(InvokeTest, RepeatingCallsAreDueAtFirstPlusKPeriodsWithoutDrift) {
  caller->invokeRepeating("Ping", 0.2, 5);
  run(11);
  // The next call would be due at 15.2, past the end of the run.
  EXPECT_EQ(caller->times("Ping"), (std::vector<double>{0.2, 5.2, 10.2}));
}

// A period of 0 stands for a single call made with invoke(); anything above it becomes
// invokeRepeating().
struct Schedule {
  double first, period, over;
  std::vector<double> expected;
};

class InvokeSchedules : public InvokeTest, public ::testing::WithParamInterface<Schedule> {};

TEST_P(InvokeSchedules, FireOnTheFirstFrameAtOrAfterEachDueTime) {
  const Schedule& s = GetParam();
  if (s.period > 0)
    caller->invokeRepeating("Ping", s.first, s.period);
  else
    caller->invoke("Ping", s.first);
  run(s.over);
  auto got = caller->times("Ping");
  // The sizes must match before the loop, which indexes both lists by the same i.
  ASSERT_EQ(got.size(), s.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], s.expected[i], 1e-9) << i;
}

// The end of a run is included: with {300, 300, 900} the call due at 900 still fires. With {0, 1,
// 3.5} the calls are due at 0, 1, 2 and 3, and the first has to wait for the first frame.
INSTANTIATE_TEST_SUITE_P(
    GameUses, InvokeSchedules,
    ::testing::Values(Schedule{0.02, 0, 1, {0.0333333333333}},   // window show at 0.02 s: frame 2 at 1/60 s
                      Schedule{1, 0, 3, {1}},                    // "SpawnGuideSoldier" at 1 s
                      Schedule{0, 1, 3.5, {1.0 / 60, 1, 2, 3}},  // fountain: 0 (first frame), then every 1 s
                      Schedule{300, 300, 900, {300, 600, 900}},  // course report
                      Schedule{10, 300, 620, {10, 310, 610}},    // skeleton UI
                      Schedule{0.8, 0, 2, {0.8}}));              // "Deactivate"

TEST_F(InvokeTest, CancelInvokeEndsEveryPendingCallOfThatName) {
  caller->invoke("Ping", 1);
  caller->invoke("Ping", 2);
  caller->invoke("Pong", 1);
  EXPECT_TRUE(caller->isInvoking("Ping"));
  // One cancel removes both pending Pings and leaves Pong alone.
  caller->cancelInvoke("Ping");
  EXPECT_FALSE(caller->isInvoking("Ping"));
  EXPECT_TRUE(caller->isInvoking("Pong"));
  run(3);
  EXPECT_TRUE(caller->times("Ping").empty());
  EXPECT_EQ(caller->times("Pong"), std::vector<double>{1});
  EXPECT_FALSE(caller->isInvoking());
}

TEST_F(InvokeTest, CancelInvokeWithoutANameEndsAll) {
  caller->invokeRepeating("Ping", 0.1, 0.1);
  caller->invoke("Pong", 0.5);
  // Long enough for the repeats at 0.1 and 0.2, too short for Pong at 0.5; hence two Pings and no
  // Pong at the end.
  run(0.25);
  caller->cancelInvoke();
  run(1);
  EXPECT_EQ(caller->times("Ping").size(), 2u);
  EXPECT_TRUE(caller->times("Pong").empty());
}

TEST_F(InvokeTest, ARepeatingCallMayCancelItselfFromInside) {
  caller->invokeRepeating("CancelSelf", 0.1, 0.1);
  // Without the cancel, this second would hold a call every 0.1 s.
  run(1);
  EXPECT_EQ(caller->times("CancelSelf").size(), 1u);
}

TEST_F(InvokeTest, UnknownMethodIsALoggedErrorAndSchedulesNothing) {
  Log::Capture cap;
  caller->invoke("Nope", 0.1);
  EXPECT_TRUE(cap.contains(LogLevel::Error, "invoke: 'Nope' is not a method of 'caller'"));
  EXPECT_FALSE(caller->isInvoking());
  // Does not override methodTable(), so even a name that Caller knows gets the same error here.
  struct NoTable : Component {};
  auto* plain = GameObject::create("plain")->addComponent<NoTable>();
  plain->invoke("Ping", 0.1);
  EXPECT_TRUE(cap.contains(LogLevel::Error, "invoke: 'Ping' is not a method of 'plain'"));
}

TEST_F(InvokeTest, PendingInvokesSurviveDeactivationAndFireWhileInactive) {
  caller->invoke("Ping", 0.5);
  caller->invokeRepeating("Pong", 0.2, 0.2);
  obj->setActive(false);
  EXPECT_TRUE(caller->isInvoking("Ping"));
  run(0.5);
  EXPECT_EQ(caller->times("Ping"), std::vector<double>{0.5});
  obj->setActive(true);
  run(0.5);
  // Due at 0.2, 0.4, 0.6, 0.8 and 1.0: the calls that fell in the inactive half are neither lost
  // nor repeated on reactivation.
  EXPECT_EQ(caller->times("Pong").size(), 5u);
}

TEST_F(InvokeTest, DestroyEndsPendingInvokes) {
  caller->invokeRepeating("Ping", 0.1, 0.1);
  // The handle can be asked after the object is gone; caller is a raw pointer and must not be
  // followed then.
  Handle<Caller> h = caller;
  destroy(obj);
  run(1);
  EXPECT_FALSE(h.alive());
}

TEST_F(InvokeTest, CallsDueInOneFrameRunByDueTimeThenSchedulingOrder) {
  std::vector<std::string> order;
  auto* second = GameObject::create("second")->addComponent<Caller>();
  caller->shared = second->shared = &order;
  // Scheduled first but due last, so it must come out last. The two Pings share the due time 0.2
  // and keep the order they were scheduled in, second before caller.
  caller->invoke("Pong", 0.3);
  second->invoke("Ping", 0.2);
  caller->invoke("Ping", 0.2);
  second->invoke("Pong", 0.1);
  rt.step(0.5);  // one long frame covers all four
  EXPECT_EQ(order, (std::vector<std::string>{"second.Pong", "second.Ping", "caller.Ping", "caller.Pong"}));
}

TEST_F(InvokeTest, ALongFrameFiresEveryRepeatItCovers) {
  caller->invokeRepeating("Ping", 0.1, 0.1);
  rt.step(0.35);
  // Due at 0.1, 0.2 and 0.3; the repeat at 0.4 lies beyond the step.
  EXPECT_EQ(caller->times("Ping").size(), 3u);
}

TEST_F(InvokeTest, InvokesRunInScaledTime) {
  Time::setTimeScale(2);
  caller->invoke("Ping", 1);
  // run() counts unscaled time: at scale 2, half a second brings game time to 1, which is also the
  // time Caller notes.
  run(0.5);
  EXPECT_EQ(caller->times("Ping"), std::vector<double>{1});
  Time::setTimeScale(0);
  caller->invoke("Pong", 0.1);
  // At scale 0 game time stands still, so Pong never falls due.
  run(1);
  EXPECT_TRUE(caller->times("Pong").empty());
}

TEST_F(InvokeTest, SubclassReachesBaseMethods) {
  auto* d = GameObject::create("d")->addComponent<Derived>();
  d->invoke("Extra", 0.1);
  d->invoke("Ping", 0.1);
  run(0.2);
  EXPECT_EQ(d->times("Extra").size(), 1u);
  EXPECT_EQ(d->times("Ping").size(), 1u);
}

TEST_F(InvokeTest, NonPositivePeriodIsRefused) {
  Log::Capture cap;
  // A period of 0 would never move the due time on, so nothing is scheduled at all.
  caller->invokeRepeating("Ping", 0, 0);
  EXPECT_EQ(cap.count(LogLevel::Error), 1u);
  EXPECT_FALSE(caller->isInvoking());
}

}  // namespace
