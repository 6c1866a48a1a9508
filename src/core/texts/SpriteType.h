// The sprite families asked of the resources manager; each value selects the catalogue array of the same name.
#pragma once

#include <string_view>

enum class SpriteType {
  FacilitySprite = 0,
  BuildSkillSprite = 1,
  BuildIconSprite = 2,
  AdvancedItemSprite = 3,
  SoliderSprite = 4,
  SoliderHeadSprite = 5,
  SoliderTypeSprite = 6,
  TeacherSprite = 7,
  TeacherTypeSprite = 8,
  RunesSprite = 9,  // the array RunesSprites
  AdventureMonsters = 10,
};
inline constexpr int SpriteTypeCount = 11;

std::string_view EnumName(SpriteType v);
