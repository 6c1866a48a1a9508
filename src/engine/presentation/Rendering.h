// Draw-order and material state of world objects, observable only: sorting groups, renderers with a sorting
// order and a material name, and material property blocks (the hit flash sets "_Black").
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/kernel/Component.h"
#include "engine/values/Color.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  void setColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
  // Transparent black when unset.
  Color getColor(std::string_view name) const;
  bool hasColor(std::string_view name) const { return colors_.count(std::string(name)) > 0; }
  void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float getFloat(std::string_view name) const;
  void clear() {
    colors_.clear();
    floats_.clear();
  }
  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
};

// Draw order of a whole object tree (a character with its parts).
class SortingGroup : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingLayerID = 0;
  int sortingOrder = 0;
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingLayerID = 0;
  int sortingOrder = 0;
  std::string material;  // material name; "" for the default
  Color color;

  void setPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    ++blockSets_;
  }
  void getPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  int propertyBlockSets() const { return blockSets_; }

  // The order that decides which of two overlapping world objects is on top: a sorting group on the object or
  // above it wins over the renderer's own.
  static int effectiveOrder(const GameObject& obj);

 private:
  MaterialPropertyBlock block_;
  int blockSets_ = 0;
};

// A world sprite: the renderer's colour and order, and the sprite's name.
class SpriteRenderer : public Renderer {
 public:
  std::string sprite;
};

}  // namespace engine
