/*
 * Drives a two-state switch from two sides. A click on its own button flips the state, slides the
 * dot and reports through the shared ActionChange, while the settings signal sets the state
 * without reporting back. The signal is connected on creation and disconnected on destruction,
 * since its handler holds a plain pointer to this object.
 */
#include "core/widgets/SlideButton.h"

#include "core/services/WidgetServices.h"
#include "engine/presentation/TweenKinds.h"

namespace {
constexpr const char* kClickSound = "clickbtn";
}

void SlideButton::onCreated() {
  SettingWindowEvents::FuncOnOff().connect(
      this, [this](SlideButtonType type, bool isOn, bool init) { OnOff(type, isOn, init); });
  SelfBtn = getComponent<engine::Button>();
}

void SlideButton::onStarted() {
  auto* button = SelfBtn.get();
  if (!button) return;
  button->onClick.addListener([this] {
    IsChange = !IsChange;
    SetStates(false);
    WidgetServices::PlaySound(kClickSound);
    if (ActionChange) ActionChange(ButtonType, IsChange);
  });
}

void SlideButton::onDestroyed() { SettingWindowEvents::FuncOnOff().disconnect(this); }

void SlideButton::OnOff(SlideButtonType type, bool isOn, bool init) {
  if (type != ButtonType) return;
  IsChange = isOn;
  SetStates(init);
}

void SlideButton::SetStates(bool init) {
  if (auto* o = OnTxt.get()) o->setActive(IsChange);
  if (auto* o = OffImg.get()) o->setActive(!IsChange);
  if (auto* o = OffTxt.get()) o->setActive(!IsChange);
  auto* dot = FloatDot.get();
  if (!dot) return;
  engine::Transform& t = dot->transform();
  // A slide still running would pull the dot towards the old side, so it is stopped first.
  engine::Tweens::killTarget(&t);
  const float x = IsChange ? OnX : OffX;
  if (init) {
    engine::Vec3 p = t.localPosition();
    p.x = x;
    t.setLocalPosition(p);
  } else {
    engine::tweenLocalMoveX(t, x, SlideSeconds);
  }
}
