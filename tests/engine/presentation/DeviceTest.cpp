/*
 * Sets device and screen values and reads them back through static calls. These values outlive a
 * test, so the fixture resets both classes after each one, and the test of the defaults relies on
 * that in whatever order the tests run.
 */
#include "engine/presentation/Device.h"

#include <gtest/gtest.h>

namespace {

using engine::Device;
using engine::Screen;

struct DeviceTest : ::testing::Test {
  void TearDown() override {
    Device::reset();
    Screen::reset();
  }
};

TEST_F(DeviceTest, DefaultsAreEnglishAFullSafeAreaAndNoGyroscope) {
  EXPECT_EQ(Device::systemLanguage(), Device::kEnglish);
  EXPECT_EQ(Device::safeArea(), (engine::Rect{0, 0, 1080, 1920}));
  EXPECT_FALSE(Device::gyroEnabled());
  EXPECT_EQ(Device::gyroAttitude(), engine::GyroAttitude{});
}

TEST_F(DeviceTest, InjectedValuesReadBack) {
  Device::setSystemLanguage(Device::kChineseTraditional);
  EXPECT_EQ(Device::systemLanguage(), 41);
  Device::setAppVersion("2.3.1");
  Device::setProductName("Military Academy");
  EXPECT_EQ(Device::appVersion(), "2.3.1");
  EXPECT_EQ(Device::productName(), "Military Academy");
}

TEST_F(DeviceTest, TheAttitudeReadsOnlyWhileTheGyroscopeIsOn) {
  Device::setGyroAttitude({0.03f, -0.2f, 0, 0.98f});
  // The attitude is stored while the gyroscope is off but reads as the default; turning the
  // gyroscope on shows it without setting it again.
  EXPECT_EQ(Device::gyroAttitude(), engine::GyroAttitude{});
  Device::setGyroEnabled(true);
  EXPECT_FLOAT_EQ(Device::gyroAttitude().x, 0.03f);
  EXPECT_FLOAT_EQ(Device::gyroAttitude().y, -0.2f);
}

TEST_F(DeviceTest, ScreenSizeAndNotchSetTheSafeArea) {
  Screen::setSize(1125, 2436);
  EXPECT_EQ(Screen::safeArea(), (engine::Rect{0, 0, 1125, 2436}));
  Screen::setSafeArea({0, 102, 1125, 2202});  // a notch at the top, a bar at the bottom
  // Set through Screen and read through Device, the area is the same one: 102 + 2202 = 2304, which
  // leaves 132 of the 2436 rows outside it.
  EXPECT_FLOAT_EQ(Device::safeArea().yMax(), 2304);
  EXPECT_EQ(Screen::width(), 1125);
  Screen::setSize(0, -5);  // never a zero-sized screen
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
