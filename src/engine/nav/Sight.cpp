/*
 * Rejects by object state, distance and angle first, so the walk over the walls runs only for
 * targets that pass those.
 */
#include "engine/nav/Sight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/kernel/GameObject.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

bool Sight::canSee(const GameObject* observer, const GameObject* target, float viewDistance, float fovDegrees,
                   unsigned ignoreLayers) {
  if (!observer || !target || !target->activeInHierarchy() || target->isDestroying()) return false;
  Vec2 from = observer->transform().position().xy();
  Vec2 to = target->transform().position().xy();
  Vec2 d = to - from;
  float dist = d.length();
  if (dist > viewDistance) return false;
  // Nearly coinciding positions give no usable direction, so the angle is not tested.
  if (fovDegrees < 360 && dist > 1e-6f) {
    Vec2 up = observer->transform().up().xy().normalized();
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float c = std::clamp(Vec2::dot(up, d / dist), -1.0f, 1.0f);
    float angle = std::acos(c) * 180.0f / std::numbers::pi_v<float>;
    // The field is split evenly: 90 degrees reaches 45 to either side.
    if (angle > fovDegrees / 2) return false;
  }
  return WalkableSpace::current().clearLine(from, to, ignoreLayers);
}

}  // namespace engine
