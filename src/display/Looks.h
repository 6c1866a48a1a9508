// How things without art look on the screen: a flat shape, a colour and a label, chosen by sprite name (exact,
// then by prefix, then by the sprite's family in the sprite catalogue), by UI node name, by world object name or
// by skeleton name. Anything without an authored look gets a colour of its own, derived from its name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/Color.h"
#include "engine/values/Vector.h"

namespace display {

enum class Shape { Rect, RoundRect, Ellipse, Diamond, Figure, None };

struct Look {
  Shape shape = Shape::Rect;
  engine::Color color;
  std::optional<engine::Color> outline;
  // Shown inside the shape; "" shows nothing, "*" the name the look was found by.
  std::string label;
  // World size in units (world looks found by object or skeleton name); zero keeps the thing's own size.
  engine::Vec2 size{};
  // UI nodes: a shape drawn behind the node's own graphics (a frame for a panel without an image).
  bool backdrop = false;
};

class Looks {
 public:
  // `catalogue`: the sprite catalogue's text (family -> [{name, ...}]); `looks`: the look table's text. A text
  // that does not parse, or a look with a bad colour or shape, is an error naming `file` and the entry.
  void loadCatalogue(std::string_view text, std::string_view file);
  void loadLooks(std::string_view text, std::string_view file);
  // Both from the resource root ("catalog/sprites.json", "catalog/looks.json"); a missing file leaves its part
  // empty.
  static Looks fromResources();

  const Look* sprite(std::string_view name) const;
  const Look* node(std::string_view name) const;
  const Look* object(std::string_view name) const;
  const Look* skeleton(std::string_view name) const;
  // The family a sprite belongs to in the catalogue, or "".
  std::string_view family(std::string_view sprite) const;
  // A look for something nobody described: the same name always gets the same colour.
  static Look fallback(std::string_view name, Shape shape = Shape::RoundRect);

  static engine::Color parseColor(std::string_view text);  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"

 private:
  struct Table {
    std::map<std::string, Look, std::less<>> exact;
    std::vector<std::pair<std::string, Look>> prefixes;  // longest first
    const Look* find(std::string_view name) const;
  };
  Table sprites_, nodes_, objects_, skeletons_;
  std::map<std::string, Look, std::less<>> families_;
  std::map<std::string, std::string, std::less<>> familyOf_;
};

}  // namespace display
