/*
 * Steps a Runtime at 60 frames a second and records the frame on which each skeleton signal fires,
 * so animation times are checked as whole frame numbers. The fixture loads the shared animation
 * library before each test and clears it afterwards, since that library is static state. The play
 * helper queues an attack followed by a looping idle, and the timing tests compare its record at
 * normal and doubled speed. The remaining tests cover unknown names, inactive objects and data
 * that changes during play.
 */
#include "engine/presentation/Skeleton.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/store/Resources.h"

namespace {

using namespace engine;

struct SkeletonTest : ::testing::Test {
  void SetUp() override {
    Resources::setRoot(ACADEMY_TEST_FIXTURES);
    ASSERT_TRUE(AnimationLibrary::loadDefault());
  }
  void TearDown() override { AnimationLibrary::clear(); }
};

// Frames (1-based) at which things happened.
struct Seen {
  int gongji = 0, atkComplete = 0, idleStart = 0, idleLoops = 0;
};

// The handlers hold references to this call's locals, so the runtime must not be stepped again
// once play has returned.
Seen play(Runtime& rt, Skeleton* sk, int frames) {
  Seen seen;
  int frame = 0;
  sk->eventFired.connect([&](const TrackEntry&, const AnimationEventData& e) {
    if (e.name == "gongji") seen.gongji = frame;
  });
  sk->completed.connect([&](const TrackEntry& e) {
    if (e.animation == "atk") seen.atkComplete = frame;
    if (e.animation == "idle") ++seen.idleLoops;
  });
  sk->started.connect([&](const TrackEntry& e) {
    if (e.animation == "idle") seen.idleStart = frame;
  });
  rt.step(1.0 / 60);  // the started hook runs; updates begin
  sk->setAnimation(0, "atk", false);
  sk->addAnimation(0, "idle", true, 0);
  // The handlers read frame by reference, so the counter itself is the clock: an event at 0.3 s is
  // seen with frame at 18.
  for (frame = 1; frame <= frames; ++frame) rt.step(1.0 / 60);
  return seen;
}

TEST_F(SkeletonTest, AttackFiresItsEventCompletesThenLoopsIdle) {
  Runtime rt;
  auto* sk = GameObject::create("soldier")->addComponent<Skeleton>("fighter");
  Seen s = play(rt, sk, 36 + 120);
  EXPECT_EQ(s.gongji, 18);       // 0.3 s
  EXPECT_EQ(s.atkComplete, 36);  // 0.6 s
  EXPECT_EQ(s.idleStart, 36);
  // Idle begins at frame 36 and 120 frames follow, so two completions mean a loop longer than 40
  // frames and no longer than 60.
  EXPECT_EQ(s.idleLoops, 2);
  EXPECT_EQ(sk->currentName(0), "idle");
}

TEST_F(SkeletonTest, SkeletonAndGameTimeScalesBothHalveTheTimes) {
  {
    Runtime rt;
    auto* sk = GameObject::create("soldier")->addComponent<Skeleton>("fighter");
    sk->setTimeScale(2);
    Seen s = play(rt, sk, 40);
    EXPECT_EQ(s.gongji, 9);
    EXPECT_EQ(s.atkComplete, 18);
  }
  {
    Runtime rt;
    // The scale is set on the game clock here, not on the skeleton, and must give the same
    // halving: 18 becomes 9 and 36 becomes 18.
    Time::setTimeScale(2);
    auto* sk = GameObject::create("soldier")->addComponent<SkeletonGraphic>("fighter");
    Seen s = play(rt, sk, 40);
    EXPECT_EQ(s.gongji, 9);
    EXPECT_EQ(s.atkComplete, 18);
  }
}

TEST_F(SkeletonTest, UnknownAnimationAndSkinWarn) {
  Runtime rt;
  auto* sk = GameObject::create("soldier")->addComponent<Skeleton>("fighter");
  Log::Capture log;
  int completes = 0;
  sk->completed.connect([&](const TrackEntry&) { ++completes; });
  rt.step(1.0 / 60);
  sk->setAnimation(0, "dance", false);
  rt.step(1.0 / 60);
  // An animation without data still completes on the next step, so code waiting for the completed
  // signal is not left hanging.
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "dance"));
  sk->setSkin("lv_9");
  EXPECT_TRUE(log.contains(LogLevel::Warning, "lv_9"));
  sk->setSkin("lv_1");
  EXPECT_EQ(sk->skin(), "lv_1");
  sk->setSlotsToSetupPose();
  EXPECT_EQ(sk->setupPoseCount(), 1);
}

TEST_F(SkeletonTest, AnInactiveSkeletonDoesNotAdvance) {
  Runtime rt;
  GameObject* obj = GameObject::create("soldier");
  auto* sk = obj->addComponent<Skeleton>("fighter");
  rt.step(1.0 / 60);
  sk->setAnimation(0, "atk", false);
  // Deactivated before any step follows setAnimation, so the track time must stay exactly 0
  // through the 60 frames.
  obj->setActive(false);
  for (int i = 0; i < 60; ++i) rt.step(1.0 / 60);
  EXPECT_DOUBLE_EQ(sk->current(0)->trackTime, 0);
  sk->setAlpha(0.5f);
  EXPECT_FLOAT_EQ(sk->color().a, 0.5f);
}

TEST_F(SkeletonTest, DataLoadedLaterOrAnotherSkeletonPlaysFromThenOn) {
  // Each case changes what the skeleton plays from while it plays; gongji must come from the data in force.
  struct Case {
    const char* name;
    void (*change)(Skeleton&);
    int gongji;  // frame, 0 for never
  };
  const Case cases[] = {
      {"loaded after the component was made",
       [](Skeleton& sk) {
         ASSERT_TRUE(AnimationLibrary::loadDefault());
         sk.setAnimation(0, "atk", false);
       },
       18},
      {"renamed to a skeleton without it",
       [](Skeleton& sk) {
         sk.setSkeletonName("nobody");
         sk.setAnimation(0, "atk", false);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    // A nonzero gongji doubles as the mark of the case that starts with an empty library, so the
    // component is created without data.
    if (c.gongji) AnimationLibrary::clear();
    auto* sk = GameObject::create("soldier")->addComponent<Skeleton>("fighter");
    Log::Capture log;
    int frame = 0, gongji = 0;
    rt.step(1.0 / 60);
    sk->setAnimation(0, "atk", true);
    // Ten frames are fewer than the 18 the event needs, so in the case with data the change
    // arrives before gongji has fired.
    for (int i = 0; i < 10; ++i) rt.step(1.0 / 60);
    sk->eventFired.connect([&](const TrackEntry&, const AnimationEventData& e) {
      // Only the first firing is kept, and frame counts from the change, not from the start of the
      // test.
      if (e.name == "gongji" && !gongji) gongji = frame;
    });
    c.change(*sk);
    for (frame = 1; frame <= 60; ++frame) rt.step(1.0 / 60);
    EXPECT_EQ(gongji, c.gongji);
    EXPECT_EQ(sk->currentName(0), "atk");
    // SetUp runs once for the whole test, not per case, so a case that ends without the data
    // reloads it for the next one.
    if (!AnimationLibrary::find("fighter")) {
      ASSERT_TRUE(AnimationLibrary::loadDefault());
    }
  }
}

}  // namespace
