// Particle effects as observable state only: playing or not, with an optional duration after which a
// non-looping effect stops by itself (in scaled time).
#pragma once

#include "engine/kernel/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  double duration = 1.0;
  bool loop = true;
  bool playOnAwake = true;

  void play();
  void stop();
  void clear() { time_ = 0; }
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  int playCount() const { return plays_; }

 protected:
  void onEnabled() override;
  void onDisabled() override { playing_ = false; }
  void onUpdate() override;

 private:
  bool playing_ = false;
  double time_ = 0;
  int plays_ = 0;
};

}  // namespace engine
