// A panel fitted to the screen's safe area every frame: left, right and top follow the safe area, the bottom edge
// stays at the screen's bottom.
#pragma once

#include "engine/kernel/Component.h"

class SafeSceen : public engine::Component {
 protected:
  void onLateUpdate() override;
};
