/*
 * Runs a small popup: a backdrop tap leads to Close, Show switches the object on and animates it,
 * and Close switches it off once the panel has shrunk.
 */
#include "core/windows/PopWindowCtr.h"

#include "core/audio/SoundManager.h"
#include "core/util/Utils.h"
#include "engine/kernel/GameObject.h"

void PopWindowCtr::onStarted() {
  if (auto* back = imgBack.get())
    back->onClick.addListener([h = engine::Handle<PopWindowCtr>(this)] {
      if (auto* sound = SoundManager::Instance) sound->PlaySound(SoundName::ClickBack);
      if (auto* self = h.get()) self->Close();
    });
}

void PopWindowCtr::Show(float fadeValue) {
  gameObject()->setActive(true);
  if (auto* back = imgBack.get())
    if (auto* image = back->getComponent<engine::Image>()) {
      // Starting from clear makes a reopened popup fade in again from nothing.
      image->color = engine::Color::clear();
      Utils::FadeIn(*image, fadeValue);
    }
  if (auto* view = viewInfo.get()) Utils::PopShowWindow(view->transform());
}

void PopWindowCtr::Close() {
  auto* back = imgBack.get();
  if (back) {
    // Keeps a second tap from starting another close; the callback below turns taps back on.
    back->interactable = false;
    if (auto* image = back->getComponent<engine::Image>()) Utils::FadeOut(*image, 0);
  }
  auto done = [h = engine::Handle<PopWindowCtr>(this), b = engine::Handle<engine::Button>(back)] {
    if (auto* button = b.get()) button->interactable = true;
    if (auto* self = h.get()) self->gameObject()->setActive(false);
  };
  // With no panel to wait for, the popup is switched off at once.
  if (auto* view = viewInfo.get())
    Utils::PopHideWindow(view->transform(), done);
  else
    done();
}
