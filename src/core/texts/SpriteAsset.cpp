/*
 * Loads the sprite catalogue from JSON, finds sprites in its families and registers their sizes
 * with the UI. Family turns a type into one of the arrays, and ByName or ByIndex then searches
 * that array. The results are pointers into the catalogue's own vectors, so they hold only while
 * the catalogue lives and its arrays are not resized.
 */
#include "core/texts/SpriteAsset.h"

#include <stdexcept>

#include "engine/store/Resources.h"
#include "engine/ui/Ui.h"

std::string_view EnumName(SpriteType v) {
  switch (v) {
    case SpriteType::FacilitySprite:
      return "FacilitySprite";
    case SpriteType::BuildSkillSprite:
      return "BuildSkillSprite";
    case SpriteType::BuildIconSprite:
      return "BuildIconSprite";
    case SpriteType::AdvancedItemSprite:
      return "AdvancedItemSprite";
    case SpriteType::SoliderSprite:
      return "SoliderSprite";
    case SpriteType::SoliderHeadSprite:
      return "SoliderHeadSprite";
    case SpriteType::SoliderTypeSprite:
      return "SoliderTypeSprite";
    case SpriteType::TeacherSprite:
      return "TeacherSprite";
    case SpriteType::TeacherTypeSprite:
      return "TeacherTypeSprite";
    case SpriteType::RunesSprite:
      return "RunesSprite";
    case SpriteType::AdventureMonsters:
      return "AdventureMonsters";
  }
  // Reached only by an integer cast to the enumeration that matches no enumerator; the result is
  // an empty view.
  return {};
}

// A new SpriteType needs a case here as well as a higher SpriteTypeCount, because RegisterSizes
// walks the values by number.
const std::vector<Sprite>* SpriteAsset::Family(SpriteType type) const {
  switch (type) {
    case SpriteType::FacilitySprite:
      return &FacilitySprite;
    case SpriteType::BuildSkillSprite:
      return &BuildSkillSprite;
    case SpriteType::BuildIconSprite:
      return &BuildIconSprite;
    case SpriteType::AdvancedItemSprite:
      return &AdvancedItemSprite;
    case SpriteType::SoliderSprite:
      return &SoliderSprite;
    case SpriteType::SoliderHeadSprite:
      return &SoliderHeadSprite;
    case SpriteType::SoliderTypeSprite:
      return &SoliderTypeSprite;
    case SpriteType::TeacherSprite:
      return &TeacherSprite;
    case SpriteType::TeacherTypeSprite:
      return &TeacherTypeSprite;
    case SpriteType::RunesSprite:
      return &RunesSprites;
    case SpriteType::AdventureMonsters:
      return &AdventureMonsters;
  }
  return nullptr;
}

// A linear scan in array order, so the cost grows with the family and the first of two equal names
// wins.
const Sprite* SpriteAsset::ByName(const std::vector<Sprite>& family, std::string_view name) {
  for (auto& s : family)
    if (s.name == name) return &s;
  return nullptr;
}

// Callers pass valid indices; one outside the family reads as none rather than past the array.
const Sprite* SpriteAsset::ByIndex(const std::vector<Sprite>& family, int index) {
  // The sign is tested before the index is used: a family of three accepts 0 to 2, while -1 and 3
  // give null.
  return index >= 0 && index < int(family.size()) ? &family[index] : nullptr;
}

SpriteAsset SpriteAsset::Load(std::string_view path) {
  auto text = engine::Resources::loadText(path);
  if (!text) throw std::runtime_error(std::string(path) + " not found");
  return engine::json::parse<SpriteAsset>(*text, path);
}

void SpriteAsset::RegisterSizes() const {
  // Family's result is dereferenced untested, which holds because 0 to 10 each have a case there.
  for (int t = 0; t < SpriteTypeCount; ++t)
    for (auto& s : *Family(SpriteType(t))) engine::SpriteCatalogue::add(s.name, {s.width, s.height});
  // These last two arrays have no SpriteType, so the loop above does not reach them.
  for (auto& s : PlayerCurrencySprites) engine::SpriteCatalogue::add(s.name, {s.width, s.height});
  for (auto& s : SceneSprites) engine::SpriteCatalogue::add(s.name, {s.width, s.height});
}
