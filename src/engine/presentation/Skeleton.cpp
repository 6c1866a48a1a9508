#include "engine/presentation/Skeleton.h"

#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Trace.h"

namespace engine {

Skeleton::Skeleton(std::string skeletonName)
    : state_(AnimationLibrary::find(skeletonName), skeletonName), skeletonName_(std::move(skeletonName)) {
  bind();
}

// A clone plays nothing yet: it has the same skeleton, skin, colour and speed, with empty tracks.
Skeleton::Skeleton(const Skeleton& o)
    : Component(o),
      timeScale_(o.timeScale_),
      state_(AnimationLibrary::find(o.skeletonName_), o.skeletonName_),
      skeletonName_(o.skeletonName_),
      skin_(o.skin_),
      color_(o.color_),
      flipX_(o.flipX_) {
  bind();
}

void Skeleton::bind() {
  state_.listener.start = [this](const TrackEntry& e) { started.raise(e); };
  state_.listener.complete = [this](const TrackEntry& e) { completed.raise(e); };
  state_.listener.end = [this](const TrackEntry& e) { ended.raise(e); };
  state_.listener.event = [this](const TrackEntry& e, const AnimationEventData& ev) { eventFired.raise(e, ev); };
}

void Skeleton::setSkeletonName(std::string name) {
  skeletonName_ = std::move(name);
  state_ = AnimationState(AnimationLibrary::find(skeletonName_), skeletonName_);
  bind();
}

std::shared_ptr<const TrackEntry> Skeleton::setAnimation(int track, std::string_view name, bool loop) {
  // Re-read the library: data loaded after the component was made still applies.
  if (!state_.data()) state_.setData(AnimationLibrary::find(skeletonName_));
  Trace::record(TraceKind::AnimationSet, skeletonName_, name, {track, int(loop)});
  return state_.setAnimation(track, name, loop);
}

std::shared_ptr<const TrackEntry> Skeleton::addAnimation(int track, std::string_view name, bool loop, double delay) {
  if (!state_.data()) state_.setData(AnimationLibrary::find(skeletonName_));
  Trace::record(TraceKind::AnimationAdded, skeletonName_, name, {track, int(loop)});
  return state_.addAnimation(track, name, loop, delay);
}

bool Skeleton::hasAnimation(std::string_view name) const {
  const SkeletonData* d = AnimationLibrary::find(skeletonName_);
  return d && d->find(name);
}

void Skeleton::setSkin(std::string_view skin) {
  const SkeletonData* d = AnimationLibrary::find(skeletonName_);
  if (d && !d->skins.empty() && !d->hasSkin(skin))
    Log::warning("Skin not found: " + std::string(skin) + " (" + skeletonName_ + ")");
  skin_ = std::string(skin);
  Trace::record(TraceKind::SkinSet, skeletonName_, skin);
}

void Skeleton::onUpdate() { advance(Time::deltaTime()); }

}  // namespace engine
