/*
 * Checks that an audio source counts as playing for its clip's length in stepped game time. Each
 * test sets up a Runtime before it creates objects, starts a play and moves time on only through
 * rt.step, so the results depend on frame counts and not on how fast the test runs.
 */
#include "engine/presentation/Audio.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"

namespace {

using namespace engine;

TEST(AudioSource, BusyForTheClipsLengthThenFree) {
  Runtime rt;
  auto* src = GameObject::create("s")->addComponent<AudioSource>();
  src->setClip(makeClip("clickbtn", 0.5));
  src->play();
  EXPECT_TRUE(src->isPlaying());
  // The 0.5 s clip lasts 30 steps of 1/60 s: after 29 it still plays, and the 30th frees the
  // source.
  for (int i = 0; i < 29; ++i) rt.step(1.0 / 60);
  EXPECT_TRUE(src->isPlaying());
  rt.step(1.0 / 60);
  EXPECT_FALSE(src->isPlaying());
  src->setLoop(true);
  src->play();
  // 600 steps are 10 s, twenty times the clip, so only looping keeps it playing.
  for (int i = 0; i < 600; ++i) rt.step(1.0 / 60);
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, ElevenEffectsInOneFrameOnTenSourcesLeaveTheEleventhUnplayed) {
  Runtime rt;
  GameObject* pool = GameObject::create("SoundSource");
  for (int i = 0; i < 10; ++i) pool->addComponent<AudioSource>()->setPlayOnAwake(false);
  auto clip = makeClip("ui_get_coins", 1.0);
  auto idle = [&]() -> AudioSource* {
    for (auto* s : pool->getComponents<AudioSource>())
      if (!s->isPlaying()) return s;
    return nullptr;
  };
  int played = 0;
  // No step runs between these plays, so play() must mark its source busy at once, or idle() would
  // return the same one again.
  for (int i = 0; i < 11; ++i) {
    if (AudioSource* s = idle()) {
      s->setClip(clip);
      s->play();
      ++played;
    }
  }
  EXPECT_EQ(played, 10);
  for (int i = 0; i < 60; ++i) rt.step(1.0 / 60);
  EXPECT_NE(idle(), nullptr);  // all free again after the clip's length
}

TEST(AudioSource, NoClipPlaysNothingAndPitchShortensThePlay) {
  Runtime rt;
  auto* src = GameObject::create("s")->addComponent<AudioSource>();
  src->play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->playCount(), 0);
  src->setClip(makeClip("talk1", 1.0));
  src->setPitch(2);
  src->play();
  // At pitch 2 the 1 s clip takes 0.5 s, which is 30 steps.
  for (int i = 0; i < 30; ++i) rt.step(1.0 / 60);
  EXPECT_FALSE(src->isPlaying());
  src->setVolume(3);
  EXPECT_FLOAT_EQ(src->volume(), 1);
}

TEST(AudioSource, PlayClipAtPointMakesAOneShotObjectThatGoesAway) {
  Runtime rt;
  AudioSource* s = playClipAtPoint(makeClip("getgems", 0.25), {1, 2, 0}, 0.7f);
  ASSERT_NE(s, nullptr);
  // The object is destroyed during the steps below, so a handle is kept that can still be asked
  // afterwards.
  Handle<GameObject> obj(s->gameObject());
  EXPECT_EQ(obj->name(), "One shot audio");
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume(), 0.7f);
  for (int i = 0; i < 20; ++i) rt.step(1.0 / 60);
  EXPECT_FALSE(obj.alive());
  EXPECT_EQ(playClipAtPoint(nullptr, {}, 1), nullptr);
}

}  // namespace
