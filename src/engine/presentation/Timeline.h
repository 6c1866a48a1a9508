// The timeline player stand-in: one clip at a time with a length and a wrap mode, played, stopped and timed.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Signal.h"

namespace engine {

struct TimelineClip {
  std::string name;
  double duration = 0;
};
using TimelineClipPtr = std::shared_ptr<const TimelineClip>;

enum class WrapMode { Hold, Loop, None };

class Timeline : public Component {
 public:
  TimelineClipPtr clip() const { return clip_; }
  void setClip(TimelineClipPtr clip) { clip_ = std::move(clip); }
  WrapMode wrapMode = WrapMode::None;
  bool playOnAwake = false;

  // From the start of the clip; without a clip nothing plays.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }

  void advance(double dt);

  // A clip with wrap mode None reached its end and stopped; stop() also raises it.
  Signal<const Timeline&> stopped;

 protected:
  void onEnabled() override;
  void onUpdate() override;

 private:
  TimelineClipPtr clip_;
  bool playing_ = false;
  double time_ = 0;
};

}  // namespace engine
