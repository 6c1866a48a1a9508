// One adventure open on the chapter map, as the chapter save record stores it; made by DataAdventure.
#pragma once

#include <string>

#include "engine/values/Json.h"

struct AdventureAttr {
  std::string UUID;  // 32 lowercase hexadecimal digits
  int AdventureGroup = 0;
  int AdventureType = 0;  // AdventureType::Weak or Strong
  int AdvMonsterGroup = 0;
  double MonsterPower = 0;
  int RewardType = 0;
  double RewardNum = 0;
  int pointIndex = 0;  // map point, counted from 1
  JSON_FIELDS(UUID, AdventureGroup, AdventureType, AdvMonsterGroup, MonsterPower, RewardType, RewardNum, pointIndex)
};
