// The saved state of one soldier on the map, an entry of the list stored under "SoldierState". Member names are
// the stored JSON names: never rename or retype one.
#pragma once

#include <string>

#include "engine/values/Json.h"

struct SoldierSaveState {
  static constexpr const char* RecordName = "SoldierSaveState";

  std::string px;  // invariant decimal text
  std::string py;
  int flipX = 0;
  int flipY = 0;
  int rank = 0;       // SoldierRank
  int treeState = 0;  // SoldierTreeName
  int treeStep = 0;   // live step of the running tree when saved
  std::string timer = "0";
  int roomFacilityId = -1;
  int buildId = -1;
  int queueIndex = 0;
  int bedFacilityId = -1;
  int dormBuildId = -1;
  bool useBed = false;
  int trainState = -1;  // -1 none, 0 passed, 1 failed

  // Cleared for a new tree; the bed members stay.
  void Reset() {
    treeStep = 0;
    timer = "0";
    trainState = -1;
    roomFacilityId = -1;
    buildId = -1;
    queueIndex = 0;
  }

  JSON_FIELDS(px, py, flipX, flipY, rank, treeState, treeStep, timer, roomFacilityId, buildId, queueIndex,
              bedFacilityId, dormBuildId, useBed, trainState)
};
