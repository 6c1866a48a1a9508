// The small interface animations: popup, tilt picture, interface skeleton.
#include <algorithm>

#include "engine/presentation/Device.h"
#include "engine/kernel/GameObject.h"
#include "core/widgets/GravityAnimation.h"
#include "core/windows/PopWindowCtr.h"
#include "core/widgets/SkeletonUICtr.h"
#include "core/audio/SoundManager.h"
#include "core/util/Utils.h"

void PopWindowCtr::onStarted() {
  if (auto* back = imgBack.get())
    back->onClick.addListener([h = engine::Handle<PopWindowCtr>(this)] {
      if (auto* sound = SoundManager::Instance) sound->PlaySound(SoundName::ClickBack);
      // The listener holds a handle instead of a plain pointer, so a click after the window is
      // gone closes nothing.
      if (auto* self = h.get()) self->Close();
    });
}

void PopWindowCtr::Show(float fadeValue) {
  gameObject()->setActive(true);
  if (auto* back = imgBack.get())
    if (auto* image = back->getComponent<engine::Image>()) {
      // Starts the background fully transparent, so the fade-in does not begin from the colour
      // left by an earlier showing.
      image->color = engine::Color::clear();
      Utils::FadeIn(*image, fadeValue);
    }
  if (auto* view = viewInfo.get()) Utils::PopShowWindow(view->transform());
}

void PopWindowCtr::Close() {
  auto* back = imgBack.get();
  if (back) {
    // Blocks further clicks on the background while the window is hiding; done lifts the block for
    // the next showing.
    back->interactable = false;
    if (auto* image = back->getComponent<engine::Image>()) Utils::FadeOut(*image, 0);
  }
  // May run after the hide animation, when the window or the button no longer exists, so each is
  // held by handle and tested separately.
  auto done = [h = engine::Handle<PopWindowCtr>(this), b = engine::Handle<engine::Button>(back)] {
    if (auto* button = b.get()) button->interactable = true;
    if (auto* self = h.get()) self->gameObject()->setActive(false);
  };
  // Without a view there is no animation to wait for, and the window is switched off at once.
  if (auto* view = viewInfo.get())
    Utils::PopHideWindow(view->transform(), done);
  else
    done();
}

// With both bounds at 0, their default, the result is 0 whatever the value.
float GravityAnimation::Tool(float value, float max, float min) {
  if (value >= max) return max;
  if (value <= min) return min;
  return value;
}

void GravityAnimation::onStarted() { engine::Device::setGyroEnabled(true); }

float GravityAnimation::Axis(float p, float now, float last, float max, float min, bool reverse, float& mean) const {
  if (std::abs(last - now) < range) return p;
  mean = (max - min) / section;
  // At a factor of 200, a tilt going from 0.10 to 0.15 gives d = 10: the picture moves by -10, or
  // by +10 when reversed.
  const float d = (now - last) * mean;
  return Tool(reverse ? p + d : p - d, max, min);
}

void GravityAnimation::onUpdate() {
  const auto attitude = engine::Device::gyroAttitude();
  const float x = std::clamp(attitude.x, -1.0f, 1.0f);
  const float y = std::clamp(attitude.y, -1.0f, 1.0f);
  const auto p = transform().localPosition();
  const float nx = Axis(p.x, x, lastAttitude.x, maxX, minX, isReverseX, meanX);
  const float ny = Axis(p.y, y, lastAttitude.y, maxY, minY, isReverseY, meanY);
  transform().setLocalPosition({nx, ny, p.z});
  // Stored after clamping, so the next difference compares two values of the same range.
  lastAttitude = {x, y, 0};
}

const engine::MethodTable* SkeletonUICtr::methodTable() const {
  // A function-local static: built on the first call and shared by all instances.
  static const auto table = engine::MethodTable::of<SkeletonUICtr>({{"SetAnim", &SkeletonUICtr::SetAnim}});
  return &table;
}

void SkeletonUICtr::onStarted() { invokeRepeating("SetAnim", FirstActSeconds, ActPeriodSeconds); }

void SkeletonUICtr::SetAnim() {
  auto* skeleton = skeletonGraphic.get();
  if (!skeleton) return;
  // Not looped, so the act ends and the queued idle animation can take over.
  skeleton->setAnimation(0, animAnim, false);
  skeleton->addAnimation(0, animStand, true, 0);
}
