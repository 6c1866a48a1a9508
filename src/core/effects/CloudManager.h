// The game scene's drifting clouds: each child drifts to its left at `speed` and wraps round past the edge.
#pragma once

#include "engine/kernel/Component.h"

class CloudManager : public engine::Component {
 public:
  float speed = 1;  // world units per second
  // A cloud that has drifted below this x re-enters at its opposite.
  static constexpr float Edge = 45;

 protected:
  void onUpdate() override;
};
