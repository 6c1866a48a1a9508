// The tilt picture: moves only on a tilt change of at least `range` per frame, within its bounds.
#include "core/widgets/GravityAnimation.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/Device.h"

namespace {

// Arguments are value, maximum, minimum. With crossed bounds, 0 is already above the maximum of
// -1, so -1 is returned before the minimum of 1 is looked at.
TEST(GravityAnimation, ToolLimitsTestingTheMaximumFirst) {
  struct Case {
    float value, max, min, expected;
  } cases[] = {
      {25, 20, -20, 20},   {20, 20, -20, 20}, {-20, 20, -20, -20},
      {-30, 20, -20, -20}, {5, 20, -20, 5},   {0, -1, 1, -1},  // crossed bounds: the maximum wins
  };
  for (auto& c : cases) EXPECT_EQ(GravityAnimation::Tool(c.value, c.max, c.min), c.expected) << c.value;
}

// The device state is global, so it is reset before and after each test to keep one test's
// gyroscope from leaking into the next.
class GravityAnimationTest : public ::testing::Test {
 protected:
  GravityAnimationTest() {
    engine::Device::reset();
    auto* obj = engine::GameObject::create("Picture");
    picture = obj->addComponent<GravityAnimation>();
    picture->minX = picture->minY = -20;
    picture->maxX = picture->maxY = 20;
  }
  ~GravityAnimationTest() override { engine::Device::reset(); }
  // Takes an absolute attitude, not a step: the picture reacts to the difference from the previous
  // call.
  void Tilt(float x, float y = 0) {
    engine::Device::setGyroAttitude({x, y, 0, 1});
    runtime.step(1.0 / 60);
  }
  float X() const { return picture->transform().localPosition().x; }
  float Y() const { return picture->transform().localPosition().y; }

  engine::Runtime runtime;
  GravityAnimation* picture;
};

TEST_F(GravityAnimationTest, SwitchesTheGyroscopeOnWhenStarted) {
  ASSERT_FALSE(engine::Device::gyroEnabled());
  runtime.step(1.0 / 60);
  EXPECT_TRUE(engine::Device::gyroEnabled());
}

TEST_F(GravityAnimationTest, TiltChangeMovesThePictureAgainstTheTiltUnlessReversed) {
  Tilt(0.03f, -0.03f);
  EXPECT_NEAR(X(), -4, 1e-4);  // 40 / 0.3 per unit of tilt
  EXPECT_NEAR(Y(), 4, 1e-4);
  EXPECT_NEAR(picture->meanX, 133.333f, 1e-3);
  picture->isReverseX = true;
  // Another 0.03 on x, now reversed: -4 + 0.03 * 133.333 = 0.
  Tilt(0.06f, -0.03f);
  EXPECT_NEAR(X(), 0, 1e-4);
  EXPECT_NEAR(Y(), 4, 1e-4) << "no change on y";
  EXPECT_EQ(picture->lastAttitude, (engine::Vec3{0.06f, -0.03f, 0}));
}

TEST_F(GravityAnimationTest, SlowTiltNeverMovesThePicture) {
  // Each frame changes by only 0.005. lastAttitude follows even when the picture doesn't move, so
  // small changes never add up to a move, although the total reaches 0.2.
  for (int i = 1; i <= 40; ++i) Tilt(0.005f * float(i));
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(picture->lastAttitude.x, 0.2f);
}

TEST_F(GravityAnimationTest, PictureAtItsBoundStaysThereUnderFurtherPush) {
  picture->transform().setLocalPosition({20, 0, 3});
  Tilt(-0.03f);
  EXPECT_FLOAT_EQ(X(), 20);
  Tilt(-0.3f);
  EXPECT_FLOAT_EQ(X(), 20);
  EXPECT_FLOAT_EQ(picture->transform().localPosition().z, 3);
  // Up 0.03 from -0.3 gives 20 - 4 = 16 at once: the push beyond the bound was not stored.
  Tilt(-0.27f);  // back towards the middle
  EXPECT_NEAR(X(), 16, 1e-3);
}

TEST_F(GravityAnimationTest, AttitudeBeyondOneIsLimited) {
  Tilt(0.1f);
  // The change counts as 1 - 0.1 = 0.9, or 120 units, which ends at the bound of -20.
  Tilt(3);  // read as 1
  EXPECT_FLOAT_EQ(picture->lastAttitude.x, 1);
  EXPECT_FLOAT_EQ(X(), -20);
}

}  // namespace
