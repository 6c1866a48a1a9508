// Playback of a skeleton's animations on numbered tracks: set, queue, events and completion at the times the
// animation data file gives. The skeleton components own one each and advance it every frame.
#pragma once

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

  // `data` may be null (every animation is unknown); `owner` names the skeleton in warnings.
  explicit AnimationState(const SkeletonData* data = nullptr, std::string owner = "");

  void setData(const SkeletonData* data) { data_ = data; }
  const SkeletonData* data() const { return data_; }

  // Plays `name` on the track at once, dropping what was queued there. An unknown name logs a warning and the entry
  // completes on the next update.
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
  void update(double dt);

  Listener listener;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
    double emptyTime = 0;  // time since the track became empty (for a delayed first entry)
  };
  std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop);
  // Advances one entry; returns false when a listener replaced the track's current entry meanwhile.
  bool advance(Track& t, TrackEntry& e, double dt);
  bool fire(Track& t, TrackEntry& e, const std::function<void(const TrackEntry&)>& f);
  void fireEvents(Track& t, TrackEntry& e, double from, double to, bool fromInclusive, bool& replaced);

  const SkeletonData* data_;
  std::string owner_;
  std::map<int, Track> tracks_;
  // The track numbers an update walks, kept between updates so a frame allocates nothing; a nested update
  // (from a listener) uses its own.
  std::vector<int> order_;
  bool updating_ = false;
};

}  // namespace engine
