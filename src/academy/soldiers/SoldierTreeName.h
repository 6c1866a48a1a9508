// The soldier's behaviour trees, one per value; a value's name is its tree's name and also names a room's region.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/util/Utils.h"

enum class SoldierTreeName : std::int32_t {
  CheckIn = 0,
  Leave = 1,
  DressingRoom = 2,
  S1Room1 = 3,
  S1Room2 = 4,
  S1Room3 = 5,
  S1Room4 = 6,
  S1Room5 = 7,
  S1Room6 = 8,
  S1Room7 = 9,
  S1Room8 = 10,
  S1Advanced = 11,
  Battlefield = 12,
  Fight = 13,
  Dead = 14,
  Victory = 15,
  GoDorm = 16,
  LeaveDorm = 17,
  DiningRoom = 18,
  SmallDrink = 19,
  S1Advanced2 = 20,
  OfficeRoom = 21,
};
inline constexpr int SoldierTreeNameCount = 22;

std::span<const Utils::EnumName<SoldierTreeName>> EnumNames(SoldierTreeName);
// The tree's name; empty for a value outside the enumeration.
std::string_view EnumName(SoldierTreeName v);
std::optional<SoldierTreeName> SoldierTreeNameFromName(std::string_view name);

// A character's rank: Normal for a fresh recruit, 0..6 once dressed and advanced. It is also the group of the
// soldier type in the soldier table and save.
enum class SoldierRank : std::int32_t {
  Normal = -1,
  Rank0 = 0,
  Rank1 = 1,
  Rank2 = 2,
  Rank3 = 3,
  Rank4 = 4,
  Rank5 = 5,
  Rank6 = 6,
};
