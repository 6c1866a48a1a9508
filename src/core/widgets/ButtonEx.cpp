/*
 * Turns pointer events and a check in each update into press scaling, click sounds and
 * hold-to-repeat clicks. A press starts the clock that the update reads; once the hold is long
 * enough, the update invokes onClick itself and marks the press as long. The click event at the
 * end of that press sees the mark and is swallowed, so the hold does not count once more. Leaving
 * or disabling the button drops the press state.
 */
#include "core/widgets/ButtonEx.h"

#include "core/windows/UIManager.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/TweenKinds.h"

namespace {
constexpr double kPressScaleSeconds = 0.12;
constexpr float kPressedScale = 0.9f;
// The UI manager's grey material, for buttons made outside the game scene.
constexpr const char* kDefaultGray = "matGray";
}  // namespace

void ButtonEx::SetSpriteUnGray(bool unGray) {
  auto* image = getComponent<engine::Image>();
  if (!image) return;
  if (unGray) {
    image->material.clear();
  } else {
    image->material = UIManager::Instance ? UIManager::Instance->matGray : std::string(kDefaultGray);
  }
}

void ButtonEx::ScaleTo(float scale) { engine::tweenScale(transform(), scale, kPressScaleSeconds); }

void ButtonEx::RaiseSound(SoundName name) {
  if (!ButtonClickSound.empty()) ButtonClickSound.raise(name);
}

void ButtonEx::pointerDown(const engine::PointerEvent&) {
  LongClick = false;
  ClickDown = true;
  DeltaTime = 0;
  if (!isInteractable()) return;
  if (useScaleAction) ScaleTo(kPressedScale);
  PointDownTime = engine::Time::time();
}

void ButtonEx::pointerUp(const engine::PointerEvent&) {
  // LongClick stays set here, because pointerClick still has to read it to tell a long press from
  // a plain click.
  ClickDown = false;
  if (isInteractable() && useScaleAction) ScaleTo(1);
}

void ButtonEx::pointerExit(const engine::PointerEvent& e) {
  LongClick = false;
  ClickDown = false;
  DeltaTime = 0;
  Button::pointerExit(e);
  if (isInteractable() && useScaleAction) ScaleTo(1);
}

void ButtonEx::pointerClick(const engine::PointerEvent& e) {
  if (LongClick) {  // the repeats were the clicks of this press
    DeltaTime = 0;
    LongClick = false;
    return;
  }
  RaiseSound(isInteractable() ? soundName : SoundName::clickError);
  Button::pointerClick(e);
}

void ButtonEx::onUpdate() {
  if (!ClickDown || !isInteractable()) return;
  _val = engine::Time::time() - PointDownTime;
  if (_val < HoldThreshold || !EnableLongClick) return;
  // Time adds up only after HoldThreshold has passed, so with the default values the first repeat
  // comes about 0.1 + 0.125 = 0.225 s after the press.
  DeltaTime += engine::Time::deltaTime();
  if (DeltaTime < LongClickDaily) return;
  DeltaTime = 0;
  LongClick = true;
  RaiseSound(soundName);
  onClick.invoke();
}

void ButtonEx::onDisabled() {
  DeltaTime = 0;
  PointDownTime = 0;
  LongClick = false;
  ClickDown = false;
}

void ButtonEx::onDestroyed() { onClick.removeAllListeners(); }
