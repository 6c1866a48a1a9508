/*
 * Puts a clip and the fixed volume on the caller's source; the list form draws one clip and leaves
 * the rest to the single form.
 */
#include "core/audio/FxSound.h"

#include "core/audio/SoundManager.h"
#include "engine/values/Random.h"

void FxSound::PlaySound(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
  if (!SoundManager::IsSoundOn() || !source || !clip) return;
  source->setClip(clip);
  source->setVolume(Volume);
  source->play();
}

void FxSound::PlaySound(engine::AudioSource* source, const std::vector<engine::AudioClipPtr>& clips) {
  if (clips.empty() || !SoundManager::IsSoundOn()) return;
  // Three clips give index 0, 1 or 2. A null entry can be drawn and then plays nothing.
  const auto& clip = clips[std::size_t(engine::Random::shared().range(0, int(clips.size())))];
  PlaySound(source, clip);
}
