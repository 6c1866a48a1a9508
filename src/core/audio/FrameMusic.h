// The music calls of start-up and the UI manager, until the sound manager takes them: the loading screen starts
// the background clip, the UI manager stops the music source when music is off.
#pragma once

#include <string_view>

class IFrameMusic {
 public:
  virtual ~IFrameMusic() = default;
  virtual void StartMusic(std::string_view clip, bool loop) = 0;
  virtual void StopMusic() = 0;
};

namespace FrameMusic {
void Install(IFrameMusic* music);  // null uninstalls; without one the calls do nothing
void StartMusic(std::string_view clip, bool loop);
void StopMusic();
}  // namespace FrameMusic
