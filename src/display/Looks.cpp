/*
 * Turns the JSON look table and sprite catalogue into lookup tables, then answers name queries
 * from them. Loading parses each entry into a Look and files it as an exact name, a prefix or a
 * family look, and bad input surfaces as a runtime_error naming the file and entry. Sprite queries
 * join the two sources at lookup time, so the catalogue and the look table may be loaded in either
 * order. A query that finds nothing returns null, and fallback() can then derive a look from the
 * name alone.
 */
#include "display/Looks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/store/Resources.h"

namespace display {
namespace {

std::runtime_error Bad(std::string_view file, const std::string& where, const std::string& why) {
  return std::runtime_error(std::string(file) + ": " + where + ": " + why);
}

nlohmann::json Parse(std::string_view text, std::string_view file) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw Bad(file, "text", e.what());
  }
}

Shape ParseShape(const std::string& s, std::string_view file, const std::string& where) {
  static const std::map<std::string, Shape, std::less<>> shapes = {
      {"rect", Shape::Rect},       {"roundrect", Shape::RoundRect}, {"ellipse", Shape::Ellipse},
      {"diamond", Shape::Diamond}, {"figure", Shape::Figure},       {"none", Shape::None}};
  auto it = shapes.find(s);
  if (it == shapes.end()) throw Bad(file, where, "unknown shape '" + s + "'");
  return it->second;
}

// Keys that are absent keep the defaults of Look, and unknown keys are ignored.
Look ParseLook(const nlohmann::json& j, std::string_view file, const std::string& where) {
  if (!j.is_object()) throw Bad(file, where, "a look is an object");
  Look look;
  try {
    if (j.contains("shape")) look.shape = ParseShape(j.at("shape").get<std::string>(), file, where);
    if (j.contains("color")) look.color = Looks::parseColor(j.at("color").get<std::string>());
    if (j.contains("outline")) look.outline = Looks::parseColor(j.at("outline").get<std::string>());
    if (j.contains("label")) look.label = j.at("label").get<std::string>();
    if (j.contains("size")) {
      auto& s = j.at("size");
      if (!s.is_array() || s.size() != 2) throw std::invalid_argument("size is [width, height]");
      look.size = {s[0].get<float>(), s[1].get<float>()};
    }
    if (j.contains("backdrop")) look.backdrop = j.at("backdrop").get<bool>();
  } catch (const std::runtime_error&) {
    throw;
  } catch (const std::exception& e) {
    throw Bad(file, where, e.what());
  }
  return look;
}

// Returns -1 for anything but a hex digit, which parseColor turns into an error.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Channels come out in 0..1, with alpha 1 when the text gives none. Errors are invalid_argument
// without a file name; ParseLook adds that.
engine::Color Looks::parseColor(std::string_view t) {
  if (t.empty() || t[0] != '#') throw std::invalid_argument("colour '" + std::string(t) + "' does not start with #");
  t.remove_prefix(1);
  std::vector<int> digits;
  for (char c : t) {
    int d = Hex(c);
    if (d < 0) throw std::invalid_argument("colour '#" + std::string(t) + "' is not hexadecimal");
    digits.push_back(d);
  }
  float v[4] = {1, 1, 1, 1};
  if (digits.size() == 3 || digits.size() == 4) {
    // A short digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as 88 in the long
    // form.
    for (std::size_t i = 0; i < digits.size(); ++i) v[i] = float(digits[i] * 17) / 255.0f;
  } else if (digits.size() == 6 || digits.size() == 8) {
    // Two digits make a byte: D8 is 13 * 16 + 8 = 216, about 0.847.
    for (std::size_t i = 0; i < digits.size() / 2; ++i) v[i] = float(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
  } else {
    throw std::invalid_argument("colour '#" + std::string(t) + "' needs 3, 4, 6 or 8 digits");
  }
  return {v[0], v[1], v[2], v[3]};
}

// An exact name beats any prefix. The first matching prefix is the longest, thanks to the sort in
// loadLooks. The pointer leads into the table, and a later loadLooks may move prefix looks, so
// don't hold it across one.
const Look* Looks::Table::find(std::string_view name) const {
  if (auto it = exact.find(name); it != exact.end()) return &it->second;
  for (auto& [prefix, look] : prefixes)
    if (name.substr(0, prefix.size()) == prefix) return &look;
  return nullptr;
}

void Looks::loadCatalogue(std::string_view text, std::string_view file) {
  auto j = Parse(text, file);
  if (!j.is_object()) throw Bad(file, "top", "the catalogue is an object of sprite families");
  for (auto& [familyName, list] : j.items()) {
    if (!list.is_array()) throw Bad(file, familyName, "a family is a list of sprites");
    // Entries without a string name are skipped silently. A sprite listed in several families
    // keeps the last one visited.
    for (auto& s : list)
      if (s.is_object() && s.contains("name") && s["name"].is_string())
        familyOf_[s["name"].get<std::string>()] = familyName;
  }
}

void Looks::loadLooks(std::string_view text, std::string_view file) {
  auto j = Parse(text, file);
  if (!j.is_object()) throw Bad(file, "top", "the look table is an object");
  auto table = [&](const char* key, Table& into) {
    if (!j.contains(key)) return;
    const auto& section = j[key];
    if (!section.is_object()) throw Bad(file, key, "a section is an object of looks");
    for (auto& [name, look] : section.items()) {
      Look l = ParseLook(look, file, std::string(key) + "." + name);
      // The star is cut off and the rest kept as a prefix; a lone "*" leaves an empty prefix that
      // matches every name and sorts last.
      if (!name.empty() && name.back() == '*')
        into.prefixes.emplace_back(name.substr(0, name.size() - 1), l);
      else
        into.exact[name] = l;
    }
    // With "btn_*" and "btn_big_*" both present, "btn_big_ok" must meet the longer one first.
    std::stable_sort(into.prefixes.begin(), into.prefixes.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  };
  table("sprites", sprites_);
  table("nodes", nodes_);
  table("objects", objects_);
  table("skeletons", skeletons_);
  if (j.contains("families")) {
    if (!j["families"].is_object()) throw Bad(file, "families", "a section is an object of looks");
    // Family names are matched whole, so a trailing star has no special meaning here.
    for (auto& [name, look] : j["families"].items()) families_[name] = ParseLook(look, file, "families." + name);
  }
}

Looks Looks::fromResources() {
  Looks looks;
  if (auto t = engine::Resources::loadText("catalog/sprites")) looks.loadCatalogue(*t, "catalog/sprites.json");
  if (auto t = engine::Resources::loadText("catalog/looks")) looks.loadLooks(*t, "catalog/looks.json");
  return looks;
}

// The sprite's own entries, prefixes included, come before its family's look.
const Look* Looks::sprite(std::string_view name) const {
  if (const Look* l = sprites_.find(name)) return l;
  if (auto it = families_.find(family(name)); it != families_.end()) return &it->second;
  return nullptr;
}
const Look* Looks::node(std::string_view name) const { return nodes_.find(name); }
const Look* Looks::object(std::string_view name) const { return objects_.find(name); }
const Look* Looks::skeleton(std::string_view name) const { return skeletons_.find(name); }

// The view points into familyOf_, so it must not outlive this object or a reload of the catalogue.
std::string_view Looks::family(std::string_view sprite) const {
  auto it = familyOf_.find(sprite);
  return it == familyOf_.end() ? std::string_view() : std::string_view(it->second);
}

Look Looks::fallback(std::string_view name, Shape shape) {
  // FNV-1a of the name picks a hue; saturation and value stay mid-range so that white labels read on it.
  std::uint32_t h = 2166136261u;
  // Unsigned bytes keep the hash the same where plain char is signed; the multiplication wraps at
  // 32 bits by design.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Hue in sixths of the circle, 0 up to but not including 6, so the default case below is sector
  // 5.
  const float hue = float(h % 360) / 60.0f;
  const float s = 0.45f, v = 0.62f;
  // The strongest channel ends at 0.62 and the weakest at m = 0.341. A hue of 1.5 gives x =
  // 0.1395, so the colour is about (0.48, 0.62, 0.34).
  const float c = v * s, x = c * (1 - std::abs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (int(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  Look look;
  look.shape = shape;
  look.color = {r + m, g + m, b + m, 1};
  look.label = "*";
  return look;
}

}  // namespace display
