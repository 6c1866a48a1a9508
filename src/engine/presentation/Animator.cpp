/*
 * Turns named triggers into timed clips. Setting a trigger only marks it; the next advance, run
 * from onUpdate with the frame's delta, starts the clip registered under it and clears the mark. A
 * clip that does not loop raises clipEnded when its time runs out, after which advance does
 * nothing until another trigger starts a clip. The integer, float and bool parameters are plain
 * storage with no influence on which clip runs.
 */
#include "engine/presentation/Animator.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Trace.h"

namespace engine {

void Animator::addTriggerClip(std::string trigger, Clip clip) { clips_[std::move(trigger)] = std::move(clip); }

void Animator::setTrigger(std::string_view trigger) {
  triggers_[std::string(trigger)] = true;
  if (Trace::enabled())
    Trace::record(TraceKind::TriggerSet, gameObject() ? gameObject()->name() : std::string(), trigger);
}
void Animator::resetTrigger(std::string_view trigger) { triggers_[std::string(trigger)] = false; }

bool Animator::isTriggerSet(std::string_view trigger) const {
  auto it = triggers_.find(trigger);
  return it != triggers_.end() && it->second;
}

int Animator::stringToHash(std::string_view name) {
  // FNV-1a: stable across runs, so stored ids mean the same name.
  unsigned h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return static_cast<int>(h);
}

int Animator::getInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}
float Animator::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}
bool Animator::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::advance(double dt) {
  // Triggers are consumed by the state machine at the frame's animation step.
  for (auto& [name, set] : triggers_) {
    if (!set) continue;
    auto it = clips_.find(name);
    // A trigger without a clip stays set, so it fires later if a clip is registered under it.
    if (it == clips_.end()) continue;
    // With several triggers set, each is consumed in name order and the last one's clip plays.
    set = false;
    current_ = it->second.name;
    length_ = it->second.length;
    loop_ = it->second.loop;
    time_ = 0;
    ended_ = false;
    dt = 0;  // the new clip starts this frame
  }
  if (ended_) return;
  time_ += dt * speed_;
  // The tolerance absorbs rounding in the summed frame times. A clip of length 0 ends in the frame
  // it starts.
  if (loop_ || time_ < length_ - 1e-9) return;
  ended_ = true;
  clipEnded.raise(current_);
}

void Animator::onUpdate() { advance(Time::deltaTime()); }

}  // namespace engine
