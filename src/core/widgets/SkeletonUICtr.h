// A skeletal character on the interface that plays its act every 300 s (the first time 10 s after it starts) and
// returns to its idle loop.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"

class SkeletonUICtr : public engine::Component {
 public:
  static constexpr double FirstActSeconds = 10;
  static constexpr double ActPeriodSeconds = 300;

  engine::Handle<engine::SkeletonGraphic> skeletonGraphic;
  std::string animStand, animAnim;

  // The act once, then the idle animation looping.
  void SetAnim();

 protected:
  void onStarted() override;
  const engine::MethodTable* methodTable() const override;
};
