/*
 * Fills in the hooks of RewardCountdown for a building that pays soldier soul: the base's start
 * routine calls ReadStartValues before it loads the stored time, and its heartbeat calls OnReady
 * when the span runs out. GetRewarde closes the cycle by restarting the countdown, crediting the
 * soul and saving both. Level and reward are looked up on demand, while the interval is held from
 * the start.
 */
#include "academy/facilities/MagicTreeMgr.h"

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "bridge/OrvMgr.h"
#include "core/effects/UIEffectMgr.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/values/Format.h"

MagicTreeMgr::~MagicTreeMgr() {
  if (Instance == this) Instance = nullptr;
}

void MagicTreeMgr::onCreated() { Instance = this; }

void MagicTreeMgr::onDestroyed() {
  // Writes nothing if the start routine has not yet loaded the time, so a scene closed that early
  // keeps the stored value.
  StoreNextReady(false);
  RewardCountdown::onDestroyed();
  if (Instance == this) Instance = nullptr;
}

int MagicTreeMgr::GetBuildLv() const {
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  return chapter ? chapter->GetBuilderLevel(buildId) : 0;
}

int MagicTreeMgr::GetRewardeValue() const {
  auto* builder = DatasManager::GetUserData<DataBuilder>();
  return builder ? engine::truncateToInt32(builder->SpecialBuildGetNumber(buildId, GetBuildLv())) : 0;
}

// With no table the interval is 0, and a restarted countdown is ready again at the next heartbeat.
void MagicTreeMgr::ReadStartValues() {
  auto* builder = DatasManager::GetUserData<DataBuilder>();
  _timeInterval = builder ? builder->SpecialBuildTimeInterval(buildId, GetBuildLv()) : 0;
}

std::string MagicTreeMgr::CountdownText(engine::TimeSpan span) const { return FormatCountdown(span, true); }

void MagicTreeMgr::OnReady() {
  if (auto* label = tValue.get()) label->text = engine::format("+{0}", GetRewardeValue());
}

void MagicTreeMgr::GetRewarde() {
  if (!_canGetRewarde) return;  // a second press of the same reward
  // Clears the flag tested above and moves the time on before the save below, which then writes
  // the new time with the new soul.
  Restart();
  const int amount = GetRewardeValue();
  DatasManager::SetPlayerSoliderSoul(DatasManager::PlayerSoliderSoul() + amount);
  OrvMgr::Event_essence_get(ResType::rune_tree, amount);
  UIEffectMgr::FlyIcon(IconType::Soul, amount);
  // Stored with the soul at once: a restart must not find the old, passed time and pay again.
  StoreNextReady(true);
}

void MagicTreeMgr::onTap() {
  if (BuildMgr::IsCantClick()) return;
  AcademyServices::ShowWindow(WindowNames::SpecialWindow, {buildId});
  GameServices::PlayEffect("clickbtn");
}
