/*
 * Keeps the stations and level adornments of a room in step with its seat number and level, and
 * hands out free stations. onStarted binds the stations to the room, refreshes once and only then
 * sets IsInit; later refreshes compare the states before and after to place their sparkles.
 * Whether a station is open or taken is kept in the station itself.
 */
#include "academy/rooms/RoomManager.h"

#include "core/effects/EffectMgr.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"

void RoomManager::onStarted() {
  RoomBase::onStarted();
  for (int i = 0; i < int(roomItemControls.size()); ++i)
    if (auto* station = roomItemControls[i].get()) station->SetRoomBase(this, i);
  RefreshLvAdorn();
  _changeAdorn.assign(lvAdorns.size(), false);
  IsInit = true;
}

bool RoomManager::HasEmptyPlace() { return GetRoom() != nullptr; }

bool RoomManager::HasPlayerIn() {
  for (auto& h : roomItemControls)
    if (h && h->IsUse()) return true;
  return false;
}

RoomItemBase* RoomManager::GetRoom() {
  for (auto& h : roomItemControls)
    if (auto* station = h.get(); station && station->IsUnlock() && !station->IsUse()) return station;
  return nullptr;
}

RoomItemBase* RoomManager::GetRoom(int roomFacilityId, int /*roomId*/) {
  if (roomFacilityId == -1) return GetRoom();
  if (roomFacilityId < 0 || roomFacilityId >= int(roomItemControls.size())) return nullptr;
  // An index gives its station even when that is locked or in use; only the -1 path filters.
  return roomItemControls[roomFacilityId].get();
}

void RoomManager::RefreshLvAdorn() {
  if (IsInit) {
    _changeAdorn.assign(lvAdorns.size(), false);
    // Taken ahead of the base refresh, because the comparison further down needs the old state.
    for (std::size_t i = 0; i < lvAdorns.size(); ++i) _changeAdorn[i] = lvAdorns[i] && lvAdorns[i]->activeSelf();
  }
  RoomBase::RefreshLvAdorn();
  int seats = GetSeatNum();
  for (int i = 0; i < int(roomItemControls.size()); ++i) {
    auto* station = roomItemControls[i].get();
    if (!station) continue;
    if (IsInit && !station->IsUnlock() && i < seats && EffectMgr::Instance)
      EffectMgr::Instance->ShowNewAorn(station->transform().position(), false);
    // The check above needs the old unlock flag, so it is changed only now; SetFacilityShow
    // follows because it shows the station by that flag. With 3 seats, stations 0 to 2 open.
    station->SetUnlock(i < seats);
    station->SetFacilityShow();
  }
  if (IsInit) {
    for (std::size_t i = 0; i < lvAdorns.size(); ++i) {
      auto* adorn = lvAdorns[i].get();
      if (!adorn || _changeAdorn[i] || !adorn->activeSelf()) continue;
      for (auto* s : adorn->getComponentsInChildren<engine::SpriteRenderer>()) _tempAdorns.push_back(s);
      for (auto* s : adorn->getComponentsInChildren<engine::Skeleton>()) _tempAdornsSkeleton.push_back(s);
    }
    if (EffectMgr::Instance) {
      for (auto* s : _tempAdorns) EffectMgr::Instance->ShowNewAorn(s->transform().position(), false);
      for (auto* s : _tempAdornsSkeleton) EffectMgr::Instance->ShowNewAorn(s->transform().position(), false);
    }
  }
  // These lists hold raw pointers, so they are emptied within the call that filled them.
  _tempAdorns.clear();
  _tempAdornsSkeleton.clear();
  LastBuildLv = GetBuildLv();
  LastSeatNum = seats;
}
