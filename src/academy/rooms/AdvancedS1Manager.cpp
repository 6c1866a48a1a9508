/*
 * Runs one timer for a whole batch of soldiers. GetPoint takes a seat, SetPlayer adds a soldier to
 * the batch and ActivityAdvanced starts the timer, which onUpdate counts until it launches
 * EndAdvance. Results travel through each soldier's AdvancedState: 1 on joining, 2 when the timer
 * has ended, 10 read back as a success and then reset to 0. The flags isActivity and
 * isActivityDone keep a second timer or a second ending from starting meanwhile.
 */
#include "academy/rooms/AdvancedS1Manager.h"

#include <charconv>

#include <map>
#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "academy/soldiers/PlayerBase.h"
#include "core/audio/FxSound.h"
#include "core/effects/EffectMgr.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"

void AdvancedS1Manager::onCreated() {
  RoomBase::onCreated();
  _beanChapter = DatasManager::GetUserData<BeanChapter>();
  RoomDesks::HideAll(i_progress);
}

void AdvancedS1Manager::onStarted() {
  RoomBase::onStarted();
  if (auto* e = effIdle.get()) e->play();
  if (auto* e = effLoop.get()) e->stop();
  RefreshLvAdorn();
  for (int i = 0; i < int(roomItemControls.size()); ++i)
    if (auto* seat = roomItemControls[i].get()) seat->SetRoomBase(this, i);
}

bool AdvancedS1Manager::HasEmptyPlace() { return GetRoom() != nullptr; }

void AdvancedS1Manager::SetPlayer(PlayerBase* player) {
  if (!player) return;
  player->AdvancedState = 1;
  playerList.emplace_back(player);
}

int AdvancedS1Manager::GetPlayerIndex(PlayerBase* player) {
  for (int i = 0; i < int(playerList.size()); ++i)
    if (playerList[i].get() == player) return i;
  return -1;
}

engine::GameObject* AdvancedS1Manager::GetPoint() {
  for (auto& h : roomItemControls)
    if (auto* seat = h.get(); seat && !seat->IsUse()) {
      seat->SetUse(true);
      return seat->trainingData.standPoint.get();
    }
  return nullptr;
}

// Only looks: the seat is not marked as used, so two calls in a row can give the same one.
// GetPoint is the call that takes a seat.
RoomItemBase* AdvancedS1Manager::GetRoom() {
  for (auto& h : roomItemControls)
    if (auto* seat = h.get(); seat && seat->IsUnlock() && !seat->IsUse()) return seat;
  return nullptr;
}

RoomItemBase* AdvancedS1Manager::GetRoom(int roomFacilityId, int /*roomId*/) {
  if (roomFacilityId < 0 || roomFacilityId >= int(roomItemControls.size())) return nullptr;
  return roomItemControls[roomFacilityId].get();
}

void AdvancedS1Manager::ActivityAdvanced() {
  // A running timer is not restarted: a soldier who joins 5 s into an 8 s advancement waits only 3
  // s.
  if (isActivity) return;
  isActivity = true;
  serviceTime = 0;
  // Read anew at each start, because a speed-up during the last run may have left 2 here.
  serviceTimeMax = float(DatasManager::GetAdvanceTime(buildId));
  SetActivityProgress(0, true);
  SetProgress(0, 0, serviceTimeMax);
}

// With a seat number of 3 only the adornment at index 2 shows and seats 0 to 2 are unlocked; with
// 0 no adornment shows and every seat is locked.
void AdvancedS1Manager::RefreshLvAdorn() {
  LastBuildLv = GetBuildLv();
  int a = GetAdvancedSeatNum();
  LastSeatNum = a;
  for (int i = 0; i < int(lvAdorns.size()); ++i)
    if (auto* adorn = lvAdorns[i].get()) adorn->setActive(a == i + 1);
  for (int i = 0; i < int(roomItemControls.size()); ++i)
    if (auto* seat = roomItemControls[i].get()) seat->SetUnlock(i < a);
  for (auto& h : roomItemControls)
    if (auto* seat = h.get()) seat->SetFacilityShow();
  // This also changes a running advancement: 5 s elapsed against a new length of 4 ends it at the
  // next update.
  serviceTimeMax = float(DatasManager::GetAdvanceTime(buildId));
}

void AdvancedS1Manager::OnClick() {
  // Buildings 9 and 26 ignore taps, without window or sound, until buildings 8 and 15 are built.
  if (buildId == 9 && !Bean->GetBuilderHasBuilded(8)) return;
  if (buildId == 26 && !Bean->GetBuilderHasBuilded(15)) return;
  GuideServices::SendEvent("ClickAdvanced");
  AcademyServices::ShowWindow(WindowNames::AdvancedWindow, AdvancedArgs({.build = buildId}));
  GameServices::PlayEffect("clickbtn");
}

void AdvancedS1Manager::TaskOpen(int taskType, int targetIndex, const std::string& facilityGroup) {
  if (RoomDesks::QuestEntryRefused()) return;
  // The task's second target names the row to point at; a text that is no number points at none.
  int row = 0;
  const auto* end = facilityGroup.data() + facilityGroup.size();
  // "12" gives row 12, while "12a" stops before the end and gives 0. An empty text or a number too
  // large for an int leaves the initial 0.
  if (std::from_chars(facilityGroup.data(), end, row).ptr != end) row = 0;
  AcademyServices::ShowWindow(
      WindowNames::AdvancedWindow,
      AdvancedArgs({.build = buildId, .taskType = taskType, .taskTarget = targetIndex, .row = row}));
  GameServices::PlayEffect("clickbtn");
}

void AdvancedS1Manager::SetActivityProgress(int index, bool isShow) {
  if (auto* bar = RoomDesks::At(i_progress, index, *this); bar && RoomDesks::IsShown(*bar) != isShow)
    RoomDesks::Holder(*bar)->setActive(isShow);
  // The two effects swap even when the hall has no bar at this index.
  if (auto* e = effIdle.get()) isShow ? e->stop() : e->play();
  if (auto* e = effLoop.get()) isShow ? e->play() : e->stop();
}

void AdvancedS1Manager::SetProgress(int index, float timer, float timeMax) {
  RoomDesks::SetFill(i_progress, index, timer, timeMax, *this);
}

float AdvancedS1Manager::GetProgressFillAmount(int index) { return RoomDesks::Fill(i_progress, index, *this); }

void AdvancedS1Manager::onUpdate() {
  // The done flag covers the frames between the timer's end and the reset in EndAdvance; without
  // it each of those updates would start another ending.
  if (!isActivity || isActivityDone) return;
  serviceTime += float(engine::Time::deltaTime());
  // The elapsed time is kept: an advancement 2 s or more along ends at once when the speed-up starts.
  if (BuildMgr::IsSpeedUpTraning) serviceTimeMax = 2;
  SetProgress(0, serviceTime, serviceTimeMax);
  if (serviceTime >= serviceTimeMax) {
    isActivityDone = true;
    SetActivityProgress(0, false);
    startRoutine(EndAdvance());
  }
}

engine::Routine AdvancedS1Manager::EndAdvance() {
  // The batch moves into the routine so that its soldiers stay known across the waits while the
  // member list is free for others. The clear makes the moved-from list certain to be empty.
  std::vector<engine::Handle<PlayerBase>> batch = std::move(playerList);
  playerList.clear();
  co_await engine::endOfFrame();
  FxSound::PlaySound(ASource.get(), fxSuccess);
  // Handles are resolved again after each wait, since a soldier may be gone by then.
  for (auto& h : batch)
    if (auto* p = h.get()) p->AdvancedState = 2;
  // Reset before the second wait, so a new advancement can start while this batch is still
  // rolling.
  isActivity = false;
  isActivityDone = false;
  co_await engine::endOfFrame();  // each soldier's task rolls during the next frame
  // Each success credits the rank its soldier has risen to: one batch may roll different target ranks.
  std::map<int, int> successesByRank;
  // Any state other than 10 is left untouched. Successes at ranks 3, 3 and 4 give two credits,
  // rank 3 with a count of 2 and rank 4 with a count of 1.
  for (auto& h : batch)
    if (auto* p = h.get(); p && p->AdvancedState == 10) {
      ++successesByRank[int(p->Rank())];
      ++_succCount;
      // Cleared once counted, so the same success is not credited again.
      p->AdvancedState = 0;
    }
  for (auto [rank, count] : successesByRank) AddExpForAdvance(rank, count);
  _succCount = 0;
}

// Three successes at 5 experience each add 15 to the rank's record and show as one number over the
// hall.
void AdvancedS1Manager::AddExpForAdvance(int rank, int count) {
  if (count == 0) return;
  int per = Data->GetAdvanceModelExp(1, _beanChapter->GetAdvancedBuilderExpLv(buildId));
  auto* soldiers = DatasManager::GetUserData<BeanSolider>();
  // Without a record for the rank the experience is logged as an error and dropped, and no effect
  // appears.
  if (!soldiers->GetSoliderAttr(rank)) {
    engine::Log::error("no soldier record " + std::to_string(rank) + " for the advancement experience");
    return;
  }
  soldiers->SetSoliderExp(rank, soldiers->GetSoliderExp(rank) + count * per);
  if (EffectMgr::Instance) EffectMgr::Instance->ShowAddExp(double(count) * per, transform().position());
}
