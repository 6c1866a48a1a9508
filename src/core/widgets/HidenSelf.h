// Hides its object as soon as the scene starts (objects authored visible for editing).
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"

class HidenSelf : public engine::Component {
 protected:
  void onStarted() override { gameObject()->setActive(false); }
};
