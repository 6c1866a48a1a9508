// The interface skeleton's act: 10 s after it starts, then every 300 s, each time back to its idle loop.
#include "core/widgets/SkeletonUICtr.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/AnimationData.h"
#include "tests/support/StepFor.h"

namespace {

class SkeletonUICtrTest : public ::testing::Test {
 protected:
  SkeletonUICtrTest() {
    engine::SkeletonData data;
    data.animations["stand"].length = 1;
    // The act's length matters to the tests: stepping 0.6 s after it starts is enough to see it
    // end.
    data.animations["wave"].length = 0.5;
    engine::AnimationLibrary::add("figure", data);
    auto* obj = engine::GameObject::create("Figure");
    skeleton = obj->addComponent<engine::SkeletonGraphic>("figure");
    ctr = obj->addComponent<SkeletonUICtr>();
    ctr->skeletonGraphic = skeleton;
    ctr->animStand = "stand";
    ctr->animAnim = "wave";
  }
  // The library is global, so the figure is removed for the tests that follow.
  ~SkeletonUICtrTest() override { engine::AnimationLibrary::clear(); }
  // The leading :: is needed, because this member hides the free function of the same name. Frames
  // are 0.1 s long, which keeps the five-minute wait cheap.
  void StepFor(double seconds) { ::StepFor(runtime, seconds, 0.1); }

  engine::Runtime runtime;
  engine::SkeletonGraphic* skeleton;
  SkeletonUICtr* ctr;
};

TEST_F(SkeletonUICtrTest, ActsTenSecondsAfterStartThenEveryFiveMinutes) {
  StepFor(9.8);
  // Nothing plays before the first act, not even the idle loop.
  EXPECT_EQ(skeleton->currentName(), "");
  StepFor(0.3);
  EXPECT_EQ(skeleton->currentName(), "wave");
  StepFor(0.6);
  EXPECT_EQ(skeleton->currentName(), "stand") << "back to idle with no delay";
  ASSERT_NE(skeleton->current(), nullptr);
  EXPECT_TRUE(skeleton->current()->loop);
  StepFor(298.9);  // 309.6 s in
  EXPECT_EQ(skeleton->currentName(), "stand");
  // The second act is due at 10 + 300 = 310 s; this step goes from 309.6 to 310.2 s.
  StepFor(0.6);
  EXPECT_EQ(skeleton->currentName(), "wave");
}

TEST_F(SkeletonUICtrTest, SetAnimPlaysTheActOnceAtAnyTime) {
  // One frame, so that the controller has started before it is called.
  runtime.step(0.1);
  ctr->SetAnim();
  EXPECT_EQ(skeleton->currentName(), "wave");
  ASSERT_NE(skeleton->current(), nullptr);
  EXPECT_FALSE(skeleton->current()->loop);
  StepFor(0.6);
  EXPECT_EQ(skeleton->currentName(), "stand");
}

}  // namespace
