/*
 * Keeps the places and decorations of a room and answers which places are open and free. onStarted
 * hands each of them its group prefix and room, then calls the derived room's RefreshLvAdorn,
 * which is built from RefreshLooks, OpenPlace and RefreshDecorations. The counts and searches only
 * read the unlock and use flags which the places carry.
 */
#include "academy/rooms/BedRoomBase.h"

#include "academy/rooms/RoomDesks.h"
#include "academy/scene/AcademyServices.h"
#include "core/effects/EffectMgr.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/GameObject.h"

void BedRoomBase::onStarted() {
  RoomBase::onStarted();
  // Emptied first, so that a repeated start would not list a decoration twice.
  adornControls.clear();
  for (auto* adorn : gameObject()->getComponentsInChildren<AdornControl>()) adornControls.emplace_back(adorn);
  for (int i = 0; i < int(roomItemControls.size()); ++i)
    if (auto* place = roomItemControls[i].get()) {
      place->SetGroupId(groupIdHead);
      place->SetRoomBase(this, i);
    }
  for (auto& h : adornControls)
    if (auto* adorn = h.get()) {
      adorn->SetGroupId(groupIdHead);
      adorn->SetRoomBase(this);
    }
  RefreshLvAdorn();
  // Set last: places opened by the first refresh were open before the scene loaded and must not
  // sparkle.
  IsInit = true;
}

namespace {
// With 6 places, 4 of them unlocked and 1 of those in use, the three counts are 4, 3 and 1. Empty
// handles are passed over.
template <class Pred>
int CountPlaces(const BedRoomBase& room, Pred pred) {
  if (!room.IsBuild()) return 0;
  int n = 0;
  for (auto& h : room.roomItemControls)
    if (h && h->IsUnlock() && pred(*h)) ++n;
  return n;
}
}  // namespace

int BedRoomBase::GetAllPlaceCount() const {
  return CountPlaces(*this, [](const RoomBedControl&) { return true; });
}
int BedRoomBase::GetEmptyPlaceCount() const {
  return CountPlaces(*this, [](const RoomBedControl& p) { return !p.IsUse(); });
}
int BedRoomBase::GetUsePlaceCount() const {
  return CountPlaces(*this, [](const RoomBedControl& p) { return p.IsUse(); });
}

// Goes by the places' own flags and, unlike the counts, does not ask whether the room is built.
RoomItemBase* BedRoomBase::GetRoom() {
  for (auto& h : roomItemControls)
    if (auto* place = h.get(); place && place->IsUnlock() && !place->IsUse()) return place;
  return nullptr;
}

RoomItemBase* BedRoomBase::GetRoom(int roomFacilityId, int /*roomId*/) {
  if (roomFacilityId < 0 || roomFacilityId >= int(roomItemControls.size())) return nullptr;
  return roomItemControls[roomFacilityId].get();
}

void BedRoomBase::RefreshLooks() {
  LastBuildLv = GetBuildLv();
  LastSeatNum = GetSeatNum();
  bool built = IsBuild();
  if (auto* v = viewLock.get()) v->setActive(!built);
  if (auto* v = viewUnlock.get()) v->setActive(built);
}

void BedRoomBase::OpenPlace(int i, bool open, bool sparkle) {
  auto* place = roomItemControls[i].get();
  if (!place) return;
  // Must come before SetUnlock, which overwrites the old state that tells a newly opened place
  // from one already open.
  if (sparkle && IsInit && !place->IsUnlock() && open && EffectMgr::Instance)
    EffectMgr::Instance->ShowNewAorn(place->transform().position(), false);
  place->SetUnlock(open);
  place->SetFacilityShow();
}

void BedRoomBase::RefreshDecorations() {
  for (auto& h : adornControls)
    if (auto* adorn = h.get()) adorn->RefreshAdornState();
}

void BedRoomBase::OpenOnTap(std::string_view window, const WindowArgs& args) {
  if (IsBuild()) AcademyServices::ShowWindow(window, args);
  // The click sounds even when the room is not built and no window opens; a refused quest entry in
  // OpenQuest stays silent.
  GameServices::PlayEffect("clickbtn");
}

void BedRoomBase::OpenQuest(std::string_view window, const WindowArgs& args) {
  if (RoomDesks::QuestEntryRefused()) return;
  if (IsBuild()) AcademyServices::ShowWindow(window, args);
  GameServices::PlayEffect("clickbtn");
}
