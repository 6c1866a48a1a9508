// The skeletal animation stand-in, in the world (`Skeleton`) and on the interface (`SkeletonGraphic`): tracks of
// named animations played from the animation data file, skins, setup pose, time scale, colour and alpha, and the
// start, complete, end and named events listeners hear. Nothing is drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/Component.h"
#include "engine/kernel/Signal.h"
#include "engine/presentation/AnimationState.h"
#include "engine/values/Color.h"

namespace engine {

class Skeleton : public Component {
 public:
  // `skeletonName` picks the skeleton of the animation data file; without one every animation is unknown.
  explicit Skeleton(std::string skeletonName = "");
  Skeleton(const Skeleton& o);

  const std::string& skeletonName() const { return skeletonName_; }
  void setSkeletonName(std::string name);

  std::shared_ptr<const TrackEntry> setAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<const TrackEntry> addAnimation(int track, std::string_view name, bool loop, double delay = 0);
  void clearTrack(int track) { state_.clearTrack(track); }
  void clearTracks() { state_.clearTracks(); }
  std::string currentName(int track = 0) const { return state_.currentName(track); }
  const TrackEntry* current(int track = 0) const { return state_.current(track); }
  bool hasAnimation(std::string_view name) const;

  // An unknown skin is a warning; the name is kept all the same.
  void setSkin(std::string_view skin);
  const std::string& skin() const { return skin_; }
  void setToSetupPose() { ++setupPoses_; }
  void setSlotsToSetupPose() { ++setupPoses_; }
  int setupPoseCount() const { return setupPoses_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }

  // Advances by dt seconds of game time, times the time scale. The runtime calls it every update.
  void advance(double dt) { state_.update(dt * timeScale_); }

  Signal<const TrackEntry&> started;
  Signal<const TrackEntry&> completed;
  Signal<const TrackEntry&> ended;
  Signal<const TrackEntry&, const AnimationEventData&> eventFired;

 protected:
  void onUpdate() override;

 private:
  void bind();
  // What a frame reads first, next to the component's own fields.
  float timeScale_ = 1;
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
