// A marker component set on flying-icon objects in the scenes; it has no state and no behaviour.
#pragma once

#include "engine/kernel/Component.h"

class IconFlying : public engine::Component {};
