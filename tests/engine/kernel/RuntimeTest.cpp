/*
 * Pins down how one runtime step advances time and in which order it runs messages, starts, fixed
 * steps, updates, routines, late updates and destruction. Probe components and phase hooks append
 * to one shared log, and the tests compare it, the time counters or the clock after a known number
 * of steps. A runtime must exist before objects are created, a second one is refused while it
 * lives, and its destructor destroys the objects that remain. The last part checks how far the
 * update pass has got, as seen from inside and outside a frame.
 */
#include "engine/kernel/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "tests/support/ProbeComponent.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Records the frame phases it runs in, its routine's resumptions and an invoke.
class PhaseProbe : public ProbeComponent {
 public:
  PhaseProbe() : ProbeComponent(Started | FixedUpdate | Update | LateUpdate | Destroyed) {}
  bool spawnDuringUpdate = false;
  void Invoked() { note("invoke"); }

 protected:
  void onStarted() override {
    // The base call writes the "started" entry; without it the override would drop that from the
    // log.
    ProbeComponent::onStarted();
    startRoutine(routine());
    // With zero delay the call still does not run here: it comes later in the same frame, after
    // update.
    invoke("Invoked", 0);
  }
  Routine routine() {
    co_await nextFrame();
    note("routine");
    co_await endOfFrame();
    note("endOfFrame");
  }
  // Maps the string given to invoke() to a member function. The table is a function-local static,
  // so it is built once and shared by the instances.
  const MethodTable* methodTable() const override {
    static const auto t = MethodTable::of<PhaseProbe>({{"Invoked", &PhaseProbe::Invoked}});
    return &t;
  }
};

class RuntimeTest : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: entries written while the runtime goes down still have a
  // vector to land in.
  std::vector<std::string> log;
  Runtime rt;
  ProbeLog probes{log};
};

TEST_F(RuntimeTest, OneFrameRunsItsPhasesInOrder) {
  auto* o = GameObject::create("probe");
  o->addComponent<PhaseProbe>();
  for (Phase p : {Phase::HostMessages, Phase::Tweens, Phase::Destroy}) {
    // The entry carries the phase's integer value, so renumbering the enum changes the expected 0,
    // 6 and 9.
    rt.addPhaseHook(p, [this, p] { log.push_back("hook" + std::to_string(int(p))); });
  }
  rt.step(0.02);  // exactly one fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"hook0", "probe.started", "probe.fixed", "probe.update", "probe.invoke",
                                           "hook6", "probe.late", "hook9"}));
  log.clear();
  // Destruction waits for the end of the next step, so the object still gets its fixed, update,
  // routine, late and end-of-frame entries first.
  destroy(o);
  rt.step(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"hook0", "probe.fixed", "probe.update", "probe.routine", "hook6",
                                           "probe.late", "probe.endOfFrame", "probe.destroyed", "hook9"}));
}

TEST_F(RuntimeTest, FixedStepsAccumulateZeroToManyPerFrame) {
  GameObject::create("probe")->addComponent<PhaseProbe>();
  // Clears the log after counting, so each result covers just the step before it.
  auto fixedCount = [&] {
    int n = int(std::count(log.begin(), log.end(), "probe.fixed"));
    log.clear();
    return n;
  };
  rt.step(0.01);
  EXPECT_EQ(fixedCount(), 0);
  rt.step(0.01);
  EXPECT_EQ(fixedCount(), 1);
  // Total time goes from 0.02 to 0.12 s, which is six fixed steps in all and five new ones.
  rt.step(0.1);
  EXPECT_EQ(fixedCount(), 5);
  rt.step(1.0 / 60);  // 0.12 + 1/60: still inside the seventh step
  EXPECT_EQ(fixedCount(), 0);
}

TEST_F(RuntimeTest, TimeIsDerivedFromWholeTicks) {
  for (int i = 0; i < 30; ++i) rt.step(kFrame);
  // Exact equality on purpose: time comes from an integer tick count, so 30 frames of 1/60 s give
  // 0.5 with no rounding built up.
  EXPECT_EQ(Time::time(), 0.5);
  EXPECT_EQ(Time::ticks(), Time::TicksPerSecond / 2);
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_FLOAT_EQ(Time::deltaTime(), float(kFrame));
  // 216,000 more frames make one hour, and the integer comparison would reveal a drift of a single
  // tick.
  for (int i = 0; i < 60 * 3600; ++i) rt.step(kFrame);
  EXPECT_EQ(Time::unscaledTicks(), Time::TicksPerSecond * 3600 + Time::TicksPerSecond / 2);
}

TEST_F(RuntimeTest, TimeScaleScalesGameTimeOnly) {
  Time::setTimeScale(2);
  rt.step(0.5);
  EXPECT_DOUBLE_EQ(Time::time(), 1.0);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  // A negative scale is stored as 0, so game time can stand still but not run backwards.
  Time::setTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(RuntimeTest, RunUntilStopsWhenTheConditionHoldsOrTimeRunsOut) {
  EXPECT_TRUE(rt.runUntil(10, [] { return Time::time() >= 1.0; }));
  EXPECT_EQ(Time::frameCount(), 60);
  // The limit counts from this call, not from the start: 2 s on top of the 1 s already run gives
  // 3.0.
  EXPECT_FALSE(rt.runUntil(2, [] { return false; }));
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 3.0);
  // A condition that already holds runs no frame, so the count stays at 60 + 120 = 180.
  EXPECT_TRUE(rt.runUntil(5, [] { return true; }));
  EXPECT_EQ(Time::frameCount(), 180);
}

TEST_F(RuntimeTest, FrameRateCapIsKeptAndIgnored) {
  rt.setTargetFrameRate(120);
  EXPECT_EQ(rt.targetFrameRate(), 120);
  // A cap of 120 would suggest 1/120 s, yet the frame lasts as long as the step it was given.
  rt.step(kFrame);
  EXPECT_FLOAT_EQ(Time::deltaTime(), float(kFrame));
}

TEST_F(RuntimeTest, OnlyOneRuntimeAtATimeAndServicesArePerRuntime) {
  EXPECT_THROW(Runtime second, std::logic_error);
  struct Counter {
    int n = 0;
  };
  // Services are looked up by type and made on first use; the second call returns the same object,
  // so it reads 5.
  rt.service<Counter>().n = 5;
  EXPECT_EQ(rt.service<Counter>().n, 5);
}

TEST(RuntimeLifetime, TeardownRunsDestroyedHooksAndLeavesNoRuntime) {
  std::vector<std::string> log;
  {
    // Declared before the runtime and so destroyed after it, which lets the "destroyed" entry from
    // teardown reach the log.
    ProbeLog probes(log);
    Runtime rt;
    GameObject::create("probe")->addComponent<PhaseProbe>();
    rt.step(kFrame);
  }
  EXPECT_EQ(log.back(), "probe.destroyed");
  EXPECT_FALSE(Runtime::exists());
  EXPECT_THROW(Runtime::current(), std::logic_error);
}

TEST_F(RuntimeTest, ClockMovesWithUnscaledTimeAndCanBeSetOrMovedBackwards) {
  const DateTime start = Clock::now();
  Time::setTimeScale(3);
  rt.runUntil(90, [] { return false; });
  // 90 s is one and a half minutes of ticks. Had the clock followed game time, the scale of 3
  // would have given 270 s.
  EXPECT_EQ((Clock::now() - start).ticks(), TimeSpan::TicksPerMinute * 3 / 2);
  const DateTime t = DateTime::fromParts(2024, 3, 7, 18, 5, 9);
  Clock::set(t);
  EXPECT_EQ(Clock::now(), t);
  rt.step(1);
  EXPECT_EQ(Clock::now(), t.addSeconds(1));
  Clock::advance(TimeSpan::fromHours(-2));
  EXPECT_EQ(Clock::now(), t.addSeconds(1).addHours(-2));
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 91);  // game time untouched by the clock
}

TEST_F(RuntimeTest, SteppingInsideAFrameIsRefused) {
  bool threw = false;
  rt.addPhaseHook(Phase::Update, [&] {
    // Caught inside the hook, so the refusal does not leave the outer step. The hook stays
    // installed and goes through the same refusal in the second step.
    try {
      rt.step(kFrame);
    } catch (const std::logic_error&) {
      threw = true;
    }
  });
  rt.step(kFrame);
  EXPECT_TRUE(threw);
  rt.step(kFrame);  // the runtime is not left inside a frame
  EXPECT_FALSE(rt.inFrame());
}

}  // namespace

namespace {

// Asks, in its update, whether the update pass is past each of `others`.
class SlotAsker : public Component {
 public:
  std::vector<Component*> others;
  std::vector<bool> answers;
  bool pause = false;
  SlotAsker* unpause = nullptr;  // in its next update
  void setPaused(bool p) { setFrameHooksPaused(p); }

 protected:
  void onStarted() override { setFrameHooksPaused(pause); }
  void onUpdate() override {
    if (unpause) unpause->setPaused(false);
    unpause = nullptr;
    // Only the latest update's answers are kept, so the test reads those of the second frame.
    answers.clear();
    for (Component* c : others) answers.push_back(Runtime::current().updateSlotPassed(*c));
  }
};

}  // namespace

TEST_F(RuntimeTest, UpdateSlotPassedFollowsTheUpdatePass) {
  auto* a = GameObject::create("a")->addComponent<SlotAsker>();
  auto* paused = GameObject::create("paused")->addComponent<SlotAsker>();
  paused->pause = true;
  GameObject* bObj = GameObject::create("b");
  auto* b = bObj->addComponent<SlotAsker>();
  auto* laterOnB = bObj->addComponent<SlotAsker>();
  auto* c = GameObject::create("c")->addComponent<SlotAsker>();
  // Listed in creation order around b: two before it, b itself, then two after. While b updates,
  // its own slot does not yet count as passed, and a paused component's slot counts like the
  // others.
  b->others = {a, paused, b, laterOnB, c};
  std::vector<std::string> seen;
  auto ask = [&](const char* where) {
    seen.push_back(std::string(where) + (rt.updateSlotPassed(*b) ? " past" : " ahead"));
  };
  rt.addPhaseHook(Phase::HostMessages, [&] { ask("host"); });
  rt.addPhaseHook(Phase::Fixed, [&] { ask("fixed"); });
  rt.addPhaseHook(Phase::Update, [&] { ask("update hook"); });
  rt.addPhaseHook(Phase::LateUpdate, [&] { ask("late"); });
  rt.step(kFrame);
  // After a step the answer stays "past" until the next one begins, where the host message hook
  // already sees "ahead" again.
  ask("between");
  rt.step(kFrame);
  EXPECT_EQ(b->answers, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"host ahead", "fixed ahead", "update hook past", "late past", "between past",
                                      "host ahead", "fixed ahead", "update hook past", "late past"}));
}
