/*
 * Plays effects on a fixed pool of sources and music on a separate one, with clips looked up by
 * name in ResourcesManager. onCreated builds the sources, subscribes to setting changes and button
 * clicks, and installs the object behind GameServices and FrameMusic; onDestroyed undoes this.
 * Effects go through Play, which takes the first idle source. The switches are read from the
 * settings record at each call, so no copy here can fall out of step.
 */
#include "core/audio/SoundManager.h"

#include <string>

#include "core/texts/ResourcesManager.h"
#include "core/widgets/ButtonEx.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Time.h"

SoundManager* SoundManager::Instance = nullptr;

namespace {
BeanSystemInfo* Settings() { return DatasManager::GetUserData<BeanSystemInfo>(); }

// Both parameters are taken by value, because the coroutine outlives the call that started it and
// a reference could dangle across the wait.
engine::Routine AfterClip(double seconds, std::function<void()> action) {
  co_await engine::wait(seconds);
  if (action) action();
}
}  // namespace

SoundManager::~SoundManager() {
  // Covers an object deleted without onDestroyed; after onDestroyed the test fails and nothing is
  // repeated. It also keeps an old manager from uninstalling a newer one.
  if (Instance == this) {
    Instance = nullptr;
    GameServices::InstallSound(nullptr);
    FrameMusic::Install(nullptr);
  }
}

// The sources are built at creation rather than at start, so that music started in the creating frame (the loading
// screen's) finds them.
void SoundManager::onCreated() {
  Instance = this;
  // StopSound finds this child by its name, so the two strings have to stay equal.
  auto* effects = engine::GameObject::create("SoundSource", gameObject());
  for (int i = 0; i < PoolSize; ++i) {
    auto* s = effects->addComponent<engine::AudioSource>();
    s->setPlayOnAwake(false);
    s->setLoop(false);
    s->setVolume(PoolVolume);
    pool_.push_back(s);
  }
  auto* music = engine::GameObject::create("MusicSource", gameObject());
  MusicSource = music->addComponent<engine::AudioSource>();
  MusicSource->setPlayOnAwake(false);
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys kind) { OnDataModify(kind); });
  ButtonEx::ButtonClickSound.connect(this, [this](SoundName name) { PlayButtonClickSound(name); });
  // Installed after the sources exist, so the first call that comes through can already play.
  GameServices::InstallSound(this);
  FrameMusic::Install(this);
}

void SoundManager::onDestroyed() {
  ChangeNotify::DataModifyHandleSingle().disconnect(this);
  ButtonEx::ButtonClickSound.disconnect(this);
  if (Instance == this) {
    Instance = nullptr;
    GameServices::InstallSound(nullptr);
    FrameMusic::Install(nullptr);
  }
}

bool SoundManager::IsMusicOn() {
  auto* s = Settings();
  // A missing settings record counts as on, so music can start before the player's data is there.
  return !s || s->IsOpenMusic();
}

bool SoundManager::IsSoundOn() {
  auto* s = Settings();
  return !s || s->IsOpenSound();
}

void SoundManager::OnDataModify(ChangeNotifys kind) {
  // The sound switch needs no handling here, since effects ask for it when they start.
  if (kind != ChangeNotifys::MusicChange) return;
  if (IsMusicOn()) {
    StartMusic(EnumName(SoundName::bgm), true);
  } else {
    StopMusic();
  }
}

void SoundManager::StartMusic(std::string_view musicClip, bool loop) {
  if (musicClip.empty() || !MusicSource || !ResourcesManager::Instance) return;
  auto clip = ResourcesManager::Instance->GetAudioClip(musicClip);
  if (!clip) return;
  // Clip and looping are set even while music is off; PlayMusic then declines to start it.
  MusicSource->setClip(clip);
  MusicSource->setLoop(loop);
  PlayMusic();
}

void SoundManager::PlayMusic() {
  if (!MusicSource || !IsMusicOn()) return;
  // Every start returns to full volume, so a level from SetMusicVolume lasts only until the next
  // PlayMusic.
  MusicSource->setVolume(1);
  MusicSource->play();
}

void SoundManager::StopMusic() {
  if (!MusicSource) return;
  MusicSource->stop();
}

void SoundManager::SetMusicVolume(float volume) {
  if (!MusicSource) return;
  MusicSource->setVolume(volume);
}

// Searches in pool order and gives null when all sources are busy. The new sound is then dropped
// and no running one is cut off.
engine::AudioSource* SoundManager::GetAsIdle() const {
  for (auto* s : pool_)
    if (!s->isPlaying()) return s;
  return nullptr;
}

engine::AudioSource* SoundManager::Play(std::string_view clipName, bool askSwitch) {
  auto clip = ResourcesManager::Instance ? ResourcesManager::Instance->GetAudioClip(clipName) : nullptr;
  if (!clip || (askSwitch && !IsSoundOn())) return nullptr;
  auto* source = GetAsIdle();
  if (!source) return nullptr;
  source->setClip(clip);
  // Replaces the PoolVolume set at creation, so effects from here play at full volume.
  source->setVolume(1);
  source->setLoop(false);
  source->play();
  return source;
}

engine::AudioSource* SoundManager::PlaySound(SoundName name, bool loop) { return PlaySound(EnumName(name), loop); }

engine::AudioSource* SoundManager::PlaySound(std::string_view clip, bool /*loop*/) { return Play(clip, true); }

engine::AudioSource* SoundManager::PlaySound(std::string_view clipName, std::function<void()> action, bool loop) {
  auto* source = PlaySound(clipName, loop);
  auto clip = ResourcesManager::Instance ? ResourcesManager::Instance->GetAudioClip(clipName) : nullptr;
  // The action depends on the clip and the switch, not on the source: it still runs when the pool
  // was full, and does not run when sound is off or the clip is unknown. A 2-second clip at time
  // scale 0.5 gives a wait of 1.
  if (clip && IsSoundOn()) startRoutine(AfterClip(clip->length * engine::Time::timeScale(), std::move(action)));
  return source;
}

bool SoundManager::PlaySoundOnce(std::string_view clip) {
  // Passing false skips the sound switch, so this plays even while sound is off.
  auto* source = Play(clip, false);
  return source && source->isPlaying();
}

void SoundManager::StopSound(std::string_view clip) {
  auto* self = gameObject();
  for (int i = 0; i < self->childCount(); ++i) {
    auto* child = self->child(i);
    // The music child is passed over, so music keeps playing even when its clip has the given
    // name.
    if (child->name() != "One shot audio" && child->name() != "SoundSource") continue;
    auto* source = child->getComponent<engine::AudioSource>();
    if (source && source->clip() && source->clip()->name == clip) source->stop();
  }
}
