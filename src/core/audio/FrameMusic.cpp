/*
 * Passes music calls on to one installed receiver it does not own, so a receiver has to be
 * uninstalled before it dies.
 */
#include "core/audio/FrameMusic.h"

namespace {
IFrameMusic* g_music = nullptr;
}

namespace FrameMusic {
void Install(IFrameMusic* music) { g_music = music; }
void StartMusic(std::string_view clip, bool loop) {
  if (g_music) g_music->StartMusic(clip, loop);
}
void StopMusic() {
  if (g_music) g_music->StopMusic();
}
}  // namespace FrameMusic
