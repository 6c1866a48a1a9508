/*
 * Ties the campus rooms to the change notifications and decides which changes get a camera visit.
 * Creation collects the rooms and the user data, the start connects two notification signals and
 * the heartbeat routine, and destruction disconnects the signals. A change that names building
 * groups starts RefreshBuild, while BuildAnimation starts PresentBuild for one room. Both routines
 * hold the camera through the shared _presenting count, so each BeginPresenting needs its
 * EndPresenting.
 */
#include "academy/build/BuildMgr.h"

#include <algorithm>

#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyServices.h"
#include "core/effects/EffectMgr.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataAdvert.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"

engine::Signal<>& BuildMgr::ActionTimerRefreshForSecond() {
  static engine::Signal<> heartbeat;
  return heartbeat;
}

BuildMgr::~BuildMgr() {
  // A newer manager may have taken Instance before the old one goes, so only the current holder
  // clears it.
  if (Instance == this) Instance = nullptr;
}

void BuildMgr::onCreated() {
  Instance = this;
  // The signal is a function static and outlives the manager, so subscribers left from an earlier
  // one would otherwise still be called.
  ActionTimerRefreshForSecond().disconnectAll();
  buildList.clear();
  if (auto* root = gameScene.get())
    for (auto* room : root->getComponentsInChildren<RoomBase>()) buildList.emplace_back(room);
  if (auto* cam = mtCamera.get()) gameCamera_ = cam->getComponent<engine::Camera>();
  _dataBuilder = DatasManager::GetUserData<DataBuilder>();
  _dataTeacher = DatasManager::GetUserData<DataTeacher>();
  _beanChapter = DatasManager::GetUserData<BeanChapter>();
}

void BuildMgr::onStarted() {
  if (auto* mask = touchMask.get()) mask->setActive(false);
  ChangeNotify::DataModifyHandleByIntArray().connect(
      this, [this](ChangeNotifys k, const std::vector<int>& ids) { OnDataChange(k, ids); });
  ChangeNotify::DataModifyHandleSingle().connect(this, [this](ChangeNotifys k) { OnDataChangeSingle(k); });
  startRoutine(Heartbeat());
  if (auto* soldiers = DatasManager::GetUserData<BeanSolider>(); soldiers && soldiers->GetSoliderIsUnlock(2))
    SetCameraBound();
  InitAdsButton();
  StandDefaultOffice();
}

void BuildMgr::StandDefaultOffice() {
  constexpr int office = 17;
  auto* tables = DatasManager::GetUserData<DataBuilder>();
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  if (!tables || !chapter) return;
  // Only a missing flag is written, so a repeated call changes nothing.
  if (auto* row = tables->GetBuilder(office); row && row->DefaultStatus == 1 && !chapter->GetBuilderHasBuilded(office))
    chapter->SetBuilderHasBuilded(office, true);
}

void BuildMgr::onDestroyed() {
  ChangeNotify::DataModifyHandleByIntArray().disconnect(this);
  ChangeNotify::DataModifyHandleSingle().disconnect(this);
  if (Instance == this) Instance = nullptr;
}

const engine::MethodTable* BuildMgr::methodTable() const {
  // Delayed calls find these methods by name, so the strings must stay equal to those
  // InitAdsButton passes to invoke.
  static const auto table = engine::MethodTable::of<BuildMgr>({{"ShowAdExpand", &BuildMgr::ShowAdExpand},
                                                               {"ShowAdRewardCoin", &BuildMgr::ShowAdRewardCoin},
                                                               {"ShowAdSpeed", &BuildMgr::ShowAdSpeed}});
  return &table;
}

RoomBase* BuildMgr::GetBuild(int buildId) const {
  // A handle whose room is gone gives null and is passed over; the first match wins.
  for (auto& h : buildList)
    if (auto* r = h.get(); r && r->buildId == buildId) return r;
  return nullptr;
}

RoomBase* BuildMgr::GetBuild(SoldierTreeName region) const {
  for (auto& h : buildList)
    if (auto* r = h.get(); r && r->roomRegion == region) return r;
  return nullptr;
}

bool BuildMgr::IsCantClick() {
  if (IsFighting) return true;
  // Without a manager the drag test is skipped, and only the fight flag and the interface tests
  // decide.
  if (Instance) {
    if (auto* cam = Instance->mtCamera.get())
      if (auto* input = cam->getComponent<engine::TouchInputController>();
          input && (input->isDragging() || input->isPinching()))
        return true;
  }
  if (engine::Input::pointerOverUI()) return true;
  // The count is tested first because touch(0) exists only while a finger is down.
  return engine::Input::touchCount() > 0 && engine::Input::pointerOverUI(engine::Input::touch(0).fingerId);
}

void BuildMgr::LockCamera(bool isLock) {
  auto* cam = mtCamera.get();
  // Locking ends a motion under way before the camera is disabled. The mask follows the lock even
  // when there is no camera.
  if (isLock && cam) cam->stopMotion();
  if (auto* mask = touchMask.get()) mask->setActive(isLock);
  if (!cam) return;
  if (auto* input = cam->getComponent<engine::TouchInputController>()) input->setEnabled(!isLock);
  cam->setEnabled(!isLock);
}

void BuildMgr::WidenCameraBound(engine::TouchCamera& camera, engine::Vec2 min, engine::Vec2 max) {
  // Each side moves outward only: an area of x 0 to 10 asked to include -5 to 8 becomes -5 to 10.
  // The recompute comes last, when both corners are set.
  camera.boundaryMin = {std::min(min.x, camera.boundaryMin.x), std::min(min.y, camera.boundaryMin.y)};
  camera.boundaryMax = {std::max(max.x, camera.boundaryMax.x), std::max(max.y, camera.boundaryMax.y)};
  camera.boundaryRecompute();
}

void BuildMgr::SetCameraBound() {
  if (auto* cam = mtCamera.get()) WidenCameraBound(*cam, boundaryMin, boundaryMax);
}

void BuildMgr::BuildAnimation(RoomBase* roomBase) {
  if (roomBase) startRoutine(PresentBuild(roomBase));
}

void BuildMgr::RefreshAllBuild() {
  for (auto& h : buildList) {
    auto* room = h.get();
    if (!room) continue;
    // The try stands inside the loop, so a room that throws is logged and the rooms after it are
    // still redrawn.
    try {
      room->ShowBuildEffect();
      room->RefreshLvAdorn();
    } catch (const std::exception& e) {
      engine::Log::error(e.what());
    }
  }
}

void BuildMgr::OnDataChangeSingle(ChangeNotifys changeNotify) {
  if (changeNotify == ChangeNotifys::TrainingSpeedBegin) IsSpeedUpTraning = true;
  if (changeNotify == ChangeNotifys::TrainingSpeedEnd) IsSpeedUpTraning = false;
}

void BuildMgr::OnDataChange(ChangeNotifys kind, const std::vector<int>& buildIds) {
  switch (kind) {
    case ChangeNotifys::BuilderBuild:
    case ChangeNotifys::BuilderLvUp:
    case ChangeNotifys::BaseAddNewStaff:
    case ChangeNotifys::TeacherUnlock:
      // Every notification gets a routine of its own, so several may run at once; the _presenting
      // count keeps the camera locked until the last of them ends.
      startRoutine(RefreshBuild(buildIds, kind));
      break;
    default:
      break;
  }
}

void BuildMgr::TestSetSpeedUp() { ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin); }
void BuildMgr::TestSetSpeedDown() { ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedEnd); }

void BuildMgr::InitAdsButton() {
  if (engine::Prefs::current().getInt("Guide1", 0) != 1) return;
  auto* adverts = DatasManager::GetUserData<DataAdvert>();
  if (!adverts) return;
  invoke("ShowAdExpand", adverts->GetAdvertEnterTime(1));
  invoke("ShowAdRewardCoin", adverts->GetAdvertEnterTime(2));
  invoke("ShowAdSpeed", adverts->GetAdvertEnterTime(3));
}

void BuildMgr::ShowAdExpand() { AcademyServices::ShowADIcon(AdvertType::Expand); }
void BuildMgr::ShowAdRewardCoin() { AcademyServices::ShowADIcon(AdvertType::RewardCoin); }
void BuildMgr::ShowAdSpeed() { AcademyServices::ShowADIcon(AdvertType::Speed); }

void BuildMgr::onTap() {
  if (IsCantClick()) return;
  AcademyServices::ShowWindow(WindowNames::GeneralInformationWindow, {1});
  GameServices::PlayEffect("clickbtn");
}

engine::Routine BuildMgr::Heartbeat() {
  while (true) {
    co_await engine::wait(1);
    ActionTimerRefreshForSecond().raise();
  }
}

void BuildMgr::BeginPresenting() {
  // With two overlapping presentations the count goes 0, 1, 2, 1, 0: the camera locks on the first
  // step and unlocks on the last.
  if (_presenting++ == 0) LockCamera(true);
}

void BuildMgr::EndPresenting() {
  // The test against zero keeps an unmatched call from driving the count negative, which would
  // stop the next presentation from locking.
  if (_presenting > 0 && --_presenting == 0) LockCamera(false);
}

// The ids are taken by value because the routine lives on across its waits, when the sender's list
// may be gone. Inside the loop a room is left with continue, never return, so that EndPresenting
// is reached.
engine::Routine BuildMgr::RefreshBuild(std::vector<int> buildIds, ChangeNotifys kind) {
  BeginPresenting();
  for (int id : buildIds) {
    engine::Handle<RoomBase> room = GetBuild(id);
    if (!room) continue;
    int teacherGroup = 0;
    bool playSound = true;
    if (kind == ChangeNotifys::BuilderLvUp) {
      if (auto* gem = room->gemAdorn.get()) {
        bool wasShown = gem->activeSelf();
        room->RefreshGemAdorn();
        // A gem that has just appeared brings its own effect and sound. Clearing playSound mutes
        // the later chest sound and also keeps this room from being skipped below.
        if (!wasShown && gem->activeSelf()) {
          playSound = false;
          if (EffectMgr::Instance) EffectMgr::Instance->ShowNewAorn(gem->transform().position(), true);
          GameServices::PlayEffect("ui_chest_open");
        }
      }
      if (id == 10) {
        room->RefreshLvAdorn();
        GameServices::PlayEffect("ui_chest_open");
      }
    }
    if (_dataBuilder && _dataTeacher) {
      int candidate = _dataTeacher->GetTheachersGroupOnBuildId(_dataBuilder->FuncBuildType(id));
      auto listed = AcademyServices::TeacherGroups();
      bool inList = std::find(listed.begin(), listed.end(), id) != listed.end();
      if (AcademyServices::IsTeacherLock(candidate) && (kind == ChangeNotifys::TeacherUnlock || inList))
        teacherGroup = candidate;
    }
    // A level-up with nothing new to show gets no camera visit. The division compares tens of
    // levels: from 11 to 12 both give 1 and the room may be skipped, from 19 to 20 they give 1 and
    // 2 and it is shown. A changed seat count, a teacher to show, or a dormitory or dining room
    // also prevents the skip.
    if (kind == ChangeNotifys::BuilderLvUp && playSound && teacherGroup == 0 && !room->isDormOrDinning &&
        room->LastBuildLv / 10 == room->GetBuildLv() / 10 && room->LastSeatNum == _beanChapter->GetHasSeatNumber(id))
      continue;
    room->SetCamLook(10, {});
    co_await engine::wait(1);
    // The room may have been destroyed during the wait, so the handle is tested again before use.
    if (!room) continue;
    if ((kind == ChangeNotifys::TeacherUnlock || kind == ChangeNotifys::BuilderLvUp) && playSound)
      GameServices::PlayEffect("ui_chest_open");
    room->RefreshLvAdorn();
    if (teacherGroup > 0) AcademyServices::ShowTeacher(teacherGroup);
    if (kind == ChangeNotifys::BuilderBuild) {
      room->ShowBuildEffect();
      co_await engine::wait(2);
    } else {
      co_await engine::wait(0.5);
    }
    // Going from level 9 to 10 changes the tens, so the skip above cannot swallow the level-up
    // that first meets this condition.
    if (room && room->buildId == 6 && room->GetBuildLv() >= 10) GuideServices::DoStartGuide(GuideStep::GuideRecruit);
  }
  EndPresenting();
}

engine::Routine BuildMgr::PresentBuild(engine::Handle<RoomBase> room) {
  BeginPresenting();
  room->SetCamLook(10, {});
  co_await engine::wait(0.5);
  // If the room vanished during the wait, only the drawing is left out; the routine still runs on
  // to EndPresenting.
  if (room) {
    room->ShowBuildEffect();
    room->RefreshLvAdorn();
  }
  co_await engine::wait(0.5);
  EndPresenting();
}
