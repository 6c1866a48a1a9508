/*
 * Resets the static flag, which would otherwise outlive the scene.
 */
#include "core/effects/OpeningAnimMgr.h"

#include "engine/kernel/GameObject.h"

void OpeningAnimMgr::onStarted() {
  IsRunOpeningAnim = false;
  if (auto* t = timeline.get()) t->gameObject()->setActive(false);
}
