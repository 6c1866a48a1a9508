// Extensions over collections: the in-place shuffle the mystery carriage deals its rewards with.
#pragma once

#include <vector>

#include "engine/values/Random.h"

namespace ExtensionsFunc {

// Fisher-Yates from the last index down on the shared gameplay stream (one draw per element); returns the list.
template <class T>
std::vector<T>& ShuffleEx(std::vector<T>& items) {
  engine::Random::shared().shuffle(items);
  return items;
}

}  // namespace ExtensionsFunc
