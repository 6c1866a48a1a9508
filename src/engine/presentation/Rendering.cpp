/*
 * Gives fallbacks for unset material values and picks the sorting order that counts for an object.
 */
#include "engine/presentation/Rendering.h"

#include "engine/kernel/GameObject.h"

namespace engine {

Color MaterialPropertyBlock::getColor(std::string_view name) const {
  // Reading an unset name adds no entry, so hasColor() and == are unaffected.
  auto it = colors_.find(std::string(name));
  return it == colors_.end() ? Color::clear() : it->second;
}

float MaterialPropertyBlock::getFloat(std::string_view name) const {
  auto it = floats_.find(std::string(name));
  return it == floats_.end() ? 0.f : it->second;
}

int Renderer::effectiveOrder(const GameObject& obj) {
  // A group at 2 beats the object's own renderer at 10.
  if (auto* g = obj.getComponentInParent<SortingGroup>()) return g->sortingOrder;
  if (auto* r = obj.getComponent<Renderer>()) return r->sortingOrder;
  return 0;
}

}  // namespace engine
