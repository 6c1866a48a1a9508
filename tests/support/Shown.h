// Which objects of a list are shown: their own active flags, in list order.
#pragma once

#include <vector>

#include "engine/kernel/GameObject.h"

std::vector<bool> Shown(const std::vector<engine::Handle<engine::GameObject>>& objects);
