/*
 * Collects each object's own flag, so an inactive parent changes nothing.
 */
#include "tests/support/Shown.h"

std::vector<bool> Shown(const std::vector<engine::Handle<engine::GameObject>>& objects) {
  std::vector<bool> out;
  for (const auto& h : objects) out.push_back(h->activeSelf());
  return out;
}
