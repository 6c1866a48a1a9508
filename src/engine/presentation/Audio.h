// Audio stand-ins: a clip is a name and a length; a source plays one clip and is busy for the clip's length
// (in unscaled time, divided by its pitch), or until stopped when looping. Nothing is mixed or heard.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/values/Vector.h"

namespace engine {

struct AudioClip {
  std::string name;
  double length = 0;  // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr makeClip(std::string name, double length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

class AudioSource : public Component {
 public:
  AudioClipPtr clip() const { return clip_; }
  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void setPitch(float p) { pitch_ = p; }
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool mute() const { return mute_; }
  void setMute(bool on) { mute_ = on; }

  // Restarts the clip from its beginning; without a clip nothing plays.
  void play();
  void stop();
  // Busy from play until the clip's length has passed (forever while looping), unless stopped.
  bool isPlaying() const;
  // Seconds into the clip, 0 when not playing.
  double time() const;
  // Times play() started a clip on this source.
  int playCount() const { return playCount_; }

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  bool playing_ = false;
  double startedAt_ = 0;  // unscaled seconds
  int playCount_ = 0;
};

// Makes an object named "One shot audio" at the position with a source playing the clip; it is destroyed when
// the clip has played. Returns the source (null without a clip).
AudioSource* playClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume = 1);

}  // namespace engine
