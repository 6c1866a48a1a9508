/*
 * Drives a ButtonEx with simulated pointer input and records the clicks and sounds that result.
 * Each test builds its own ButtonScene, presses with hold, usually ends with release, and then
 * compares counts, flags and scale. Time passes only when the scene's runtime is stepped, so the
 * number of frames held decides how many long-click repeats are due.
 */
#include "core/widgets/ButtonEx.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/windows/UIManager.h"
#include "engine/kernel/Runtime.h"
#include "engine/ui/Input.h"
#include "tests/support/StepFor.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

// The runtime is declared first, so it exists before the constructor builds objects and goes last.
// The listeners capture this, so a scene must stay where it was constructed.
struct ButtonScene {
  Runtime rt;
  ButtonEx* button;
  int clicks = 0;
  std::vector<SoundName> sounds;

  ButtonScene() {
    auto* canvas = RectTransform::create("Canvas");
    canvas->gameObject()->addComponent<Canvas>();
    auto* rect = RectTransform::create("LvUpBtn", canvas->gameObject());
    rect->gameObject()->addComponent<Image>();
    button = rect->gameObject()->addComponent<ButtonEx>();
    button->onClick.addListener([this] { ++clicks; });
    ButtonEx::ButtonClickSound.connect(button, [this](SoundName s) { sounds.push_back(s); });
    rt.step(kFrame);
  }
  // Leaves the button pressed; the caller has to end the press.
  void hold(double seconds) {
    Input::press(button->gameObject());
    StepFor(rt, seconds);
  }
  // The point lies over the button, since a release there counts as a click. The extra frame lets
  // the release be handled before the caller checks.
  void release() {
    Input::release(button->gameObject() ? Vec2{540, 960} : Vec2{});
    rt.step(kFrame);
  }
};

TEST(ButtonEx, HoldWithLongClickRepeatsAndTheReleaseAddsNoClick) {
  ButtonScene s;
  s.button->EnableLongClick = true;
  // The press lands in the first frame; then 0.5 s of holding. Repeats come every eighth frame at 60 frames a
  // second, from 0.1 s on: at about 0.233, 0.367 and 0.5 s.
  s.hold(0.5 + kFrame);
  // Repeats are 8/60 s apart, so a fourth would not come until about 0.633 s.
  EXPECT_EQ(s.clicks, 3);
  EXPECT_TRUE(s.button->LongClick);
  s.release();
  EXPECT_EQ(s.clicks, 3);
  // One sound per repeat and none for the release.
  EXPECT_EQ(s.sounds, std::vector<SoundName>(3, SoundName::clickbtn));
  EXPECT_FALSE(s.button->LongClick);  // reset by the swallowed click

  s.hold(0.05);  // the next short press clicks normally
  s.release();
  EXPECT_EQ(s.clicks, 4);
}

TEST(ButtonEx, HoldWithoutLongClickClicksOnceAtRelease) {
  ButtonScene s;
  s.hold(0.5);
  EXPECT_EQ(s.clicks, 0);
  s.release();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_EQ(s.sounds, std::vector<SoundName>{SoundName::clickbtn});
}

TEST(ButtonEx, PressScalesDownAndReleaseScalesBack) {
  ButtonScene s;
  s.hold(0.2);
  EXPECT_FLOAT_EQ(s.button->transform().localScale().x, 0.9f);
  s.release();
  for (int i = 0; i < 10; ++i) s.rt.step(kFrame);
  EXPECT_FLOAT_EQ(s.button->transform().localScale().x, 1);

  s.button->useScaleAction = false;
  s.hold(0.2);
  EXPECT_FLOAT_EQ(s.button->transform().localScale().x, 1);
}

TEST(ButtonEx, ANonInteractableButtonPlaysTheErrorSoundAndFiresNothing) {
  ButtonScene s;
  s.button->interactable = false;
  s.button->EnableLongClick = true;
  // Long enough for three repeats on an interactable button; here the whole press gives one error
  // sound.
  s.hold(0.5);
  s.release();
  EXPECT_EQ(s.clicks, 0);
  EXPECT_EQ(s.sounds, std::vector<SoundName>{SoundName::clickError});
  EXPECT_FLOAT_EQ(s.button->transform().localScale().x, 1);
}

TEST(ButtonEx, LeavingTheButtonEndsThePressWithoutAClick) {
  ButtonScene s;
  s.button->EnableLongClick = true;
  // Past the 0.1 s threshold but short of the first repeat at about 0.233 s, so no click has fired
  // when the pointer leaves. The 30 frames afterwards would show repeats if the press were still
  // alive.
  s.hold(0.15);
  Input::moveTo({5, 5});
  s.rt.step(kFrame);
  Input::release({5, 5});
  for (int i = 0; i < 30; ++i) s.rt.step(kFrame);
  EXPECT_FALSE(s.button->ClickDown);
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FLOAT_EQ(s.button->transform().localScale().x, 1);
}

TEST(ButtonEx, GreyLookUsesTheUIManagersMaterialAndKeepsInteractability) {
  ButtonScene s;
  auto* ui = GameObject::create("UIManager")->addComponent<UIManager>();
  ui->matGray = "UI/Gray";
  auto* image = s.button->getComponent<Image>();
  s.button->SetSpriteUnGray(false);
  EXPECT_EQ(image->material, "UI/Gray");
  EXPECT_TRUE(s.button->interactable);
  s.button->SetSpriteUnGray(true);
  EXPECT_EQ(image->material, "");
}

TEST(ButtonEx, DestroyRemovesEveryClickHandler) {
  ButtonScene s;
  // Taken before the destruction, so the count can still be read once the button is gone.
  auto handlers = s.button->onClick;  // shares the list
  destroy(s.button->gameObject());
  s.rt.step(kFrame);
  EXPECT_EQ(handlers.listenerCount(), 0);
}

}  // namespace
