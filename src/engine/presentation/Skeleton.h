// The skeletal animation stand-in, in the world (`Skeleton`) and on the interface (`SkeletonGraphic`): tracks of
// named animations played from the animation data file, skins, setup pose, time scale, colour and alpha, and the
// start, complete, end and named events listeners hear. Nothing is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/Component.h"
#include "engine/kernel/Signal.h"
#include "engine/presentation/AnimationState.h"
#include "engine/values/Color.h"

namespace engine {

// A skeleton whose coming steps can only add time (no start, completion, event or hand-over) leaves the update
// list: it keeps the frame where it stopped and replays the steps it missed, the same additions in the same
// order, when it is read or written and just before the first frame whose step might do more, which it then
// takes at its own place in the update pass. Entries handed out show the time of the last read or write through
// the skeleton (current() is one). While nobody listens for completions, the cycles of a loop without events end
// quietly too; connecting to `completed` first plays the steps that passed. Likewise, while nobody listens for
// starts, an animation set on a quiet skeleton may start quietly: it stays out of the update list.
class Skeleton : public Component {
 public:
  // `skeletonName` picks the skeleton of the animation data file; without one every animation is unknown.
  explicit Skeleton(std::string skeletonName = "");
  Skeleton(const Skeleton& o);
  ~Skeleton() override;

  const std::string& skeletonName() const { return skeletonName_; }
  void setSkeletonName(std::string name);

  std::shared_ptr<const TrackEntry> setAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<const TrackEntry> addAnimation(int track, std::string_view name, bool loop, double delay = 0);
  void clearTrack(int track) {
    rejoin();
    state_.clearTrack(track);
  }
  void clearTracks() {
    rejoin();
    state_.clearTracks();
  }
  // Nothing but time passes while quiet: the names stand.
  std::string currentName(int track = 0) const { return state_.currentName(track); }
  const TrackEntry* current(int track = 0) const {
    settle();
    return state_.current(track);
  }
  bool hasAnimation(std::string_view name) const;

  // An unknown skin is a warning; the name is kept all the same.
  void setSkin(std::string_view skin);
  const std::string& skin() const { return skin_; }
  void setToSetupPose() { ++setupPoses_; }
  void setSlotsToSetupPose() { ++setupPoses_; }
  int setupPoseCount() const { return setupPoses_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) {
    rejoin();
    timeScale_ = s < 0 ? 0 : s;
  }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }

  // Advances by dt seconds of game time, times the time scale. The runtime calls it every update.
  void advance(double dt) {
    rejoin();
    state_.update(dt * timeScale_);
  }

  // Out of the update list, its steps replayed when it is next read, written or due.
  bool isQuiet() const { return quiet_; }
  // Off: every skeleton steps in every update (the reference the quiet path is compared with).
  static inline bool quietAllowed = true;

  HookedSignal<const TrackEntry&> started{[](void* s) { static_cast<Skeleton*>(s)->hearStarts(); }, this};
  HookedSignal<const TrackEntry&> completed{[](void* s) { static_cast<Skeleton*>(s)->hearCompletions(); }, this};
  Signal<const TrackEntry&> ended;
  Signal<const TrackEntry&, const AnimationEventData&> eventFired;

 protected:
  void onUpdate() override;
  void onDisabled() override;

 private:
  struct Quiet;
  void bind();
  void hearCompletions();
  void hearStarts();
  // Applies the steps missed up to now (this frame's once the update pass is past the skeleton's place).
  void settle() const {
    if (quiet_) const_cast<Skeleton*>(this)->settleQuiet();
  }
  // Settles and comes back to the update list: before a write, on disable, when due.
  void rejoin() {
    if (quiet_) leaveQuiet();
  }
  void settleQuiet();
  // The logged frames whose steps are due now: all, less this frame's while the update pass has yet to reach
  // the skeleton.
  std::uint64_t dueFrames() const;
  void replayTo(std::uint64_t frames);  // plays the logged frames up to that count
  void leaveQuiet();
  void tryQuiet();
  // Whether the steps from applied_ on are quiet far enough ahead to stay out of the update list.
  bool quietAhead(double& wakeAt) const;

  // What a frame reads first, next to the component's own fields.
  float timeScale_ = 1;
  bool quiet_ = false;
  std::uint32_t quietSlot_ = 0;
  std::uint64_t applied_ = 0;  // frames of the quiet log played
  AnimationState state_;
  std::string skeletonName_;
  std::string skin_ = "default";
  int setupPoses_ = 0;
  Color color_;
  bool flipX_ = false;
};

// The same on the interface (faces, the guide's finger, gallery figures).
class SkeletonGraphic : public Skeleton {
 public:
  using Skeleton::Skeleton;
  bool raycastTarget = false;
};

}  // namespace engine
