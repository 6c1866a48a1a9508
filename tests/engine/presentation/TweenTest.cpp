#include "engine/presentation/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

constexpr double kFrame = 1.0 / 60;

struct TweenTest : ::testing::Test {
  void TearDown() override { Tweens::killAll(); }
  // Steps whole frames; returns the number stepped.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Tweens::update(kFrame);
  }
  double value = 0;
  Tween toValue(double end, double duration) {
    return Tweens::floatTo([this] { return value; }, [this](double v) { value = v; }, end, duration, {&value, nullptr});
  }
};

TEST_F(TweenTest, PopInScalesWithOutBackAndCallsBackOnceAtTheEnd) {
  value = 0.5;
  int calls = 0;
  int callFrame = -1;
  int frame = 0;
  auto seq = Sequence::create();
  seq.append(toValue(1.0, 0.35).ease(Ease::OutBack)).onComplete([&] {
    ++calls;
    callFrame = frame;
  });
  double peak = 0;
  for (frame = 1; frame <= 40; ++frame) {
    Tweens::update(kFrame);
    peak = std::max(peak, value);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callFrame, 21);  // 21 frames of 1/60 s are 0.35 s
  EXPECT_DOUBLE_EQ(value, 1.0);
  EXPECT_GT(peak, 1.0);  // out-back overshoots before settling
  EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, KillingByTargetCountsAndSuppressesTheCallback) {
  value = 0.5;
  bool called = false;
  auto seq = Sequence::create();
  seq.append(toValue(1.0, 0.35).ease(Ease::OutBack)).onComplete([&] { called = true; });
  frames(5);
  double mid = value;
  EXPECT_EQ(Tweens::killTarget(&value), 1);
  frames(40);
  EXPECT_FALSE(called);
  EXPECT_DOUBLE_EQ(value, mid);
  EXPECT_EQ(Tweens::killTarget(&value), 0);
}

TEST_F(TweenTest, KillWithCompleteSetsTheEndAndRunsCallbacksInOrder) {
  value = 0;
  std::vector<std::string> order;
  auto seq = Sequence::create();
  seq.append(toValue(4, 1).onComplete([&] { order.push_back("tween"); })).onComplete([&] {
    order.push_back("sequence");
  });
  frames(3);
  EXPECT_EQ(Tweens::killTarget(&value, true), 1);
  EXPECT_DOUBLE_EQ(value, 4);
  EXPECT_EQ(order, (std::vector<std::string>{"tween", "sequence"}));
  frames(100);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedFixedAtStart) {
  value = 3;
  auto t = toValue(15, 0).speedBased(6).ease(Ease::Linear);
  EXPECT_EQ(t.duration(), 0);  // not started yet
  value = 0;                   // the start is read when the tween starts
  frames(1);
  EXPECT_DOUBLE_EQ(t.duration(), 15.0 / 6);
  frames(59);  // one second in
  EXPECT_NEAR(value, 6, 1e-9);
  frames(90);
  EXPECT_DOUBLE_EQ(value, 15);
  EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, SpeedBasedMoveCoversTwelveUnitsInTwoSeconds) {
  value = 0;
  bool done = false;
  toValue(12, 0).speedBased(6).ease(Ease::Linear).onComplete([&] { done = true; });
  frames(119);
  EXPECT_FALSE(done);
  frames(1);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(value, 12);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
  value = 0;
  toValue(10, 1).delay(0.5).relative().ease(Ease::Linear);
  frames(15);
  EXPECT_DOUBLE_EQ(value, 0);  // untouched while waiting
  value = 100;
  frames(15 + 60);
  EXPECT_DOUBLE_EQ(value, 110);
}

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalAndCallbacks) {
  double a = 0, b = 0;
  std::vector<std::pair<std::string, int>> log;
  int frame = 0;
  auto ta = Tweens::floatTo([&] { return a; }, [&](double v) { a = v; }, 1, 0.5);
  auto tb = Tweens::floatTo([&] { return b; }, [&](double v) { b = v; }, 1, 1.0);
  auto tc = Tweens::floatTo([&] { return a; }, [&](double v) { a = v; }, 0, 0.5);
  Sequence::create()
      .append(ta.onComplete([&] {
        log.push_back({"a", frame});
      }))
      .join(tb.onComplete([&] {
        log.push_back({"b", frame});
      }))
      .appendInterval(0.5)
      .appendCallback([&] {
        log.push_back({"cb", frame});
      })
      .append(tc.onComplete([&] {
        log.push_back({"c", frame});
      }))
      .onComplete([&] {
        log.push_back({"end", frame});
      });
  for (frame = 1; frame <= 200; ++frame) Tweens::update(kFrame);
  // The joined group lasts as long as its longest tween (1 s), then 0.5 s of interval, then the callback.
  std::vector<std::pair<std::string, int>> expected = {{"a", 30}, {"b", 60}, {"cb", 90}, {"c", 120}, {"end", 120}};
  EXPECT_EQ(log, expected);
  EXPECT_DOUBLE_EQ(a, 0);
  EXPECT_DOUBLE_EQ(b, 1);
}

TEST_F(TweenTest, LeftOverTimeCarriesAcrossSequenceSteps) {
  int fired = 0;
  Sequence::create().appendInterval(0.2).appendInterval(2.5).appendInterval(0.2).onComplete([&] { ++fired; });
  // Big uneven steps: the sequence must end at 2.9 s, not one step per interval later.
  Tweens::update(0.15);
  Tweens::update(0.15);  // 0.3
  Tweens::update(2.55);  // 2.85
  EXPECT_EQ(fired, 0);
  Tweens::update(0.05);  // 2.9
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndInfiniteLoopsRunUntilKilled) {
  value = 0;
  auto t = toValue(1, 0.5).ease(Ease::Linear).loops(2, true);
  frames(30);
  EXPECT_NEAR(value, 1, 1e-9);
  frames(15);
  EXPECT_NEAR(value, 0.5, 1e-9);
  frames(15);
  EXPECT_NEAR(value, 0, 1e-9);
  EXPECT_FALSE(t.isActive());

  auto forever = toValue(1, 0.1).loops(-1);
  frames(600);
  EXPECT_TRUE(forever.isActive());
  EXPECT_TRUE(Tweens::kill(forever));
  EXPECT_FALSE(Tweens::kill(forever));
}

TEST_F(TweenTest, ATweenWhoseTargetIsGoneDiesSilently) {
  bool alive = true;
  bool called = false;
  value = 0;
  Tweens::floatTo([this] { return value; }, [this](double v) { value = v; }, 1, 1, {&value, [&] { return alive; }})
      .onComplete([&] { called = true; });
  frames(10);
  alive = false;
  double at = value;
  frames(100);
  EXPECT_DOUBLE_EQ(value, at);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartNewTweensAndKillAll) {
  value = 0;
  double other = 0;
  toValue(1, 0.1).onComplete(
      [&] { Tweens::floatTo([&] { return other; }, [&](double v) { other = v; }, 5, 0.1).ease(Ease::Linear); });
  frames(6);
  EXPECT_DOUBLE_EQ(value, 1);
  EXPECT_DOUBLE_EQ(other, 0);  // made during this frame's pass, advances from the next
  frames(6);
  EXPECT_DOUBLE_EQ(other, 5);

  int calls = 0;
  toValue(2, 0.1).onComplete([&] { Tweens::killAll(); });
  toValue(3, 0.1).onComplete([&] { ++calls; });
  frames(10);
  EXPECT_EQ(calls, 0);  // killed by the first callback before its turn
  EXPECT_EQ(Tweens::activeCount(), 0);
}

// Passes over the playing list while callbacks change it: what a pass reaches is what was playing when it began.
TEST_F(TweenTest, ATweenMadeWhileKillingItsTargetOutlivesTheKill) {
  value = 0;
  Tween again;
  toValue(1, 1).onComplete([&] { again = toValue(3, 0.1).ease(Ease::Linear); });
  frames(2);
  EXPECT_EQ(Tweens::killTarget(&value, true), 1);  // the completing callback starts a tween on the same target
  EXPECT_DOUBLE_EQ(value, 1);
  EXPECT_TRUE(again.isActive());
  EXPECT_EQ(Tweens::countTarget(&value), 1);
  frames(6);
  EXPECT_DOUBLE_EQ(value, 3);
  EXPECT_FALSE(again.isActive());
}

TEST_F(TweenTest, KillAllFromACallbackSparesTweensMadeAfterIt) {
  value = 0;
  double later = 0;
  double other = 0;
  Tween fresh;
  toValue(1, 0.1).onComplete([&] {
    Tweens::killAll();
    fresh = Tweens::floatTo([&] { return later; }, [&](double v) { later = v; }, 2, 0.1).ease(Ease::Linear);
  });
  auto killed = Tweens::floatTo([&] { return other; }, [&](double v) { other = v; }, 9, 1).ease(Ease::Linear);
  frames(6);
  EXPECT_FALSE(killed.isActive());
  const double stoppedAt = other;
  EXPECT_TRUE(fresh.isActive());
  EXPECT_EQ(Tweens::activeCount(), 1);
  frames(6);
  EXPECT_DOUBLE_EQ(later, 2);
  EXPECT_DOUBLE_EQ(other, stoppedAt);
}

TEST_F(TweenTest, ACallbackMayKillTweensLaterInThePassAndDropTheLastHandle) {
  double a = 0, b = 0;
  Tween second;
  Tweens::floatTo([&] { return a; }, [&](double v) { a = v; }, 1, kFrame, {&a, nullptr}).onComplete([&] {
    EXPECT_EQ(Tweens::killTarget(&b), 1);
    second = {};  // the only handle left to the killed tween
  });
  second = Tweens::floatTo([&] { return b; }, [&](double v) { b = v; }, 1, 1, {&b, nullptr});
  frames(1);
  EXPECT_DOUBLE_EQ(a, 1);
  EXPECT_DOUBLE_EQ(b, 0);  // killed before its turn in the pass
  frames(30);
  EXPECT_DOUBLE_EQ(b, 0);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, TweensFinishedEarlierInThePassDoNotMakeItSkipTheRest) {
  double early = 0, killer = 0;
  double rest[3] = {0, 0, 0};
  auto drive = [](double& v, double end, double d) {
    return Tweens::floatTo([&v] { return v; }, [&v](double x) { v = x; }, end, d, {&v, nullptr}).ease(Ease::Linear);
  };
  drive(early, 1, kFrame);
  drive(killer, 1, kFrame).onComplete([] { Tweens::killTarget(&kFrame); });  // a kill that finds nothing
  for (double& v : rest) drive(v, 1, 1);
  frames(1);
  for (double v : rest) EXPECT_NEAR(v, 1.0 / 60, 1e-12);
}

TEST_F(TweenTest, ZeroLengthStepsRunInTheSameFrame) {
  std::vector<int> seen;
  Sequence::create().appendCallback([&] { seen.push_back(1); }).appendCallback([&] { seen.push_back(2); });
  auto empty = Sequence::create().onComplete([&] { seen.push_back(3); });
  Tweens::update(kFrame);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, PresentationRandomIsItsOwnSeededStream) {
  Tweens::seedPresentationRandom(7);
  double a = Tweens::presentationRandom();
  Tweens::seedPresentationRandom(7);
  EXPECT_DOUBLE_EQ(Tweens::presentationRandom(), a);
  EXPECT_GE(a, 0);
  EXPECT_LT(a, 1);
}

// A kill by target finds whatever acts on the key now: a tween given another target after it was made, a tween a
// sequence holds after the list dropped it, a tween made after a killAll; and nothing for a key no tween has.
TEST_F(TweenTest, KillingByTargetFindsTheTweensActingOnTheKeyNow) {
  double other = 0, held = 0;
  toValue(1, 1).target({&other, nullptr});
  EXPECT_EQ(Tweens::killTarget(&value), 0);
  EXPECT_EQ(Tweens::killTarget(&other), 1);

  auto inner = Tweens::floatTo([&] { return held; }, [&](double v) { held = v; }, 1, 1, {&held, nullptr});
  auto seq = Sequence::create().appendInterval(0.1).append(inner);
  frames(3);  // the list has dropped the nested tween by now
  EXPECT_EQ(Tweens::killTarget(&held), 1);
  EXPECT_FALSE(seq.isActive());

  toValue(1, 0.05);
  frames(5);  // finished and dropped
  EXPECT_EQ(Tweens::killTarget(&value), 0);
  toValue(1, 1);
  Tweens::killAll();
  toValue(2, 1);
  EXPECT_EQ(Tweens::killTarget(&value), 1);
  EXPECT_EQ(Tweens::killTarget(&value), 0);
}

TEST_F(TweenTest, ARetargetedFinishedTweenIsNotListedAgain) {
  // A handle kept past its tween's end may be given a target: nothing is listed, nothing is killed.
  auto t = toValue(1, 0.05);
  frames(5);
  t.target({&value, nullptr});
  EXPECT_EQ(Tweens::killTarget(&value), 0);
  EXPECT_FALSE(t.isActive());
}

}  // namespace
