// What sounds, skeletons and animators leave in the trace, so game tests can read what a player would see.
#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Trace.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Skeleton.h"

namespace {

using namespace engine;

// The six calls on the source leave three events: the repeated volume and the second stop add
// none. A volume event carries the new value in its arguments, while play and stop events carry an
// empty list.
TEST(PresentationTrace, SourcePlayVolumeAndStopAreRecordedWithSourceAndClip) {
  Runtime rt;
  Trace::clear();
  auto* src = GameObject::create("SoundSource")->addComponent<AudioSource>();
  src->setClip(makeClip("getgems", 1.0));
  src->play();
  src->setVolume(0.5f);
  src->setVolume(0.5f);  // unchanged: nothing recorded
  src->stop();
  src->stop();  // already silent: nothing recorded
  // Has to be an ASSERT, because the lines below index the first three events.
  ASSERT_EQ(Trace::events().size(), 3u);
  EXPECT_EQ(Trace::events()[0], (TraceEvent{TraceKind::SoundPlayed, "SoundSource", "getgems", {}}));
  EXPECT_EQ(Trace::events()[1], (TraceEvent{TraceKind::SoundVolume, "SoundSource", "getgems", {0.5}}));
  EXPECT_EQ(Trace::events()[2], (TraceEvent{TraceKind::SoundStopped, "SoundSource", "getgems", {}}));
}

TEST(PresentationTrace, AnimationsSkinsAndTriggersAreRecordedInOrder) {
  Runtime rt;
  Trace::clear();
  // Each call is read back through its own trace kind, so the test checks which kind a call is
  // filed under as well as its name.
  auto* sk = GameObject::create("soldier")->addComponent<Skeleton>("fighter");
  sk->setAnimation(0, "atk", false);
  // The queued animation leaves the arguments {0, 1}: track 0, then the loop flag true as 1.
  sk->addAnimation(0, "idle", true, 0);
  sk->setSkin("lv_1");
  GameObject::create("airship")->addComponent<Animator>()->setTrigger("ShipShow");
  EXPECT_EQ(Trace::names(TraceKind::AnimationSet), std::vector<std::string>{"atk"});
  EXPECT_EQ(Trace::of(TraceKind::AnimationAdded).at(0).args, (std::vector<TraceValue>{0, 1}));
  EXPECT_EQ(Trace::names(TraceKind::SkinSet), std::vector<std::string>{"lv_1"});
  auto triggers = Trace::of(TraceKind::TriggerSet);
  // Stops the test before triggers[0] is read from an empty list.
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0].target, "airship");
  EXPECT_EQ(triggers[0].name, "ShipShow");
}

}  // namespace
