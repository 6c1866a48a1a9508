/*
 * Checks that SafeSceen turns the safe area's pixels into anchor fractions of the screen on each
 * frame, and copes with an object that has no RectTransform.
 */
#include "core/widgets/SafeSceen.h"

#include <gtest/gtest.h>

#include "core/effects/IconFlying.h"
#include "engine/kernel/Runtime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

TEST(SafeSceen, AnchorsFollowTheSafeAreaExceptTheBottom) {
  Runtime rt;
  Screen::setSize(1080, 2400);
  Screen::setSafeArea({54, 60, 972, 2220});  // notch on top, rounded corners at the sides
  auto* panel = RectTransform::create("SafePanel");
  panel->gameObject()->addComponent<SafeSceen>();
  rt.step(1.0 / 60);
  // The right edge is 54 + 972 = 1026 and the top edge 60 + 2220 = 2280, so both maximum anchors
  // come to 0.95.
  EXPECT_FLOAT_EQ(panel->anchorMax.x, 1026.0f / 1080);
  EXPECT_FLOAT_EQ(panel->anchorMax.y, 2280.0f / 2400);
  EXPECT_LT(panel->anchorMax.y, 1);
  EXPECT_FLOAT_EQ(panel->anchorMin.x, 54.0f / 1080);
  // The 60 pixels below the safe area are ignored; counting them would give 0.025.
  EXPECT_FLOAT_EQ(panel->anchorMin.y, 0);

  Screen::reset();  // every frame: a rotated or reset screen is followed
  rt.step(1.0 / 60);
  EXPECT_FLOAT_EQ(panel->anchorMax.y, 1);
  EXPECT_FLOAT_EQ(panel->anchorMin.x, 0);
}

TEST(SafeSceen, AnObjectWithoutARectangleIsLeftAlone) {
  Runtime rt;
  auto* obj = GameObject::create("Plain");
  obj->addComponent<SafeSceen>();
  obj->addComponent<IconFlying>();
  rt.step(1.0 / 60);
  EXPECT_EQ(obj->getComponent<RectTransform>(), nullptr);
}

}  // namespace
