/*
 * Tests a two-state settings switch that is set from outside by an event and changed by the player
 * with a click. Raising FuncOnOff reaches all switches, and each one reacts only to its own type;
 * a click slides the dot over several frames and reports through ActionChange. Both the event and
 * ActionChange are shared by all switches, so tests have to leave them as they found them.
 */
#include "core/widgets/SlideButton.h"

#include <vector>

#include "tests/core/ResourcesFixture.h"

namespace {

using namespace engine;

class SlideButtonTest : public ResourcesFixture {
 protected:
  // SelfBtn is not filled in here; the switch has it by the time the test clicks, after a frame
  // has run.
  SlideButton* Make(SlideButtonType type) {
    auto* obj = RectTransform::create("MusicBtn")->gameObject();
    obj->addComponent<Image>();
    obj->addComponent<Button>();
    auto* s = obj->addComponent<SlideButton>();
    s->ButtonType = type;
    s->FloatDot = GameObject::create("FloatDot", obj);
    s->OnTxt = GameObject::create("OnTxt", obj);
    s->OffTxt = GameObject::create("OffTxt", obj);
    s->OffImg = GameObject::create("OffImg", obj);
    return s;
  }
  float DotX(SlideButton* s) { return s->FloatDot->transform().localPosition().x; }
};

TEST_F(SlideButtonTest, InitialisedOffShowsTheDotAtOnceAndAClickSlidesItOn) {
  auto* music = Make(SlideButtonType::Music);
  auto* sound = Make(SlideButtonType::Sound);
  std::vector<std::pair<SlideButtonType, bool>> changes;
  SlideButton::ActionChange = [&](SlideButtonType t, bool on) { changes.push_back({t, on}); };
  runtime.step(1.0 / 60);

  // No frame runs between these calls and the checks, so the dot must jump rather than slide.
  // Neither call shows up in changes, which ends up holding just the click.
  SettingWindowEvents::FuncOnOff().raise(SlideButtonType::Music, false, true);
  SettingWindowEvents::FuncOnOff().raise(SlideButtonType::Sound, true, true);
  EXPECT_FLOAT_EQ(DotX(music), SlideButton::OffX);
  EXPECT_FLOAT_EQ(DotX(sound), SlideButton::OnX);  // each switch takes only its own type
  EXPECT_TRUE(music->OffTxt->activeSelf());
  EXPECT_TRUE(music->OffImg->activeSelf());
  EXPECT_FALSE(music->OnTxt->activeSelf());

  music->SelfBtn->simulateClick();
  EXPECT_TRUE(music->IsChange);
  EXPECT_TRUE(music->OnTxt->activeSelf());
  EXPECT_FALSE(music->OffImg->activeSelf());
  // After 6 frames (0.1 s) the dot is on its way; after 14 (about 0.23 s) it has arrived.
  for (int i = 0; i < 6; ++i) runtime.step(1.0 / 60);
  EXPECT_GT(DotX(music), SlideButton::OffX);
  EXPECT_LT(DotX(music), SlideButton::OnX);
  for (int i = 0; i < 8; ++i) runtime.step(1.0 / 60);
  EXPECT_FLOAT_EQ(DotX(music), SlideButton::OnX);
  EXPECT_EQ(changes, (std::vector<std::pair<SlideButtonType, bool>>{{SlideButtonType::Music, true}}));
  // The function captures the local changes by reference and would otherwise outlive it.
  SlideButton::ActionChange = nullptr;
}

TEST_F(SlideButtonTest, ADestroyedSwitchLeavesTheSettingsEvent) {
  auto* music = Make(SlideButtonType::Music);
  runtime.step(1.0 / 60);
  // The event is shared, so the test compares with the earlier count instead of expecting zero.
  std::size_t before = SettingWindowEvents::FuncOnOff().size();
  destroy(music->gameObject());
  runtime.step(1.0 / 60);
  EXPECT_EQ(SettingWindowEvents::FuncOnOff().size(), before - 1);
  SettingWindowEvents::FuncOnOff().raise(SlideButtonType::Music, true, true);
}

}  // namespace
