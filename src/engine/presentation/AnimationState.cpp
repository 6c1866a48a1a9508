#include "engine/presentation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernel/Log.h"

namespace engine {
AnimationState::AnimationState(const SkeletonData* data, std::string owner) : data_(data), owner_(std::move(owner)) {}

std::shared_ptr<AnimationState::Entry> AnimationState::makeEntry(int track, std::string_view name, bool loop) {
  const std::uint64_t generation = AnimationLibrary::generation();
  std::shared_ptr<Entry> e;
  const AnimationClipData* clip = nullptr;
  if (auto spare = std::move(spare_.entry)) {
    e = std::move(spare);
    const bool sameClip = e->animation == name && e->clipData == data_ && e->clipGeneration == generation;
    clip = sameClip ? e->clip : data_ ? data_->find(name) : nullptr;
    static_cast<TrackEntry&>(*e) = TrackEntry{.animation = std::move(e->animation)};
    if (!sameClip) e->animation = std::string(name);
  } else {
    e = std::make_shared<Entry>();
    e->animation = std::string(name);
    clip = data_ ? data_->find(name) : nullptr;
  }
  e->track = track;
  e->loop = loop;
  e->clip = clip;
  e->clipData = data_;
  e->clipGeneration = generation;
  if (clip) {
    e->duration = clip->length;
  } else {
    Log::warning("Animation not found: " + std::string(name) + (owner_.empty() ? "" : " (" + owner_ + ")"));
  }
  return e;
}

std::shared_ptr<const TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  hot_.entry = nullptr;
  Track& t = tracks_[track];
  auto old = t.current;
  t.queue.clear();
  t.current = makeEntry(track, name, loop);
  if (old && listener.end) listener.end(*old);
  if (old.use_count() == 1) spare_.entry = std::move(old);
  auto entry = tracks_[track].current;
  // Ready for a quiet first step; an update in progress arms at its end.
  if (!updating_) arm();
  return entry;
}

std::shared_ptr<const TrackEntry> AnimationState::addAnimation(int track, std::string_view name, bool loop,
                                                               double delay) {
  hot_.entry = nullptr;
  Track& t = tracks_[track];
  auto e = makeEntry(track, name, loop);
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last) {
    // An empty track: the entry waits `delay` seconds, then plays.
    e->startAt = std::max(0.0, delay);
    t.emptyTime = 0;
    t.queue.push_back(e);
    return e;
  }
  if (delay <= 0) {
    double d = last->duration;
    if (d > kEps) {
      if (last->loop)
        delay += d * (1 + std::floor(last->trackTime / d + kEps));
      else
        delay += std::max(d, last->trackTime);
    } else {
      delay += last->trackTime;
    }
  }
  e->startAt = std::max(0.0, delay);
  t.queue.push_back(e);
  return e;
}

void AnimationState::clearTrack(int track) {
  hot_.entry = nullptr;
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  auto old = it->second.current;
  tracks_.erase(it);
  if (old && listener.end) listener.end(*old);
}

void AnimationState::clearTracks() {
  hot_.entry = nullptr;
  auto old = std::move(tracks_);
  tracks_.clear();
  for (auto& [i, t] : old)
    if (t.current && listener.end) listener.end(*t.current);
}

const TrackEntry* AnimationState::current(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current.get();
}

std::string AnimationState::currentName(int track) const {
  const TrackEntry* e = current(track);
  return e ? e->animation : std::string();
}

bool AnimationState::hasQueued(int track) const {
  auto it = tracks_.find(track);
  return it != tracks_.end() && !it->second.queue.empty();
}

bool AnimationState::fire(Track& t, TrackEntry& e, const std::function<void(const TrackEntry&)>& f) {
  if (f) {
    auto keep = t.current;  // a listener may replace the entry; keep it alive while we look at it
    f(e);
  }
  auto it = tracks_.find(e.track);
  return it != tracks_.end() && it->second.current.get() == &e;
}

const AnimationClipData* AnimationState::clipOf(Entry& e) {
  const std::uint64_t generation = AnimationLibrary::generation();
  if (e.clipData != data_ || e.clipGeneration != generation) {
    e.clip = data_ ? data_->find(e.animation) : nullptr;
    e.clipData = data_;
    e.clipGeneration = generation;
  }
  return e.clip;
}

void AnimationState::fireEvents(Track& t, Entry& e, double from, double to, bool fromInclusive, bool& replaced) {
  if (!data_ || replaced) return;
  const AnimationClipData* clip = clipOf(e);
  if (!clip) return;
  std::shared_ptr<Entry> keep;  // taken before the first listener runs, while `t` is still the track
  for (const auto& ev : clip->events) {
    bool after = fromInclusive ? ev.time >= from - kEps : ev.time > from + kEps;
    if (!after || ev.time > to + kEps) continue;
    if (!keep) keep = t.current;
    if (listener.event) listener.event(e, ev);
    auto it = tracks_.find(e.track);
    if (it == tracks_.end() || it->second.current.get() != &e) {
      replaced = true;
      return;
    }
  }
}

bool AnimationState::advance(Track& t, Entry& e, double dt) {
  bool replaced = false;
  if (!e.started) {
    e.started = true;
    if (!fire(t, e, listener.start)) return false;
  }
  const double d = e.duration;
  if (d <= kEps) {
    // Unknown or empty animation: completes once, at its first update.
    bool first = e.completions == 0;
    e.trackTime += dt;
    if (first) {
      ++e.completions;
      if (!fire(t, e, listener.complete)) return false;
    }
    return true;
  }
  double remaining = dt;
  for (;;) {
    double local = e.trackTime - d * e.completions;
    if (!e.loop && e.completions > 0) {  // holding the last pose
      e.trackTime += remaining;
      return true;
    }
    double toEnd = d - local;
    bool atCycleStart = local <= kEps;
    if (remaining < toEnd - kEps) {
      fireEvents(t, e, local, local + remaining, atCycleStart, replaced);
      if (replaced) return false;
      e.trackTime += remaining;
      return true;
    }
    fireEvents(t, e, local, d, atCycleStart, replaced);
    if (replaced) return false;
    e.trackTime += std::max(0.0, toEnd);
    remaining = std::max(0.0, remaining - toEnd);
    ++e.completions;
    if (!fire(t, e, listener.complete)) return false;
    if (e.loop && remaining <= kEps) return true;
  }
}

void AnimationState::arm() {
  hot_.entry = nullptr;
  if (tracks_.size() != 1) return;
  Track& t = tracks_.begin()->second;
  Entry* e = t.current.get();
  // An entry not started yet is taken quietly only while nobody hears its start.
  if (!e || (!e->started && listener.start)) return;
  const double d = e->duration;
  if (d <= kEps && e->completions == 0) return;
  hot_.starting = !e->started;
  hot_.time = e->trackTime;
  hot_.duration = d > kEps && (e->loop || e->completions == 0) ? d : 0;
  hot_.completions = e->completions;
  hot_.clip = data_ ? clipOf(*e) : nullptr;
  hot_.wraps = hot_.duration > 0 && e->loop && (!hot_.clip || hot_.clip->events.empty());
  hot_.nextStart = t.queue.empty() ? std::numeric_limits<double>::infinity() : t.queue.front()->startAt;
  hot_.generation = AnimationLibrary::generation();
  hot_.entry = e;
}

double AnimationState::quietBound() const {
  const Hot& h = hot_;
  constexpr double none = -std::numeric_limits<double>::infinity();
  if (!h.entry || h.generation != AnimationLibrary::generation()) return none;
  double bound = h.nextStart - kEps;
  if (h.wraps && !listener.complete) return bound;
  if (h.duration > 0) {
    const double cycleStart = h.duration * h.completions;
    const double local = h.time - cycleStart;
    // At a cycle start an event at the very start is still ahead; such a step is left to the full path, but for
    // an entry's first: then every event bounds it, from 0 on.
    if (local <= kEps && !h.starting) return none;
    bound = std::min(bound, cycleStart + (h.duration - kEps));
    if (h.clip)
      for (const auto& ev : h.clip->events)
        if (h.starting || ev.time > local + kEps) bound = std::min(bound, cycleStart + (ev.time - kEps));
  }
  return bound;
}

bool AnimationState::armedEntryDroppedBySet(int track) const {
  if (!hot_.entry || tracks_.size() != 1) return false;
  const auto& [index, t] = *tracks_.begin();
  return index == track && t.current.get() == hot_.entry && t.current.use_count() == 1;
}

std::size_t AnimationState::updateQuiet(const float* dts, std::size_t n, double scale) {
  Hot& h = hot_;
  if (!h.entry || h.generation != AnimationLibrary::generation() || (h.starting && listener.start)) return 0;
  double time = h.time;
  int completions = h.completions;
  std::size_t i = 0;
  if (h.duration > 0 && (!h.clip || h.clip->events.empty())) {
    i = quietRunWithoutEvents(dts, n, scale, time, completions);
  } else {
    for (; i < n; ++i) {
      double dt = double(dts[i]) * scale;
      if (dt < 0) dt = 0;
      if (!quietFrom(time, completions, dt)) break;
    }
  }
  storeQuiet(time, completions);
  if (i > 0) startedQuietly();
  return i;
}

// The additions of quietFrom, in the same order, and its decisions: a step whose sum lies surely inside the cycle
// and before the next start passes quietFrom's tests, so it skips them; any other takes them as quietFrom does.
// What no step changes (the length, the next start, whether cycles wrap) is read once. Quiet skeletons replay
// every frame they missed through here, most of them looping walks and idles.
std::size_t AnimationState::quietRunWithoutEvents(const float* dts, std::size_t n, double scale, double& timeIo,
                                                  int& completionsIo) const {
  const Hot& h = hot_;
  const double d = h.duration;
  const double next = h.nextStart - kEps;
  const bool wraps = h.wraps && !listener.complete;
  double time = timeIo;  // in registers: the caller's may alias the state
  int completions = completionsIo;
  double cycleStart = d * completions;
  // A sum below `sure` passes both tests: it lies under the cycle's end and the next start by far more than the
  // rounding of the tests' differences, a few units in the last place of the cycle's end.
  auto sureBelow = [d, next](double start) {
    const double end = start + d;
    return std::min(next, end - kEps - 1e-12 * std::max(1.0, end));
  };
  double sure = sureBelow(cycleStart);
  std::size_t i = 0;
  for (; i < n; ++i) {
    double dt = double(dts[i]) * scale;
    if (dt < 0) dt = 0;
    const double sum = time + dt;
    if (sum < sure) {
      time = sum;
      continue;
    }
    const double local = time - cycleStart;
    if (!(dt < (d - local) - kEps)) {
      if (!wraps || !quietWrap(time, completions, dt)) break;
      cycleStart = d * completions;
      sure = sureBelow(cycleStart);
      continue;
    }
    if (!(sum < next)) break;
    time = sum;
  }
  timeIo = time;
  completionsIo = completions;
  return i;
}

void AnimationState::updateFull(double dt) {
  hot_.entry = nullptr;
  std::vector<int> nested;
  std::vector<int>& order = updating_ ? nested : order_;
  struct Busy {
    bool& flag;
    bool was;
    ~Busy() { flag = was; }
  } busy{updating_, updating_};
  updating_ = true;
  order.clear();
  for (auto& [i, t] : tracks_) order.push_back(i);
  for (int index : order) {
    auto it = tracks_.find(index);
    if (it == tracks_.end()) continue;
    Track* t = &it->second;
    double step = dt;
    if (!t->current) {
      if (t->queue.empty()) continue;
      t->emptyTime += step;
      auto next = t->queue.front();
      if (t->emptyTime < next->startAt - kEps) continue;
      step = t->emptyTime - next->startAt;
      t->queue.erase(t->queue.begin());
      t->current = next;
    }
    auto entry = t->current;
    if (!advance(*t, *entry, step)) continue;
    // Hand over to queued entries whose time has come; the left-over time plays on in the next one.
    for (;;) {
      it = tracks_.find(index);
      if (it == tracks_.end()) break;
      t = &it->second;
      if (t->current != entry || t->queue.empty()) break;
      auto next = t->queue.front();
      if (entry->trackTime < next->startAt - kEps) break;
      double left = std::max(0.0, entry->trackTime - next->startAt);
      t->queue.erase(t->queue.begin());
      t->current = next;
      if (listener.end) listener.end(*entry);
      it = tracks_.find(index);
      if (it == tracks_.end() || it->second.current != next) break;
      entry = next;
      if (!advance(it->second, *entry, left)) break;
    }
  }
  if (!busy.was) arm();
}

}  // namespace engine
