// The shipped content (assets/) as the resource root while it lives, and the chapters it ships.
#pragma once

#include <vector>

#include "data/tables/DataScenes.h"
#include "tests/support/ResourceRoot.h"

class ShippedAssets : public ResourceRoot {
 public:
  ShippedAssets() : ResourceRoot(ACADEMY_SOURCE_ASSETS) {}
};

// The chapters of the shipped scene table, in table order.
inline std::vector<int> ShippedChapters() {
  ShippedAssets assets;
  std::vector<int> out;
  DataScenes scenes;
  for (const auto& s : scenes.GetAllScenes()) out.push_back(s.Group);
  return out;
}
