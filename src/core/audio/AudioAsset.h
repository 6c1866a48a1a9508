// The sound catalogue: the game's clips in order, each a name and a length.
#pragma once

#include <string_view>
#include <vector>

#include "engine/presentation/Audio.h"

class AudioAsset {
 public:
  static constexpr const char* DefaultPath = "catalog/sounds";

  std::vector<engine::AudioClipPtr> AudioClips;

  // The first clip bearing the name exactly (case-sensitive); none otherwise.
  engine::AudioClipPtr GetAudioClip(std::string_view name) const;

  // The catalogue at a resource path: {"AudioClips": [{"name": ..., "length": seconds}, ...]}. Throws naming the
  // path when it is absent, does not read, or gives a clip a negative length.
  static AudioAsset Load(std::string_view path = DefaultPath);
};
