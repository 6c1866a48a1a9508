// The animation data file: per skeleton, each animation's length and its named events, and the skins.
// Read from "layout/anim" under the assets folder; the skeletal stand-in plays from it.
//
//   { "skeletons": { "soldier": { "skins": ["lv_0", "lv_1"],
//                                 "animations": { "atk": { "length": 0.6, "events": [ {"name": "gongji", "time": 0.3} ]
//                                 },
//                                                 "idle": { "length": 1.0 } } } } }
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/Json.h"

namespace engine {

struct AnimationEventData {
  std::string name;
  double time = 0;
  int intValue = 0;
  double floatValue = 0;
  std::string stringValue;
  JSON_FIELDS(name, time, intValue, floatValue, stringValue)
};

struct AnimationClipData {
  double length = 0;
  std::vector<AnimationEventData> events;  // kept sorted by time
  JSON_FIELDS(length, events)
};

struct SkeletonData {
  std::vector<std::string> skins;
  std::map<std::string, AnimationClipData> animations;
  JSON_FIELDS(skins, animations)

  const AnimationClipData* find(std::string_view animation) const;
  bool hasSkin(std::string_view skin) const;
};

struct AnimationDataFile {
  std::map<std::string, SkeletonData> skeletons;
  JSON_FIELDS(skeletons)
};

// The loaded skeletons, shared by every skeleton component. Empty until loaded.
class AnimationLibrary {
 public:
  static constexpr std::string_view kResourcePath = "layout/anim";

  // Parses a file's text; throws json::Error naming `source` on bad data (negative length, event outside the clip).
  static void loadText(std::string_view text, std::string_view source);
  // Loads kResourcePath through Resources; false (and an error logged) when it is absent or bad.
  static bool loadDefault();
  static void add(std::string name, SkeletonData data);
  static void clear();
  static const SkeletonData* find(std::string_view skeleton);
  // Moves on every load, add and clear: a clip pointer taken from the library is good while it stays the same.
  static std::uint64_t generation() { return generation_; }
  // Called before each load, add and clear, while the clips of the present generation are still in place.
  static inline void (*changing)() = nullptr;

 private:
  static void nextGeneration();  // before the library changes
  static inline std::uint64_t generation_ = 0;
};

}  // namespace engine
