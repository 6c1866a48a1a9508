/*
 * Lets a repeating timer call the act by its registered name.
 */
#include "core/widgets/SkeletonUICtr.h"

const engine::MethodTable* SkeletonUICtr::methodTable() const {
  static const auto table = engine::MethodTable::of<SkeletonUICtr>({{"SetAnim", &SkeletonUICtr::SetAnim}});
  return &table;
}

void SkeletonUICtr::onStarted() { invokeRepeating("SetAnim", FirstActSeconds, ActPeriodSeconds); }

void SkeletonUICtr::SetAnim() {
  auto* skeleton = skeletonGraphic.get();
  if (!skeleton) return;
  skeleton->setAnimation(0, animAnim, false);
  // Queued on the same track, so the idle loop follows the act.
  skeleton->addAnimation(0, animStand, true, 0);
}
