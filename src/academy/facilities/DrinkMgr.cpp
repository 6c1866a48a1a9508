/*
 * Turns play time into tavern gold that waits in _earning until a tap moves it to the player. The
 * update loop adds one income step at a time and raises the bubble, whose visibility then decides
 * what a tap does. The amount is read from the preferences at the start and written back by a
 * full-save writer, which destruction removes.
 */
#include "academy/facilities/DrinkMgr.h"

#include <algorithm>
#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "academy/scene/FacilityServices.h"
#include "bridge/OrvMgr.h"
#include "core/effects/ZoomInOut.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/FullSave.h"
#include "data/records/StoredValues.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/store/Prefs.h"
#include "engine/values/Culture.h"
#include "engine/values/Json.h"

DrinkMgr::~DrinkMgr() {
  if (Instance == this) Instance = nullptr;
}

void DrinkMgr::onCreated() {
  Instance = this;
  if (auto* bubble = iGetGold.get()) bubble->setActive(false);
}

void DrinkMgr::onStarted() {
  // Money saved by an earlier run waits in the bubble.
  _earning = BeanStore::StoredAmount(EarningKey);
  // Creation hid the bubble, so saved money must show it again, or a tap would open the window
  // instead of paying.
  if (auto* bubble = iGetGold.get(); bubble && _earning > 0) bubble->setActive(true);
  FullSave::AddWriter(this, [this] { StoreEarning(); });
}

void DrinkMgr::StoreEarning() const {
  // The amount is stored as text because a float entry would round large sums: 16777217 would come
  // back as 16777216.
  engine::Prefs::current().setString(EarningKey, engine::json::formatDouble(_earning));
}

void DrinkMgr::onDestroyed() {
  FullSave::RemoveWriter(this);
  if (Instance == this) Instance = nullptr;
}

void DrinkMgr::onUpdate() {
  if (GuideServices::IsRunGuide()) return;
  // A tavern not built yet serves nothing.
  if (auto* chapter = DatasManager::GetUserData<BeanChapter>(); !chapter || !chapter->GetBuilderHasBuilded(buildId))
    return;
  // Time counts only past the two returns above, so a guide or an unbuilt tavern pauses the timer
  // without resetting it.
  _timer += engine::Time::deltaTime();
  if (_timer >= IncomeSeconds) {
    _timer = 0;
    AddEarning();
  }
}

void DrinkMgr::AddEarning() {
  if (auto* bubble = iGetGold.get(); bubble && !bubble->activeSelf()) bubble->setActive(true);
  if (auto* chapter = DatasManager::GetUserData<BeanChapter>()) _earning += chapter->GetFacilityIncome(buildId);
}

void DrinkMgr::SetCamLook() {
  auto* target = camLookPos.get();
  auto* zoom = ZoomInOut::Instance;
  if (!target || !zoom) return;
  // The zoom is halfway between the limits: with 4 and 10 it is 7.
  zoom->FocusTargetWithScale(target->transform(), (zoom->GetCameraMinSize() + zoom->GetCameraMaxSize()) / 2);
}

void DrinkMgr::onTap() {
  if (BuildMgr::IsCantClick()) return;
  // The event is sent before the branch, so collecting and opening the window both report it.
  GuideServices::SendEvent("ClickBar");
  auto* bubble = iGetGold.get();
  if (bubble && bubble->activeSelf()) {
    bubble->setActive(false);
    const double amount = _earning;
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() + amount);
    GameServices::PlayEffect("getcoins");
    OrvMgr::Event_coin_get(ResType::tavern, amount, AdsPage::None);
    FacilityServices::ShowPayment(amount, transform().position(), true);
    _earning = 0;
    return;
  }
  AcademyServices::ShowWindow(WindowNames::TavernWindow, {buildId});
  GameServices::PlayEffect("clickbtn");
}
