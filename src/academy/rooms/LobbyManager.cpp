/*
 * Connects the registration desks to their window, service bars and clerks. The base room supplies
 * the lines and the built look; this class publishes itself through instance, refreshes the desks
 * once started, and passes bar changes to the RoomDesks helpers. A bar that changes state also
 * switches its clerk's looping animation.
 */
#include "academy/rooms/LobbyManager.h"

#include "academy/scene/AcademyServices.h"
#include "core/effects/EffectMgr.h"
#include "core/windows/WindowNames.h"
#include "data/economy/GameServices.h"

LobbyManager::~LobbyManager() {
  if (instance == this) instance = nullptr;
}

void LobbyManager::onCreated() {
  RoomBase::onCreated();
  instance = this;
  RoomDesks::HideAll(i_progress);
}

void LobbyManager::onStarted() {
  RoomBase::onStarted();
  // Follows the base start because the refresh reads levels and seats through the records that
  // onCreated fetched.
  RefreshLvAdorn();
  IsInit = true;
}

void LobbyManager::onDestroyed() {
  RoomBase::onDestroyed();
  // A lobby created later may already own instance, and this one must not clear it.
  if (instance == this) instance = nullptr;
}

void LobbyManager::RefreshLvAdorn() {
  RoomBase::RefreshLvAdorn();
  RoomDesks::Refresh(*this, itemLv, [](engine::Vec3 at) {
    if (EffectMgr::Instance) EffectMgr::Instance->ShowNewStaff(at);
  });
}

void LobbyManager::OnClick() {
  GuideServices::SendEvent("ClickRegion");
  AcademyServices::ShowWindow(WindowNames::RegistrationWindow, {buildId});
  GameServices::PlayEffect("clickbtn");
}

void LobbyManager::TaskOpen(int taskType, int targetIndex, const std::string& /*facilityGroup*/) {
  // A refused quest entry neither opens the window nor plays the click sound.
  if (RoomDesks::QuestEntryRefused()) return;
  AcademyServices::ShowWindow(WindowNames::RegistrationWindow, {buildId, taskType, targetIndex});
  GameServices::PlayEffect("clickbtn");
}

void LobbyManager::SetActivityProgress(int index, bool isShow) {
  // When Change returns false the clerk is left alone, so its loop is not restarted.
  if (!RoomDesks::Change(i_progress, index, isShow, *this)) return;
  if (auto* clerk = RoomDesks::SkeletonAt(skeletonQt, index)) clerk->setAnimation(0, isShow ? "xiezi" : "daiji", true);
}

void LobbyManager::SetProgress(int index, float timer, float timeMax) {
  RoomDesks::SetFill(i_progress, index, timer, timeMax, *this);
}

float LobbyManager::GetProgressFillAmount(int index) { return RoomDesks::Fill(i_progress, index, *this); }
