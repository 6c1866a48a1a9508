/*
 * Runs the airship's visit as a chain: an Expand notification triggers the arrival, the end of
 * that clip starts Drop, and Drop creates the recruits and triggers the departure. Without a live
 * animator no clip ends, so no recruits come.
 */
#include "academy/soldiers/AirshipMgr.h"

#include "academy/soldiers/SoldierManager.h"
#include "core/audio/FxSound.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataAdvert.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Random.h"

AirshipMgr::~AirshipMgr() {
  if (Instance == this) Instance = nullptr;
}

void AirshipMgr::onCreated() { Instance = this; }

void AirshipMgr::onStarted() {
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys kind) {
    if (kind == ChangeNotifys::Expand) ShowAirship();
  });
  if (auto* a = animator.get())
    a->clipEnded.connect(this, [this](const std::string& clip) {
      // Clips are matched against the trigger strings, so each clip must be named exactly as its
      // trigger.
      if (clip == _shipShow)
        OnAnimationFinished();
      else if (clip == _shipOut)
        OnAnimationOut();
    });
}

void AirshipMgr::onDestroyed() {
  ChangeNotify::DataModifyHandleSingle().disconnect(this);
  if (auto* a = animator.get()) a->clipEnded.disconnect(this);
  // A newer instance that has taken the place stays registered.
  if (Instance == this) Instance = nullptr;
}

void AirshipMgr::ShowAirship() {
  if (auto* s = skeletonAirship.get()) s->setAnimation(0, animFly, true);
  if (auto* a = animator.get()) a->setTrigger(_shipShow);
  FxSound::PlaySound(aSource.get(), fxHorn);
}

void AirshipMgr::OnAnimationFinished() {
  if (auto* s = skeletonAirship.get()) {
    s->setAnimation(0, animFsd, false);
    s->addAnimation(0, animStay, true);
  }
  startRoutine(Drop());
}

void AirshipMgr::OutAirship() {
  if (auto* a = animator.get()) a->setTrigger(_shipOut);
}

engine::Routine AirshipMgr::Drop() {
  co_await engine::wait(1);
  co_await engine::wait(1);
  auto* adverts = DatasManager::GetUserData<DataAdvert>();
  // Without advert data the count is 0, and the ship still leaves.
  const int n = adverts ? int(adverts->GetAdvertRewardNum(DataAdvert::ExpandOffer)) : 0;
  for (int i = 0; i < n; ++i) {
    // The upper bound is exclusive: 0 or 1, an even chance of either rank.
    const SoldierRank rank = engine::Random::shared().range(0, 2) == 0 ? SoldierRank::Normal : SoldierRank::Rank0;
    if (SoldierManager::Instance) SoldierManager::Instance->CreateSoldier(spawnPos.get(), rank, false, false);
    co_await engine::wait(1);
  }
  // With 3 recruits, they come 2, 3 and 4 seconds after landing, the horn sounds at 6 and the ship
  // leaves at 8.
  co_await engine::wait(1);
  if (auto* s = skeletonAirship.get()) {
    s->setAnimation(0, animSsd, false);
    s->addAnimation(0, animFly, true);
  }
  FxSound::PlaySound(aSource.get(), fxHorn);
  co_await engine::wait(1);
  co_await engine::wait(1);
  OutAirship();
}
