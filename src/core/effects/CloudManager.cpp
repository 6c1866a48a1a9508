/*
 * Moves each child every frame, scaled by frame time.
 */
#include "core/effects/CloudManager.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

void CloudManager::onUpdate() {
  auto* self = gameObject();
  const float dt = engine::Time::deltaTime();
  for (int i = 0; i < self->childCount(); ++i) {
    auto& t = self->child(i)->transform();
    t.setPosition(t.position() + t.right() * (-speed * dt));
    auto p = t.position();
    // Only x jumps: a cloud at -45.2 continues from 45, keeping its height and depth.
    if (p.x < -Edge) t.setPosition({Edge, p.y, p.z});
  }
}
