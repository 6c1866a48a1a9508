/*
 * Simulates playback by bookkeeping alone: play stamps the unscaled time, and isPlaying and time
 * work out the rest from the clock when asked, so no per-frame update is needed. A clip running
 * out therefore changes no field; playing_ stays true until stop or disabling clears it.
 */
#include "engine/presentation/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Trace.h"

namespace engine {
namespace {

double now() { return Time::unscaledTime(); }

std::string ownerName(const Component& c) { return c.gameObject() ? c.gameObject()->name() : std::string(); }

// How long one play of the clip keeps the source busy.
double playLength(const AudioClip& clip, float pitch) {
  // The pitch's sign is ignored, so 3 s at pitch -1.5 takes 2 s. Near zero the plain length stands
  // in, to avoid a huge or infinite result.
  double p = std::fabs(pitch);
  return p > 1e-6 ? clip.length / p : clip.length;
}

}  // namespace

void AudioSource::setVolume(float v) {
  float clamped = std::clamp(v, 0.0f, 1.0f);
  if (clamped == volume_) return;
  volume_ = clamped;
  if (Trace::enabled())
    Trace::record(TraceKind::SoundVolume, ownerName(*this), clip_ ? clip_->name : "", {double(volume_)});
}

void AudioSource::play() {
  if (!clip_) return;
  playing_ = true;
  startedAt_ = now();
  ++playCount_;
  if (Trace::enabled()) Trace::record(TraceKind::SoundPlayed, ownerName(*this), clip_->name);
}

void AudioSource::stop() {
  if (playing_ && Trace::enabled()) Trace::record(TraceKind::SoundStopped, ownerName(*this), clip_ ? clip_->name : "");
  playing_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  if (loop_) return true;
  return now() - startedAt_ < playLength(*clip_, pitch_) - 1e-9;
}

double AudioSource::time() const {
  if (!isPlaying()) return 0;
  double t = (now() - startedAt_) * std::fabs(pitch_);
  // A looping clip wraps: 5 s after starting a 2 s clip at pitch 1, this reads 1.
  return clip_->length > 0 ? std::fmod(t, clip_->length) : 0;
}

void AudioSource::onEnabled() {
  // onDisabled clears playing_, so a source that plays on awake starts over when it is enabled
  // again.
  if (playOnAwake_ && clip_ && !playing_) play();
}

// A disabled source falls silent, as an inactive object's would.
void AudioSource::onDisabled() { playing_ = false; }

AudioSource* playClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume) {
  if (!clip) return nullptr;
  GameObject* obj = GameObject::create("One shot audio");
  obj->transform().setPosition(position);
  auto* source = obj->addComponent<AudioSource>();
  source->setPlayOnAwake(false);
  source->setClip(clip);
  source->setVolume(volume);
  source->play();
  // The new source still has its default pitch of 1, hence the 1 here; a pitch set later on the
  // returned source does not change this delay.
  destroy(obj, playLength(*clip, 1));
  return source;
}

}  // namespace engine
