// All effect and music playback: one music source and a fixed pool of ten effect sources, clips by name from the
// sound catalogue, governed by the music and sound switches of the settings record. It answers the data layer's
// sound service and the start-up's music calls while it lives.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/audio/FrameMusic.h"
#include "core/audio/SoundName.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/Component.h"
#include "engine/presentation/Audio.h"

class SoundManager : public engine::Component, public ISoundService, public IFrameMusic {
 public:
  static SoundManager* Instance;
  static constexpr int PoolSize = 10;
  static constexpr float PoolVolume = 0.8f;  // of a fresh pool source; every play sets 1

  float BgChangeDur = 1;  // set on the scene object; nothing reads it
  engine::AudioSource* MusicSource = nullptr;

  ~SoundManager() override;

  // Nothing for an empty name or one without a clip; otherwise the music source takes clip and looping, then
  // PlayMusic.
  void StartMusic(std::string_view musicClip, bool loop) override;
  // Only while music is on: volume 1 and play.
  void PlayMusic();
  void StopMusic() override;
  void SetMusicVolume(float volume);

  // One effect on the first idle pool source (clip, volume 1, looping off: effects never loop). None when the clip
  // is unknown, sound is off or all ten sources are busy; nothing queued, nothing cut.
  engine::AudioSource* PlaySound(SoundName name, bool loop = false);
  engine::AudioSource* PlaySound(std::string_view clip, bool loop = false);
  // As PlaySound; when the clip exists and sound is on, the action runs after the clip's length times the time
  // scale, also when no source was free.
  engine::AudioSource* PlaySound(std::string_view clip, std::function<void()> action, bool loop = false);
  void PlaySoundOnceEx(std::string_view clip) { PlaySound(clip, false); }
  // As PlaySound without asking the sound switch; whether the source used is playing.
  bool PlaySoundOnce(std::string_view clip);
  // Stops the first source on each child named "One shot audio" or "SoundSource" whose clip is the named one.
  void StopSound(std::string_view clip);
  void PlayButtonClickSound(SoundName name) { PlaySound(EnumName(name), false); }
  engine::AudioSource* GetAsIdle() const;
  const std::vector<engine::AudioSource*>& Pool() const { return pool_; }

  // Sound service of the data layer.
  void PlayEffect(std::string_view clip, bool loop) override { PlaySound(clip, loop); }

  // The switches of the settings record; both on before a record exists (a new game's defaults).
  static bool IsMusicOn();
  static bool IsSoundOn();

 protected:
  void onCreated() override;
  void onDestroyed() override;
  void OnDataModify(ChangeNotifys kind);

 private:
  engine::AudioSource* Play(std::string_view clip, bool askSwitch);
  std::vector<engine::AudioSource*> pool_;
};
