/*
 * Each update adds the frame time to a clock that only runs while playing.
 */
#include "engine/presentation/ParticleSystem.h"

#include "engine/kernel/Time.h"

namespace engine {

void ParticleSystem::play() {
  if (playing_) return;  // a playing effect is not restarted
  playing_ = true;
  time_ = 0;
  ++plays_;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::onEnabled() {
  if (playOnAwake) play();
}

void ParticleSystem::onUpdate() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  // After the end, time_ keeps its value until play() or clear() zeroes it.
  if (!loop && time_ >= duration - 1e-9) playing_ = false;
}

}  // namespace engine
