/*
 * Fills a copied number label and schedules its removal; 1234 shows as "+1,234" in an English
 * culture.
 */
#include "core/effects/EffPaymendControl.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/values/Format.h"

void EffPaymendControl::SetData(double amount) {
  if (auto* t = text.get()) t->text = engine::format("+{0:N0}", amount);
  engine::destroy(gameObject(), LifeSeconds);
}

// Without this the copy would write into the template's text.
void EffPaymendControl::onCloned(const engine::CloneMap& map) {
  text = engine::Handle<engine::Text>(map.remap(text.get()));
}
