// The built and unbuilt looks of a facility that is no room (tavern, magic tree, fountain): its build flag stands
// while the building is not built, following gold and honor as a room's flag does, and its built look once it is.
#pragma once

#include "academy/build/BuildLockCtr.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"

class FacilityBuildLook : public engine::Component {
 public:
  int buildId = 0;
  engine::Handle<engine::GameObject> viewLock;    // holds the flag
  engine::Handle<engine::GameObject> viewUnlock;  // the facility's own views
  engine::Handle<BuildLockCtr> buildLockCtr;

  void Refresh();

 protected:
  void onStarted() override;
  void onDestroyed() override;
};
