// The sprite catalogue: twelve ordered families of named sprites. Lookups by name take the first sprite bearing
// the name exactly; lookups by index take the element at that index. Both give none on a miss.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/texts/SpriteType.h"
#include "engine/values/Json.h"

// A sprite is its name (what an image shows) and its native size in pixels.
struct Sprite {
  std::string name;
  float width = 100;
  float height = 100;
  JSON_FIELDS(name, width, height)
};

class SpriteAsset {
 public:
  static constexpr const char* DefaultPath = "catalog/sprites";

  std::vector<Sprite> FacilitySprite;
  std::vector<Sprite> BuildSkillSprite;
  std::vector<Sprite> BuildIconSprite;  // indexed by BuildType
  std::vector<Sprite> AdvancedItemSprite;
  std::vector<Sprite> SoliderSprite;
  std::vector<Sprite> SoliderHeadSprite;
  std::vector<Sprite> SoliderTypeSprite;
  std::vector<Sprite> TeacherSprite;
  std::vector<Sprite> TeacherTypeSprite;  // indexed by teacher type
  std::vector<Sprite> RunesSprites;
  std::vector<Sprite> AdventureMonsters;
  std::vector<Sprite> PlayerCurrencySprites;  // reached only by index, in the callers' currency numbering
  std::vector<Sprite> SceneSprites;           // set by name on scene objects (the lesson bars' two looks)
  JSON_FIELDS(FacilitySprite, BuildSkillSprite, BuildIconSprite, AdvancedItemSprite, SoliderSprite, SoliderHeadSprite,
              SoliderTypeSprite, TeacherSprite, TeacherTypeSprite, RunesSprites, AdventureMonsters,
              PlayerCurrencySprites, SceneSprites)

  // The family array of a type; null outside 0..10.
  const std::vector<Sprite>* Family(SpriteType type) const;
  static const Sprite* ByName(const std::vector<Sprite>& family, std::string_view name);
  static const Sprite* ByIndex(const std::vector<Sprite>& family, int index);

  const Sprite* GetFacilitySprite(std::string_view name) const { return ByName(FacilitySprite, name); }
  const Sprite* GetFacilitySprite(int index) const { return ByIndex(FacilitySprite, index); }
  const Sprite* GetBuildSkillSprite(std::string_view name) const { return ByName(BuildSkillSprite, name); }
  const Sprite* GetBuildSkillSprite(int index) const { return ByIndex(BuildSkillSprite, index); }
  const Sprite* GetBuildIconSprite(std::string_view name) const { return ByName(BuildIconSprite, name); }
  const Sprite* GetBuildIconSprite(int index) const { return ByIndex(BuildIconSprite, index); }
  const Sprite* GetAdvancedItemSprite(std::string_view name) const { return ByName(AdvancedItemSprite, name); }
  const Sprite* GetAdvancedItemSprite(int index) const { return ByIndex(AdvancedItemSprite, index); }
  const Sprite* GetSoliderSprite(std::string_view name) const { return ByName(SoliderSprite, name); }
  const Sprite* GetSoliderSprite(int index) const { return ByIndex(SoliderSprite, index); }
  const Sprite* GetSoliderHeadSprite(std::string_view name) const { return ByName(SoliderHeadSprite, name); }
  const Sprite* GetSoliderHeadSprite(int index) const { return ByIndex(SoliderHeadSprite, index); }
  const Sprite* GetSoliderTypeSprite(std::string_view name) const { return ByName(SoliderTypeSprite, name); }
  const Sprite* GetSoliderTypeSprite(int index) const { return ByIndex(SoliderTypeSprite, index); }
  const Sprite* GetTeacherSprite(std::string_view name) const { return ByName(TeacherSprite, name); }
  const Sprite* GetTeacherSprite(int index) const { return ByIndex(TeacherSprite, index); }
  const Sprite* GetTeacherTypeSprite(std::string_view name) const { return ByName(TeacherTypeSprite, name); }
  const Sprite* GetTeacherTypeSprite(int index) const { return ByIndex(TeacherTypeSprite, index); }
  const Sprite* GetRunesSprites(std::string_view name) const { return ByName(RunesSprites, name); }
  const Sprite* GetRunesSprites(int index) const { return ByIndex(RunesSprites, index); }
  const Sprite* GetAdventureMonsters(std::string_view name) const { return ByName(AdventureMonsters, name); }
  const Sprite* GetAdventureMonsters(int index) const { return ByIndex(AdventureMonsters, index); }

  // The catalogue at a resource path: one JSON object with an array per family. Throws naming the path when it is
  // absent or does not read.
  static SpriteAsset Load(std::string_view path = DefaultPath);
  // Tells the UI every sprite's native size, so images can size themselves to it.
  void RegisterSizes() const;
};
