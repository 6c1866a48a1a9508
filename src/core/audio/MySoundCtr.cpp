/*
 * Plays or stops the object's own source according to the sound switch, each time the object is
 * enabled and each time a SoundChange notice arrives.
 */
#include "core/audio/MySoundCtr.h"

#include "core/audio/SoundManager.h"

void MySoundCtr::onCreated() { _audioSource = getComponent<engine::AudioSource>(); }

void MySoundCtr::onEnabled() { SetPlay(); }

void MySoundCtr::onStarted() {
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys kind) { OnDataModify(kind); });
}

// The callback captures `this`, so it has to be removed before the object goes.
void MySoundCtr::onDestroyed() { ChangeNotify::DataModifyHandleSingle().disconnect(this); }

void MySoundCtr::OnDataModify(ChangeNotifys kind) {
  if (kind == ChangeNotifys::SoundChange) SetPlay();
}

void MySoundCtr::SetPlay() {
  auto* source = _audioSource.get();
  if (!source) return;
  if (SoundManager::IsSoundOn())
    source->play();
  else
    source->stop();
}
