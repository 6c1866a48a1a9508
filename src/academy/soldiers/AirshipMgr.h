// The airship that drops a batch of recruits once the enrolment-expansion advert has paid out: it flies in, lands,
// lets the advert's number of recruits out one a second, sounds its horn and flies off.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Skeleton.h"

class AirshipMgr : public engine::Component {
 public:
  static inline AirshipMgr* Instance = nullptr;
  static constexpr const char* HornClip = "airship_horn";

  engine::Handle<engine::Animator> animator;
  std::string _shipShow = "ShipShow", _shipOut = "ShipOut";  // the animator's triggers
  engine::Handle<engine::GameObject> spawnPos;
  engine::Handle<engine::Skeleton> skeletonAirship;
  // animFly loops while it flies, animStay while it waits; animFsd plays once on landing, animSsd before leaving.
  std::string animFly, animStay, animFsd, animSsd;
  engine::Handle<engine::AudioSource> aSource;
  engine::AudioClipPtr fxHorn;

  ~AirshipMgr() override;

  // The arrival, on the Expand notification.
  void ShowAirship();
  // The arrival clip has ended: land and start the drop.
  void OnAnimationFinished();
  void OutAirship();
  void OnAnimationOut() {}

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  engine::Routine Drop();
};
