// Animator, particles, timeline and renderer state: the observable stand-ins.
#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Timeline.h"

namespace {

using namespace engine;

TEST(Animator, TriggerStartsItsClipAndTheEndCallsBackOnce) {
  Runtime rt;
  auto* an = GameObject::create("airship")->addComponent<Animator>();
  // The trigger and its clip have different names: setting ShipShow starts "show", and clipEnded
  // reports the clip's name.
  an->addTriggerClip("ShipShow", {"show", 0.5, false});
  std::vector<std::string> ended;
  an->clipEnded.connect([&](const std::string& c) { ended.push_back(c); });
  rt.step(1.0 / 60);
  an->setTrigger("ShipShow");
  rt.step(1.0 / 60);  // consumed; the clip starts this frame
  EXPECT_FALSE(an->isTriggerSet("ShipShow"));
  EXPECT_EQ(an->currentClip(), "show");
  // The clip lasts 0.5 s, which is 30 frames. The step that started it does not count towards
  // them, so after 29 more it is still running and the next one ends it.
  for (int i = 0; i < 29; ++i) rt.step(1.0 / 60);
  EXPECT_TRUE(ended.empty());
  rt.step(1.0 / 60);
  EXPECT_EQ(ended, std::vector<std::string>{"show"});
  // Another second of frames shows that the end is reported once and not on each later frame.
  for (int i = 0; i < 60; ++i) rt.step(1.0 / 60);
  EXPECT_EQ(ended.size(), 1u);
  an->setTrigger("Unknown");  // kept, starts nothing
  rt.step(1.0 / 60);
  EXPECT_TRUE(an->isTriggerSet("Unknown"));
  EXPECT_EQ(Animator::stringToHash("ShipOut"), Animator::stringToHash("ShipOut"));
  EXPECT_NE(Animator::stringToHash("ShipOut"), Animator::stringToHash("ShipShow"));
  an->setInteger("MoveSpeed", 1);
  EXPECT_EQ(an->getInteger("MoveSpeed"), 1);
}

TEST(ParticleSystem, PlaysStopsAndEndsByItselfWhenNotLooping) {
  Runtime rt;
  GameObject* obj = GameObject::create("effCoin");
  auto* ps = obj->addComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // play on awake
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  ps->loop = false;
  ps->duration = 0.5;
  ps->play();
  ps->play();  // already playing: not restarted
  // One start comes from playing on awake and one from the first play() after the stop.
  EXPECT_EQ(ps->playCount(), 2);
  // The 0.5 s take 30 frames; the extra one keeps rounding from deciding the result.
  for (int i = 0; i < 31; ++i) rt.step(1.0 / 60);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  obj->setActive(false);
  // Deactivating ends playback at once, without a step.
  EXPECT_FALSE(ps->isPlaying());
}

TEST(Timeline, WrapModesDecideWhatHappensAtTheEnd) {
  Runtime rt;
  auto* tl = GameObject::create("dragon")->addComponent<Timeline>();
  int stops = 0;
  tl->stopped.connect([&](const Timeline&) { ++stops; });
  tl->play();
  EXPECT_FALSE(tl->isPlaying());  // no clip
  tl->setClip(std::make_shared<const TimelineClip>(TimelineClip{"att", 1.0}));
  rt.step(1.0 / 60);
  tl->play();
  // One frame more than the clip's 1.0 s, so the end is surely passed.
  for (int i = 0; i < 61; ++i) rt.step(1.0 / 60);
  EXPECT_FALSE(tl->isPlaying());
  EXPECT_EQ(stops, 1);
  tl->wrapMode = WrapMode::Loop;
  tl->play();
  for (int i = 0; i < 90; ++i) rt.step(1.0 / 60);
  EXPECT_TRUE(tl->isPlaying());
  // 90 frames are 1.5 s: one whole pass and half of the next.
  EXPECT_NEAR(tl->time(), 0.5, 1e-6);
  // Switched while playing at 0.5. A further 1.5 s would reach 2.0, but the time stays at the
  // clip's end and the timeline still counts as playing.
  tl->wrapMode = WrapMode::Hold;
  for (int i = 0; i < 90; ++i) rt.step(1.0 / 60);
  EXPECT_TRUE(tl->isPlaying());
  EXPECT_DOUBLE_EQ(tl->time(), 1.0);
  tl->stop();
  // The natural end and this stop() are counted; wrapping round in Loop and waiting at the end in
  // Hold raise no signal.
  EXPECT_EQ(stops, 2);
}

TEST(Renderer, PropertyBlocksAndSortingOrder) {
  Runtime rt;
  GameObject* body = GameObject::create("soldier");
  GameObject* part = GameObject::create("body", body);
  auto* r = part->addComponent<Renderer>();
  r->sortingOrder = 3;
  EXPECT_EQ(Renderer::effectiveOrder(*part), 3);
  body->addComponent<SortingGroup>()->sortingOrder = 12;
  EXPECT_EQ(Renderer::effectiveOrder(*part), 12);  // the group decides for the whole character

  MaterialPropertyBlock mpb;
  // A colour that was never set reads as clear.
  EXPECT_EQ(mpb.getColor("_Black"), Color::clear());
  mpb.setColor("_Black", Color{1, 1, 1, 1});
  r->setPropertyBlock(mpb);
  // Changes the local block only; the renderer keeps white until the block is set again.
  mpb.setColor("_Black", Color{0, 0, 0, 1});
  EXPECT_EQ(r->propertyBlock().getColor("_Black"), (Color{1, 1, 1, 1}));  // applied by value
  r->setPropertyBlock(mpb);
  EXPECT_EQ(r->propertyBlockSets(), 2);
  EXPECT_EQ(r->propertyBlock().getColor("_Black"), Color::black());
}

}  // namespace
