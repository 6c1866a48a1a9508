/*
 * Keeps the dressing room's booths in step with the soldiers using them. It takes the base room's
 * waiting lines, sums the limits of the open ones to decide whether another soldier fits, and
 * opens its window from a tap or a quest. Bar updates go through the RoomDesks helpers, and a bar
 * that changes state also switches the animation of that booth's door.
 */
#include "academy/rooms/DressingRoomManager.h"

#include "academy/scene/AcademyServices.h"
#include "core/effects/EffectMgr.h"
#include "core/windows/WindowNames.h"
#include "data/economy/GameServices.h"

DressingRoomManager::~DressingRoomManager() {
  // The comparison leaves instance alone when another dressing room has taken it over since.
  if (instance == this) instance = nullptr;
}

void DressingRoomManager::onCreated() {
  RoomBase::onCreated();
  instance = this;
  RoomDesks::HideAll(i_progress);
}

void DressingRoomManager::onStarted() {
  RoomBase::onStarted();
  RefreshLvAdorn();
  // Set last, so IsInit implies that the first refresh has filled LastBuildLv and LastSeatNum.
  IsInit = true;
}

void DressingRoomManager::onDestroyed() {
  RoomBase::onDestroyed();
  if (instance == this) instance = nullptr;
}

bool DressingRoomManager::HasEmptyPlace() {
  int room = 0;
  // Closed lines add nothing: with two open lines of limit 5 the sum is 10, so a count of 9 leaves
  // room and 10 does not.
  for (int i = 0; i < QueueMgr->GetQueueLength(); ++i)
    if (QueueMgr->IsUnlock(i)) room += QueueMgr->GetQueue(i)->queueLimit;
  return InDressingTreeCount < room;
}

void DressingRoomManager::RefreshLvAdorn() {
  RoomBase::RefreshLvAdorn();
  RoomDesks::Refresh(*this, itemLv, [](engine::Vec3 at) {
    if (EffectMgr::Instance) EffectMgr::Instance->ShowNewDressRoom(at);
  });
}

void DressingRoomManager::OnClick() {
  AcademyServices::ShowWindow(WindowNames::DressingRoomWindow, {buildId});
  GameServices::PlayEffect("clickbtn");
}

void DressingRoomManager::TaskOpen(int taskType, int targetIndex, const std::string& /*facilityGroup*/) {
  if (RoomDesks::QuestEntryRefused()) return;
  AcademyServices::ShowWindow(WindowNames::DressingRoomWindow, {buildId, taskType, targetIndex});
  GameServices::PlayEffect("clickbtn");
}

void DressingRoomManager::SetActivityProgress(int index, bool isShow) {
  if (!RoomDesks::Change(i_progress, index, isShow, *this)) return;
  auto* door = RoomDesks::SkeletonAt(skeletonHuanZhuangShi, index);
  if (!door) return;
  // The second clip is queued behind the first on track 0, so the door finishes moving before it
  // settles. Only the clip for changing loops.
  if (isShow) {  // the door closes while the soldier changes
    door->setAnimation(0, "guanmen", false);
    door->addAnimation(0, "huanzhuang", true);
  } else {
    door->setAnimation(0, "kaimen", false);
    door->addAnimation(0, "kaizhe", false);
  }
}

void DressingRoomManager::SetProgress(int index, float timer, float timeMax) {
  RoomDesks::SetFill(i_progress, index, timer, timeMax, *this);
}

float DressingRoomManager::GetProgressFillAmount(int index) { return RoomDesks::Fill(i_progress, index, *this); }
