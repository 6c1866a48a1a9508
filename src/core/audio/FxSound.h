// Effects played on a source that belongs to the caller (a soldier, a teacher, a building, an arrow), at a fixed
// volume, under the sound switch of the settings record.
#pragma once

#include <vector>

#include "engine/presentation/Audio.h"

class FxSound {
 public:
  static constexpr float Volume = 0.7f;

  // Nothing while sound is off or without a source or clip; the source's looping is left as it is.
  static void PlaySound(engine::AudioSource* source, const engine::AudioClipPtr& clip);
  // One clip drawn uniformly from the whole list (a draw only when the list is not empty and sound is on).
  static void PlaySound(engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips);
};
