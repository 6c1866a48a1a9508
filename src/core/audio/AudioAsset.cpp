/*
 * Turns the JSON catalogue into a list of clips and finds them by exact name with a linear search.
 * Load either returns a complete catalogue or throws, so no half-read one reaches the caller.
 */
#include "core/audio/AudioAsset.h"

#include <stdexcept>
#include <string>

#include "engine/store/Resources.h"
#include "engine/values/Json.h"

namespace {
struct ClipEntry {
  std::string name;
  double length = 0;
  JSON_FIELDS(name, length)
};
struct ClipCatalogue {
  std::vector<ClipEntry> AudioClips;
  JSON_FIELDS(AudioClips)
};
}  // namespace

engine::AudioClipPtr AudioAsset::GetAudioClip(std::string_view name) const {
  for (auto& c : AudioClips)
    if (c && c->name == name) return c;
  return nullptr;
}

AudioAsset AudioAsset::Load(std::string_view path) {
  auto text = engine::Resources::loadText(path);
  if (!text) throw std::runtime_error(std::string(path) + " not found");
  auto catalogue = engine::json::parse<ClipCatalogue>(*text, path);
  AudioAsset asset;
  for (std::size_t i = 0; i < catalogue.AudioClips.size(); ++i) {
    auto& e = catalogue.AudioClips[i];
    // Written as a negation so that NaN is refused along with negative lengths; 0 passes. The
    // index in the message counts from 0, so [2] is the third entry.
    if (!(e.length >= 0))
      throw std::runtime_error(std::string(path) + ".AudioClips[" + std::to_string(i) + "]: negative length");
    asset.AudioClips.push_back(engine::makeClip(e.name, e.length));
  }
  return asset;
}
