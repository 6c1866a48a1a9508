/*
 * Implements what the campus rooms share. onCreated builds the waiting lines and fetches the
 * records that the level, seat, income and lesson queries read, so those queries work only after
 * it has run. onStarted links the room to its lock flag and to currency changes, and onDestroyed
 * undoes that link. Guests are handed to a line, which then moves them itself. Place operations a
 * room kind does not override end in an exception.
 */
#include "academy/rooms/RoomBase.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "academy/build/BuildLockCtr.h"
#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "academy/soldiers/PlayerBase.h"
#include "core/effects/ZoomInOut.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataStaff.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/Log.h"
#include "engine/values/Random.h"

namespace {

// The class name of the room's kind, readable where the compiler can demangle it.
std::string KindName(const RoomBase& room) {
  // The reference is to a polymorphic type, so typeid yields the derived kind, not RoomBase.
  const char* name = typeid(room).name();
#if __has_include(<cxxabi.h>)
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer that the caller owns, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  if (status == 0 && readable) return readable.get();
#endif
  // Reached without the ABI header or when demangling failed; the raw name still identifies the
  // kind.
  return name;
}

}  // namespace

RoomBase::~RoomBase() = default;

void RoomBase::onCreated() {
  QueueMgr = std::make_unique<RoomQueueMgr>();
  Bean = DatasManager::GetUserData<BeanChapter>();
  Data = DatasManager::GetUserData<DataBuilder>();
  StaffData = DatasManager::GetUserData<DataStaff>();
  // Needs the QueueMgr made above. Derived rooms call this base method first for the same reason.
  QueueMgr->SetQueueList(gameObject());
  ASource = getComponent<engine::AudioSource>();
}

void RoomBase::onStarted() {
  if (auto* flag = buildLockCtr.get()) flag->Init(buildId, this);
  if (auto* eff = effBuild.get()) eff->setActive(false);
  // The handler captures this, so it must be disconnected before the room goes away; onDestroyed
  // does so with the same key. The virtual call lets a derived room react in its own way.
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys k) { OnDataModifyHandleSingle(k); });
}

void RoomBase::onDestroyed() {
  ChangeNotify::DataModifyHandleSingle().disconnect(this);
  PlayerBase::WakeQueueWatches();  // a guest's task may sleep on this room
}

void RoomBase::OnDataModifyHandleSingle(ChangeNotifys changeNotifies) {
  // Only gold and honor changes refresh the lock flag; other changes leave it as it was.
  if (changeNotifies != ChangeNotifys::GoldChange && changeNotifies != ChangeNotifys::HonorChange) return;
  if (auto* flag = buildLockCtr.get()) flag->RefreshState();
}

void RoomBase::EnqueueGuest(PlayerBase* player, bool isToQueueLast, bool isLoad) {
  // In a room without lines the guest is not queued and gets no signal.
  if (auto* line = QueueMgr->GetEmptyQueue()) line->Enqueue(player, isToQueueLast, isLoad);
}

void RoomBase::EnqueueGuest(PlayerBase* player, int queueIndex, bool isToQueueLast, bool isLoad) {
  // Only the range of the index is checked, not whether the line is open.
  if (auto* line = QueueMgr->GetQueue(queueIndex)) line->Enqueue(player, isToQueueLast, isLoad);
}

void RoomBase::RefreshLvAdorn() {
  bool built = IsBuild();
  if (auto* v = viewLock.get()) v->setActive(!built);
  if (auto* v = viewUnlock.get()) v->setActive(built);
  int level = GetBuildLv();
  // One adornment step per ten levels, by integer division: level 25 gives k = 2, so lvAdorns 0, 1
  // and 2 are shown and later ones hidden.
  int k = level / 10;
  for (int i = 0; i < int(lvAdorns.size()); ++i)
    if (auto* a = lvAdorns[i].get()) a->setActive(k >= i);
  // Unlike lvAdorns, which add up, at most one override shows, so they are all hidden first. The
  // index stops at the last entry: with three overrides, level 45 gives k = 4 and shows entry 2.
  if (!overrideLvAdorns.empty()) {
    for (auto& h : overrideLvAdorns)
      if (auto* a = h.get()) a->setActive(false);
    if (auto* a = overrideLvAdorns[std::min<std::size_t>(k, overrideLvAdorns.size() - 1)].get()) a->setActive(true);
  }
  // Derived rooms run this before their desk refresh, so by then both values already hold the
  // current level and seats.
  LastBuildLv = level;
  LastSeatNum = GetSeatNum();
  RefreshGemAdorn();
}

void RoomBase::onTap() {
  if (BuildMgr::IsCantClick()) return;
  OnClick();
}

void RoomBase::OnClick() {
  if (IsBuild()) AcademyServices::ShowWindow(WindowNames::TrainingRoomWindow, TrainingRoomArgs({.build = buildId}));
  // Sent for building 5 even while it is unbuilt, when no window opens.
  if (buildId == 5) GuideServices::SendEvent("ClickRoom1");
  GameServices::PlayEffect("clickbtn");
}

bool RoomBase::TaskOpenRefused() {
  // During a guide the step decides first; in Guide1 or without a guide the click lock still
  // applies.
  if (GuideServices::IsRunGuide() && GuideServices::CurrGuideStep() != GuideStep::Guide1) return true;
  return BuildMgr::IsCantClick();
}

void RoomBase::TaskOpen(int taskType, int targetIndex, const std::string& /*facilityGroup*/) {
  if (TaskOpenRefused()) return;
  // An unbuilt room opens no window but still plays the click sound.
  if (IsBuild())
    AcademyServices::ShowWindow(
        WindowNames::TrainingRoomWindow,
        TrainingRoomArgs({.build = buildId, .taskType = taskType, .taskTarget = targetIndex, .fromTask = true}));
  GameServices::PlayEffect("clickbtn");
}

float RoomBase::GetCheckInTime(int index) {
  return float(StaffData->StaffServerTime(index, Bean->GetStaffLv(buildId, index)));
}

int RoomBase::GetBuildLv() const { return Bean->GetBuilderLevel(buildId); }
int RoomBase::GetSeatNum() const { return Bean->GetHasSeatNumber(buildId); }
int RoomBase::GetAdvancedSeatNum() const { return Bean->GetAdvancedBuilderSeatNumber(buildId); }
bool RoomBase::IsBuild() const { return Bean->GetBuilderHasBuilded(buildId); }

int RoomBase::GetQueueCount(int index) const {
  auto* line = QueueMgr->GetQueue(index);
  // An index out of range counts as an empty line.
  return line ? line->GetQueueCount() : 0;
}

int RoomBase::GetRoomItemLv(const std::string& groupId) const { return Bean->GetFacilityLevel(groupId); }

float RoomBase::GetLearnTime() const {
  // A record made before the building had service-time stages holds level 0, which no stage covers.
  return float(Data->FuncBuilderUsingTime(buildId, std::max(1, Bean->GetLearnTimeLv(buildId))));
}

// The region selects the source: check-in and dormitory rooms use the initial income by building
// alone, dining rooms ask DatasManager, and the rest charge the lesson cost at the current level.
double RoomBase::GetBuildInCome() const {
  switch (roomRegion) {
    case SoldierTreeName::CheckIn:
    case SoldierTreeName::GoDorm:
      return Data->BaseBuilderInitIncome(buildId);
    case SoldierTreeName::DiningRoom:
      return DatasManager::Instance->DiningHallInCome(buildId);
    default:
      return DatasManager::FuncBuilderStudyCost(buildId, GetBuildLv());
  }
}

bool RoomBase::IsStudySucc() const {
  double odds = DatasManager::FuncBuilderStudySuccessOdds(buildId, GetBuildLv());
  double m = BuildMgr::IsSpeedUpTraning ? 2 : 1;
  double r = engine::Random::shared().value();
  // The odds are percentages, so the draw is scaled by 100. Odds of 30 lose to a draw of 0.45 (30
  // > 45 fails), but doubled by the speed-up they win (60 > 45).
  return odds * m > r * 100;
}

// True only for a room with a free place and exactly one line, open and without members; two empty
// lines give false. A kind that does not override HasEmptyPlace throws here.
bool RoomBase::IsQueuesEmpty() {
  if (!HasEmptyPlace()) return false;
  if (QueueMgr->GetQueueLength() != 1) return false;
  return QueueMgr->IsUnlock(0) && QueueMgr->GetQueue(0)->GetQueueCount() == 0;
}

void RoomBase::SetCamLook(float size, std::function<void()> callback) {
  auto* look = camLookPos.get();
  // Nothing to look at: whoever waits on the focus goes on at once.
  if (!look || !ZoomInOut::Instance) {
    if (callback) callback();
    return;
  }
  ZoomInOut::Instance->FocusTargetWithScale(look->transform(), size, std::move(callback));
}

void RoomBase::ShowBuildEffect() {
  GameServices::PlayEffect("ui_build_up");
  GameServices::PlayEffect("firework");
  // onStarted switched this object off, so activating it is what makes the effect appear.
  if (auto* eff = effBuild.get()) eff->setActive(true);
}

void RoomBase::RefreshGemAdorn() {
  if (auto* gem = gemAdorn.get()) gem->setActive(Bean->GetBuildSpecialSkillUnLock(buildId));
}

void RoomBase::NotImplemented(const char* operation) const {
  throw NotImplementedError(std::string(operation) + " is not implemented on " + KindName(*this) +
                            " (the room of building " + std::to_string(buildId) + ")");
}

// NotImplemented is [[noreturn]], which is why these defaults need no return value.
bool RoomBase::HasEmptyPlace() { NotImplemented("HasEmptyPlace"); }
void RoomBase::SetPlayer(PlayerBase*) { NotImplemented("SetPlayer"); }
int RoomBase::GetPlayerIndex(PlayerBase*) { NotImplemented("GetPlayerIndex"); }
engine::GameObject* RoomBase::GetPoint() { NotImplemented("GetPoint"); }
RoomItemBase* RoomBase::GetRoom() { NotImplemented("GetRoom"); }
RoomItemBase* RoomBase::GetRoom(int, int) { NotImplemented("GetRoom"); }
void RoomBase::ActivityAdvanced() { NotImplemented("ActivityAdvanced"); }

void OfficeRoomMgr::onStarted() {
  RoomBase::onStarted();
  // The refresh reads Bean, which onCreated has set by now.
  RefreshLvAdorn();
  IsInit = true;
}

void OfficeRoomMgr::OnClick() {
  GuideServices::SendEvent("ClickTeacher");
  // Opens whether or not the office is built, unlike the base OnClick.
  AcademyServices::ShowWindow(WindowNames::TeacherListWindow, TeacherListArgs({.build = buildId}));
  GameServices::PlayEffect("clickbtn");
}
