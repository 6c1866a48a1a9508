// The parts of the academy beside the rooms, built from the layout once the rooms and the build manager stand: the
// recruitment office, the timed facilities (tavern, magic tree, fountain, mystery carriage), the teachers with
// their manager, the administrators, the region locks and the road block. The staff tasks and trees are loaded
// here too.
#pragma once

#include <vector>

#include "academy/build/BuildLockCtr.h"

class AcademyLayout;
namespace engine {
class GameObject;
}

namespace CampusScene {
// Builds under `academy` from the layout's nodes of the same names.
void Build(AcademyLayout& layout, engine::GameObject& academy);

// The lock of each "Academy/RegionLocks/Lock_<n>" node, in that order: which built groups open or show it.
struct RegionLockSpec {
  LockBuild lockBuilds;
  bool isSetCamBound = false;
};
const std::vector<RegionLockSpec>& RegionLocks();
}  // namespace CampusScene
