/*
 * Drives one timeline player from a state number: each state picks a clip and a wrap mode and
 * starts play, and the number is kept so that a listener on the player's stop can tell which clip
 * it was. A reward callback is stored when the attack clip starts and taken out when it is paid.
 */
#include "battle/AdsDragonTimelineCtr.h"

#include "core/windows/Openers.h"
#include "engine/kernel/Log.h"

void AdsDragonTimelineCtr::onCreated() { Instance = this; }

void AdsDragonTimelineCtr::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void AdsDragonTimelineCtr::onStarted() {
  if (auto* player = playableDirector.get()) {
    player->setClip(nullptr);
    player->stop();
  }
}

void AdsDragonTimelineCtr::SetTimeLineState(int state) {
  _adsState = state;
  auto* player = playableDirector.get();
  if (!player) return;
  switch (state) {
    case 0:
      player->setClip(tlClip0), player->wrapMode = engine::WrapMode::None;
      break;
    case 1:
      player->setClip(tlClip1), player->wrapMode = engine::WrapMode::Loop;
      break;
    case 2:
      player->setClip(tlClip2), player->wrapMode = engine::WrapMode::None;
      break;
    case 3:
      player->setClip(tlClip3), player->wrapMode = engine::WrapMode::None;
      break;
    default:
      player->setClip(tlClipStand), player->wrapMode = engine::WrapMode::Hold;
      break;
  }
  player->play();
}

void AdsDragonTimelineCtr::SetAtt(std::function<void()> callBack) {
  _adsCallBack = std::move(callBack);
  SetTimeLineState(2);
}

void AdsDragonTimelineCtr::GetReward() {
  // Moved out and cleared before the call, so a second signal finds nothing, and a callback that
  // calls SetAtt itself does not lose its new reward.
  auto reward = std::move(_adsCallBack);
  _adsCallBack = nullptr;
  if (reward) reward();
}

void AdsDragonTimelineCtr::OnComplete(int) { SetTimeLineState(-1); }

void AdsDragonTimelineCtr::BuffEnemyBuild() { engine::Log::info("BuffEnemyBuild!!!"); }

void AdsDragonTimelineCtr::ShowAdsWindow() { OpenAdvert({.group = AdvertGroup}); }
