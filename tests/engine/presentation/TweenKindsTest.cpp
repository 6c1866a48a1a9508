/*
 * Runs tweens on real transforms and images through Runtime::step, checking where values land,
 * which callbacks fire and what ends a tween early. Durations are turned into frames of 1/60 s, so
 * each loop is sized to stop just at, or well past, a tween's end. The active tweens are reached
 * through static calls on Tweens, so each test builds its own Runtime.
 */
#include "engine/presentation/TweenKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Runtime.h"

namespace {

using namespace engine;

TEST(TweenKinds, PanelPopInRunsInTheRuntimeAndKillByTargetSuppressesIt) {
  Runtime rt;
  GameObject* panel = GameObject::create("Panel");
  panel->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  int calls = 0;
  Sequence::create().append(tweenScale(panel->transform(), 1.0f, 0.35).ease(Ease::OutBack)).onComplete([&] {
    ++calls;
  });
  // 21 frames of 1/60 s make 0.35 s, exactly the length of the tween, so the callback is due on
  // the last step.
  for (int i = 0; i < 21; ++i) rt.step(1.0 / 60);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);

  Sequence::create().append(tweenScale(panel->transform(), 0.4f, 0.35).ease(Ease::InBack)).onComplete([&] { ++calls; });
  rt.step(1.0 / 60);
  // The tween sits inside a sequence but is still found by its transform's address, and the kill
  // counts as one.
  EXPECT_EQ(Tweens::killTarget(&panel->transform()), 1);
  // 30 frames outlast the 0.35 s tween, so a callback that had survived the kill would have raised
  // calls to 2.
  for (int i = 0; i < 30; ++i) rt.step(1.0 / 60);
  EXPECT_EQ(calls, 1);
}

TEST(TweenKinds, SpeedBasedIconMoveAndFadeAtOneAlphaPerSecond) {
  Runtime rt;
  GameObject* icon = GameObject::create("icon");
  auto* img = RectTransform::create("img", icon)->gameObject()->addComponent<Image>();
  bool arrived = false;
  // With speedBased the zero duration is replaced by distance over speed: 12 units at 6 per second
  // take 2 s, so x is 6 after 60 frames.
  tweenMove(icon->transform(), {12, 0, 0}, 0).speedBased(6).ease(Ease::Linear).onComplete([&] { arrived = true; });
  tweenFade(*img, 0.4f, 0).speedBased(1).ease(Ease::Linear);
  for (int i = 0; i < 60; ++i) rt.step(1.0 / 60);
  EXPECT_NEAR(icon->transform().position().x, 6, 1e-4);
  EXPECT_NEAR(img->alpha(), 0.4f, 1e-5);  // 0.6 alpha in 0.6 s, then done
  for (int i = 0; i < 60; ++i) rt.step(1.0 / 60);
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(icon->transform().position().x, 12);
}

TEST(TweenKinds, ATweenOnADestroyedObjectDiesSilentlyAndAFreshRuntimeHasNone) {
  {
    Runtime rt;
    GameObject* toast = GameObject::create("toast");
    bool called = false;
    tweenScaleX(toast->transform(), 1, 0.2).onComplete([&] { called = true; });
    rt.step(1.0 / 60);
    destroy(toast);
    // The tween would have ended after 12 frames, so 30 leave ample time for a stray callback to
    // show itself.
    for (int i = 0; i < 30; ++i) rt.step(1.0 / 60);
    EXPECT_FALSE(called);
    // Left running on purpose when the scope closes: the next Runtime must start with no tweens
    // from this one.
    tweenAnchoredX(*RectTransform::create("btn"), 170, 0.15);
    EXPECT_EQ(Tweens::activeCount(), 1);
  }
  Runtime fresh;
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST(TweenKinds, AComponentTweenEndsWithItsComponentWhileItsObjectPlaysOn) {
  Runtime rt;
  GameObject* badge = GameObject::create("badge");
  auto* img = badge->addComponent<Image>();
  std::vector<std::string> done;
  tweenScale(badge->transform(), 2.f, 0.5).onComplete([&] { done.push_back("scale"); });
  tweenFade(*img, 0.f, 0.5).onComplete([&] { done.push_back("fade"); });
  rt.step(1.0 / 60);
  // Only the image goes, while its object stays. The fade must end without its callback, and the
  // scale on the same object must finish its 30 frames.
  destroy(img);
  for (int i = 0; i < 40; ++i) rt.step(1.0 / 60);
  EXPECT_EQ(done, std::vector<std::string>{"scale"});
  EXPECT_FLOAT_EQ(badge->transform().localScale().x, 2);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST(TweenKinds, JumpLandsOnTargetAfterRisingAndShakeEndsWhereItBegan) {
  Runtime rt;
  GameObject* trail = GameObject::create("trail");
  float peak = 0;
  tweenJump(trail->transform(), {4, 0, 0}, 6, 1, 1.5);
  for (int i = 0; i < 90; ++i) {
    rt.step(1.0 / 60);
    peak = std::max(peak, trail->transform().position().y);
  }
  // The jump lasts 90 frames, so its midpoint falls on frame 45 and the sampled peak comes close
  // to the full height of 6.
  EXPECT_NEAR(peak, 6, 0.01);
  EXPECT_EQ(trail->transform().position(), (Vec3{4, 0, 0}));
  tweenShake(trail->transform(), 0.5f, 0.3);
  rt.step(1.0 / 60);
  EXPECT_NE(trail->transform().localPosition(), (Vec3{4, 0, 0}));
  // The shake lasts 18 frames, so by now it is over and must have restored the starting position
  // exactly, with no drift.
  for (int i = 0; i < 30; ++i) rt.step(1.0 / 60);
  EXPECT_EQ(trail->transform().localPosition(), (Vec3{4, 0, 0}));
}

}  // namespace
