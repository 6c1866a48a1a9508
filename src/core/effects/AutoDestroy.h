// Timed self-removal: an object (an effect, mostly) that destroys itself `destroyTime` seconds after it starts.
#pragma once

#include "engine/kernel/Component.h"

class AutoDestroy : public engine::Component {
 public:
  float destroyTime = 2;

 protected:
  void onStarted() override;
};
