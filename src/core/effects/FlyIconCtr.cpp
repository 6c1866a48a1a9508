/*
 * Fills a copied label, shows the one icon that matches the type and removes the label after
 * AnimSeconds.
 */
#include "core/effects/FlyIconCtr.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"

void FlyIconCtr::SetData(IconType type, const std::string& amount) {
  gameObject()->setActive(true);
  if (auto* t = tValue.get()) t->text = "+" + amount;
  // A type without an icon at its index hides them all and leaves just the text.
  for (int i = 0; i < int(imgIcon.size()); ++i)
    if (auto* icon = imgIcon[i].get()) icon->setActive(i == int(type));
  invoke("FinishAnim", AnimSeconds);
}

void FlyIconCtr::FinishAnim() { engine::destroy(gameObject()); }

// Redirects the handles from the template's children to the copy's.
void FlyIconCtr::onCloned(const engine::CloneMap& map) {
  for (auto& icon : imgIcon) icon = engine::Handle<engine::GameObject>(map.remap(icon.get()));
  tValue = engine::Handle<engine::Text>(map.remap(tValue.get()));
}

// invoke finds the method by this text, so it must match the name used in SetData.
const engine::MethodTable* FlyIconCtr::methodTable() const {
  static const auto table = engine::MethodTable::of<FlyIconCtr>({{"FinishAnim", &FlyIconCtr::FinishAnim}});
  return &table;
}
