/*
 * Links three levels: dormitories own the beds, a check-in desk answers for the dormitories in its
 * list, and the registry finds desks and adds up their figures. A desk has no beds of its own, so
 * its searches pass down to BedRoomBase. The registry is reached through Instance, which is set in
 * onCreated and must not be used before that.
 */
#include "academy/rooms/DormMgr.h"

#include <string>

#include "academy/rooms/RoomDesks.h"
#include "academy/scene/AcademyServices.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/values/Random.h"

// ---- dormitory

bool DormMgr::HasEmptyPlace() { return GetRoom() != nullptr; }

void DormMgr::RefreshLvAdorn() {
  RefreshLooks();
  int seats = GetSeatNum();
  // A seat number of 4 opens beds 0 to 3 and closes the rest; seats beyond the list have no
  // effect.
  for (int i = 0; i < int(roomItemControls.size()); ++i) OpenPlace(i, i < seats);
  RefreshDecorations();
}

void DormMgr::OnClick() { OpenOnTap(WindowNames::DormitoryWindow, DormitoryArgs({.build = buildId})); }

void DormMgr::TaskOpen(int taskType, int targetIndex, const std::string& /*facilityGroup*/) {
  OpenQuest(WindowNames::DormitoryWindow,
            DormitoryArgs({.build = buildId, .taskType = taskType, .taskTarget = targetIndex}));
}

// ---- check-in desk

void DormCheckControl::onStarted() {
  RoomBase::onStarted();
  RefreshLvAdorn();
  if (auto* bar = iProgress.get()) {
    // The bar starts empty and hidden, so the first request to show it counts as a change in
    // SetActivityProgress and also switches the clerk.
    bar->setFillAmount(0);
    RoomDesks::Holder(*bar)->setActive(false);
  }
}

void DormCheckControl::RefreshLvAdorn() {
  RoomBase::RefreshLvAdorn();
  QueueMgr->SetQueueUnlock(Bean->GetHasSpaceNumber(buildId));
}

// Dormitories that are not built add 0, as their count checks that itself.
bool DormCheckControl::HasEmptyPlace() {
  int free = 0;
  for (auto& h : dormList)
    if (h) free += h->GetEmptyPlaceCount();
  return free > 0;
}

// Dormitories fill in list order: a later one gives a bed only when the built ones before it have
// none free. The built check is needed here because the bed search does not make it.
RoomItemBase* DormCheckControl::GetRoom() {
  for (auto& h : dormList)
    if (auto* dorm = h.get(); dorm && dorm->IsBuild())
      if (auto* bed = dorm->GetRoom()) return bed;
  return nullptr;
}

// roomId is the dormitory's building id and roomFacilityId the bed's index in it: 2 and 11 give
// the third bed of building 11, free or not.
RoomItemBase* DormCheckControl::GetRoom(int roomFacilityId, int roomId) {
  for (auto& h : dormList)
    if (auto* dorm = h.get(); dorm && dorm->buildId == roomId) return dorm->GetRoom(roomFacilityId, roomId);
  return nullptr;
}

void DormCheckControl::OnClick() {
  AcademyServices::ShowWindow(WindowNames::RegistrationWindow, RegistrationArgs({.build = buildId}));
  GameServices::PlayEffect("clickbtn");
}

void DormCheckControl::SetActivityProgress(int /*index*/, bool isShow) {
  auto* bar = iProgress.get();
  // Repeated calls with the same state stop here, so the clerk's looping animation is not started
  // over each time. Without a bar the clerk does not change either.
  if (!bar || RoomDesks::IsShown(*bar) == isShow) return;
  RoomDesks::Holder(*bar)->setActive(isShow);
  if (auto* clerk = skeletonAnim.get()) clerk->setAnimation(0, isShow ? "look" : "read", true);
}

void DormCheckControl::SetProgress(int /*index*/, float timer, float timeMax) {
  // 3 of 4 seconds fill 0.75; a length of 0 shows a full bar instead of dividing by it.
  if (auto* bar = iProgress.get()) bar->setFillAmount(timeMax > 0 ? timer / timeMax : 1);
}

float DormCheckControl::GetProgressFillAmount(int /*index*/) {
  auto* bar = iProgress.get();
  return bar ? bar->fillAmount() : 0;
}

int DormCheckControl::GetUnlockDormCount() const {
  int n = 0;
  for (auto& h : dormList)
    if (h && h->IsBuild()) ++n;
  return n;
}

// ---- registry

DormCheckMgr::~DormCheckMgr() {
  // Compared first, so that an old registry going away does not clear the pointer of a newer one
  // that has replaced it.
  if (Instance == this) Instance = nullptr;
}

void DormCheckMgr::onCreated() { Instance = this; }

void DormCheckMgr::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// Only desks with at least one built dormitory enter the random draw. Free beds are not looked at,
// so the chosen desk may be full; null means that no dormitory is built.
DormCheckControl* DormCheckMgr::GetDormCheckControl() const {
  std::vector<DormCheckControl*> open;
  for (auto& h : controls)
    if (h && h->GetUnlockDormCount() > 0) open.push_back(h.get());
  if (open.empty()) return nullptr;
  return open[engine::Random::shared().range(0, int(open.size()))];
}

// Here buildId is a dormitory's building and the answer is the desk that lists it; Desk takes the
// desk's own building.
DormCheckControl* DormCheckMgr::GetDormCheckControl(int buildId) const {
  for (auto& h : controls)
    if (h)
      for (auto& dorm : h->dormList)
        if (dorm && dorm->buildId == buildId) return h.get();
  return nullptr;
}

int DormCheckMgr::GetUnlockDormCount() const {
  int n = 0;
  for (auto& h : controls)
    if (h) n += h->GetUnlockDormCount();
  return n;
}

// An unknown id is logged as an error, and the counts built on this lookup then answer 0.
DormCheckControl* DormCheckMgr::Desk(int buildId) const {
  for (auto& h : controls)
    if (h && h->buildId == buildId) return h.get();
  engine::Log::error("no dormitory check-in desk of building " + std::to_string(buildId));
  return nullptr;
}

int DormCheckMgr::GetDormCheckQueueCount(int buildId) const {
  auto* desk = Desk(buildId);
  return desk ? desk->GetQueueCount(0) : 0;
}

int DormCheckMgr::GetUnlockDormCount(int buildId) const {
  auto* desk = Desk(buildId);
  return desk ? desk->GetUnlockDormCount() : 0;
}

namespace {
// Two built dormitories with 4 and 6 open beds, of which 3 and 1 are taken, give 10 for all spaces
// and 4 for used ones. A null desk gives 0.
template <class Count>
int OverBuiltDorms(const DormCheckControl* desk, Count count) {
  int n = 0;
  if (desk)
    for (auto& h : desk->dormList)
      if (h && h->IsBuild()) n += count(*h);
  return n;
}
}  // namespace

int DormCheckMgr::GetDormAllSpaceCount(int buildId) const {
  return OverBuiltDorms(Desk(buildId), [](const DormMgr& d) { return d.GetAllPlaceCount(); });
}

int DormCheckMgr::GetDormUseCount(int buildId) const {
  return OverBuiltDorms(Desk(buildId), [](const DormMgr& d) { return d.GetUsePlaceCount(); });
}
