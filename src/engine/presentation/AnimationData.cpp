/*
 * Checks skeleton data and keeps it in one map shared by the whole program. Changes follow a fixed
 * order: parse and check, announce the new generation, then touch the map. Data that fails a check
 * thus leaves both the library and its generation as they were.
 */
#include "engine/presentation/AnimationData.h"

#include <algorithm>

#include "engine/kernel/Log.h"
#include "engine/store/Resources.h"

namespace engine {
namespace {

// The transparent comparator lets find() search by string_view without building a string.
std::map<std::string, SkeletonData, std::less<>>& library() {
  static std::map<std::string, SkeletonData, std::less<>> skeletons;
  return skeletons;
}

void check(SkeletonData& data, const std::string& where) {
  for (auto& [name, clip] : data.animations) {
    std::string at = where + ".animations." + name;
    if (clip.length < 0) throw json::Error(at + ": length must not be negative");
    for (const auto& e : clip.events) {
      // Both ends are allowed: in a clip of 0.6 an event at 0.6 passes and one at 0.7 throws.
      if (e.time < 0 || e.time > clip.length)
        throw json::Error(at + ": event \"" + e.name + "\" lies outside the animation");
    }
    // Stable, so events sharing a time keep their order from the data.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
  }
}

}  // namespace

const AnimationClipData* SkeletonData::find(std::string_view animation) const {
  // Looked up every frame an animation plays: a tree search, not a walk over every clip.
  auto it = animations.find(std::string(animation));
  return it == animations.end() ? nullptr : &it->second;
}

bool SkeletonData::hasSkin(std::string_view skin) const {
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

void AnimationLibrary::nextGeneration() {
  // The hook must run before the map changes, as its listeners may still read the old clips.
  if (changing) changing();
  ++generation_;
}

void AnimationLibrary::loadText(std::string_view text, std::string_view source) {
  auto file = json::parse<AnimationDataFile>(text, source);
  for (auto& [name, data] : file.skeletons) check(data, std::string(source) + ".skeletons." + name);
  // One step covers the whole file. Skeletons of the same name are then replaced, and others
  // already loaded stay.
  nextGeneration();
  for (auto& [name, data] : file.skeletons) library()[name] = std::move(data);
}

bool AnimationLibrary::loadDefault() {
  auto text = Resources::loadText(kResourcePath);
  if (!text) {
    Log::error("animation data \"" + std::string(kResourcePath) + "\" not found");
    return false;
  }
  try {
    loadText(*text, kResourcePath);
  } catch (const json::Error& e) {
    Log::error(e.what());
    return false;
  }
  return true;
}

void AnimationLibrary::add(std::string name, SkeletonData data) {
  check(data, name);
  nextGeneration();
  library()[std::move(name)] = std::move(data);
}

void AnimationLibrary::clear() {
  nextGeneration();
  library().clear();
}

// The pointer survives additions under other names, as map nodes do not move; loading the same
// name overwrites what it points to, and clear() leaves it dangling.
const SkeletonData* AnimationLibrary::find(std::string_view skeleton) {
  auto& lib = library();
  auto it = lib.find(skeleton);
  return it == lib.end() ? nullptr : &it->second;
}

}  // namespace engine
