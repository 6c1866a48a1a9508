// Keeps a scene object's own looping or ambient source in step with the sound switch: it plays while sound is on
// and stops at once when sound is switched off.
#pragma once

#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Audio.h"

class MySoundCtr : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> _audioSource;  // on its own object; clip and looping set on the scene object

  // Sound on plays the source, sound off stops it.
  void SetPlay();

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onStarted() override;
  void onDestroyed() override;

 private:
  void OnDataModify(ChangeNotifys kind);
};
