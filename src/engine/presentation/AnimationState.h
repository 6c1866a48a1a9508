// Playback of a skeleton's animations on numbered tracks: set, queue, events and completion at the times the
// animation data file gives. The skeleton components own one each and advance it every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/presentation/AnimationData.h"

namespace engine {

struct TrackEntry {
  int track = 0;
  std::string animation;
  bool loop = false;
  double duration = 0;   // the animation's length; 0 for an unknown animation
  double trackTime = 0;  // seconds played (keeps counting while a finished animation holds its last pose)
  int completions = 0;
  bool started = false;
  // Track time of the entry before this one at which this one starts (queued entries only).
  double startAt = 0;
};

class AnimationState {
 public:
  struct Listener {
    std::function<void(const TrackEntry&)> start;
    std::function<void(const TrackEntry&)> complete;  // every time the animation reaches its end (each loop)
    std::function<void(const TrackEntry&)> end;       // replaced, or cleared
    std::function<void(const TrackEntry&, const AnimationEventData&)> event;
  };

  // `data` may be null (every animation is unknown); `owner` names the skeleton in warnings. The state keeps
  // pointers to the clips it plays: clips of a SkeletonData outside the library must stay where they are while
  // they play (a library load, add or clear is noticed).
  explicit AnimationState(const SkeletonData* data = nullptr, std::string owner = "");

  void setData(const SkeletonData* data) {
    data_ = data;
    hot_.entry = nullptr;
  }
  const SkeletonData* data() const { return data_; }

  // Plays `name` on the track at once, dropping what was queued there. An unknown name logs a warning and the entry
  // completes on the next update. Its first step may be quiet (see updateQuiet) while nobody hears starts.
  std::shared_ptr<const TrackEntry> setAnimation(int track, std::string_view name, bool loop);
  // Queues `name` after the last entry of the track; delay <= 0 means when that entry ends (for a looping one, at the
  // end of its loop in progress) plus delay. On an empty track it plays after `delay` seconds.
  std::shared_ptr<const TrackEntry> addAnimation(int track, std::string_view name, bool loop, double delay);
  void clearTrack(int track);
  void clearTracks();

  const TrackEntry* current(int track) const;
  std::string currentName(int track) const;  // "" when the track is empty
  bool hasQueued(int track) const;

  // Advances every track by dt seconds of animation time (the caller applies time scales).
  void update(double dt) {
    if (dt < 0) dt = 0;
    if (!quietStep(dt)) updateFull(dt);
  }

  // While the last update left the state armed for quiet steps: an update that keeps the time below
  // quietBound(), by more than rounding, is quiet (nothing anyone hears happens). -infinity when not armed.
  double quietBound() const;
  double quietTime() const { return hot_.time; }
  // The armed entry has yet to start: even a step of no time is not nothing.
  bool quietStarting() const { return hot_.entry && hot_.starting; }
  // Updates by dts[i] * scale, i from 0 to n, while each is quiet, with the tests and additions update() makes;
  // returns how many were (the rest is left undone).
  //
  // A loop's completion is a quiet step too when the loop has no events and `listener.complete` is empty: an
  // owner that stops listening clears it (and sets it again before anyone listens). So is an entry's first step,
  // its start, while `listener.start` is empty.
  std::size_t updateQuiet(const float* dts, std::size_t n, double scale);
  // setAnimation(track, ...) would drop the armed entry and nothing but its track holds it: the time quiet steps
  // would give it is seen by nobody but the end listener.
  bool armedEntryDroppedBySet(int track) const;

 private:
  // An entry and its clip, looked up once: good while the data and the library generation are those it was
  // taken from.
  struct Entry : TrackEntry {
    const AnimationClipData* clip = nullptr;
    const SkeletonData* clipData = nullptr;
    std::uint64_t clipGeneration = 0;
  };
  struct Track {
    std::shared_ptr<Entry> current;
    std::vector<std::shared_ptr<Entry>> queue;
    double emptyTime = 0;  // time since the track became empty (for a delayed first entry)
  };
  const AnimationClipData* clipOf(Entry& e);
  // The lone track's current entry as the last update left it, read without touching the track or the entry:
  // a step in which nothing can happen (no start, completion, event or hand-over) only adds to the time.
  struct Hot {
    Hot() = default;
    // A copy starts unarmed: it would otherwise step an entry of the state it was copied from.
    Hot(const Hot&) {}
    Hot& operator=(const Hot&) {
      entry = nullptr;
      return *this;
    }
    Entry* entry = nullptr;  // null: the next update takes the full path
    double time = 0;         // entry->trackTime
    // The length while the animation plays; 0 while it holds its last pose or is unknown and already complete
    // (nothing but time passes then).
    double duration = 0;
    int completions = 0;    // entry->completions
    bool starting = false;  // the entry has not started: the next step starts it
    bool wraps = false;     // a loop without events: its cycles end unheard while nobody hears completions
    double nextStart = 0;   // startAt of the first queued entry; infinity when none
    const AnimationClipData* clip = nullptr;
    std::uint64_t generation = 0;  // of the library, when `clip` was taken
  };
  static constexpr double kEps = 1e-9;
  // Advances by dt when nothing can happen in that step; false, with nothing changed, otherwise. The tests
  // advance() and updateFull() make, on the values they would read.
  bool quietStep(double dt) {
    Hot& h = hot_;
    if (!h.entry || h.generation != AnimationLibrary::generation() || (h.starting && listener.start)) return false;
    double time = h.time;
    int completions = h.completions;
    if (!quietFrom(time, completions, dt)) return false;
    storeQuiet(time, completions);
    startedQuietly();
    return true;
  }
  // After the first quiet step of an entry that had not started.
  void startedQuietly() {
    if (!hot_.starting) return;
    hot_.starting = false;
    hot_.entry->started = true;
  }
  // Writes what quiet steps played to the armed entry.
  void storeQuiet(double time, int completions) {
    Hot& h = hot_;
    h.time = time;
    h.entry->trackTime = time;
    if (completions != h.completions) h.completions = h.entry->completions = completions;
  }
  // Steps the armed entry's track time and completions by dt when nothing anyone hears happens in the step:
  // no event, no hand-over, and no completion unless it ends a cycle of a loop without events while nobody
  // listens for completions. false, with nothing changed, otherwise. The additions and tests of advance() and
  // updateFull(), shared by quietStep and updateQuiet, which must agree step for step.
  bool quietFrom(double& time, int& completions, double dt) const {
    const Hot& h = hot_;
    if (h.duration > 0) {
      const double d = h.duration;
      const double local = time - d * completions;
      if (!(dt < (d - local) - kEps)) {
        if (!h.wraps || listener.complete) return false;
        return quietWrap(time, completions, dt);
      }
      if (h.clip) {
        const bool atCycleStart = local <= kEps;
        const double to = local + dt;
        for (const auto& ev : h.clip->events) {
          bool after = atCycleStart ? ev.time >= local - kEps : ev.time > local + kEps;
          if (after && !(ev.time > to + kEps)) return false;
        }
      }
    }
    if (!(time + dt < h.nextStart - kEps)) return false;
    time += dt;
    return true;
  }
  // The step of quietFrom that reaches a cycle end of a loop that wraps unheard.
  bool quietWrap(double& time, int& completions, double dt) const {
    const Hot& h = hot_;
    const double d = h.duration;
    double t = time, remaining = dt;
    int c = completions;
    for (;;) {
      const double toEnd = d - (t - d * c);
      if (remaining < toEnd - kEps) {
        t += remaining;
        break;
      }
      t += std::max(0.0, toEnd);
      remaining = std::max(0.0, remaining - toEnd);
      ++c;
      if (remaining <= kEps) break;
    }
    if (!(t < h.nextStart - kEps)) return false;
    time = t;
    completions = c;
    return true;
  }
  // updateQuiet's loop for a playing clip without events: quietFrom with what stands through the run read once.
  std::size_t quietRunWithoutEvents(const float* dts, std::size_t n, double scale, double& time,
                                    int& completions) const;
  // Fills hot_ after a full update, or leaves it empty when the next update needs the full path.
  void arm();
  void updateFull(double dt);

  Hot hot_;
  // The entry setAnimation replaced, once nothing else held it: the next entry made takes its block and, for the
  // same name, its clip (a body going back and forth between walking and standing looks neither up again).
  struct Spare {
    std::shared_ptr<Entry> entry;
    Spare() = default;
    // A copy has none: two states must not take the same block.
    Spare(const Spare&) {}
    Spare& operator=(const Spare&) {
      entry = nullptr;
      return *this;
    }
  };
  Spare spare_;
  std::shared_ptr<Entry> makeEntry(int track, std::string_view name, bool loop);
  // Advances one entry; returns false when a listener replaced the track's current entry meanwhile.
  bool advance(Track& t, Entry& e, double dt);
  bool fire(Track& t, TrackEntry& e, const std::function<void(const TrackEntry&)>& f);
  void fireEvents(Track& t, Entry& e, double from, double to, bool fromInclusive, bool& replaced);

  const SkeletonData* data_;
  std::string owner_;
  std::map<int, Track> tracks_;
  // The track numbers an update walks, kept between updates so a frame allocates nothing; a nested update
  // (from a listener) uses its own.
  std::vector<int> order_;
  bool updating_ = false;

 public:
  Listener listener;
};

}  // namespace engine
