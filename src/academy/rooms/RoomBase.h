// The abstract room: a campus building soldiers visit. It knows its building group and the soldier tree it serves,
// shows its built look and level adornments, owns its waiting lines, and answers what the soldier tasks, the room
// places and the windows ask: free places, desk times, the income of one service and the odds of a lesson.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "academy/rooms/QueueBehaviour.h"
#include "academy/soldiers/SoldierTreeName.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Audio.h"
#include "engine/ui/Input.h"

class BeanChapter;
class BuildLockCtr;
class DataBuilder;
class DataStaff;
class PlayerBase;
class RoomItemBase;

// The operation exists on the room kind but is not meant for it; no caller reaches it.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The room's set of waiting lines.
using RoomQueueMgr = QueueBehaviour;

class RoomBase : public engine::Component, public engine::TapHandler {
 public:
  // Scene values.
  SoldierTreeName roomRegion = SoldierTreeName::CheckIn;
  int buildId = 0;
  bool isDormOrDinning = false;
  engine::Handle<engine::GameObject> viewLock, viewUnlock;
  engine::Handle<BuildLockCtr> buildLockCtr;
  std::vector<engine::Handle<engine::GameObject>> lvAdorns, overrideLvAdorns;
  engine::Handle<engine::GameObject> gemAdorn;
  engine::Handle<engine::GameObject> camLookPos;
  engine::Handle<engine::GameObject> effBuild;

  // Made when created.
  std::unique_ptr<RoomQueueMgr> QueueMgr;
  BeanChapter* Bean = nullptr;
  const DataBuilder* Data = nullptr;
  const DataStaff* StaffData = nullptr;
  engine::Handle<engine::AudioSource> ASource;
  bool IsInit = false;
  // What the last adornment refresh saw.
  int LastBuildLv = 0;
  int LastSeatNum = 0;

  ~RoomBase() override;

  int BuildId() const { return buildId; }
  engine::GameObject* CamLookPos() const { return camLookPos.get(); }

  virtual void OnDataModifyHandleSingle(ChangeNotifys changeNotifies);
  virtual void EnqueueGuest(PlayerBase* player, bool isToQueueLast, bool isLoad);
  virtual void EnqueueGuest(PlayerBase* player, int queueIndex, bool isToQueueLast, bool isLoad);
  // The place operations; a kind that has no use for one leaves it out, and the default raises
  // NotImplementedError naming the kind and the operation.
  virtual bool HasEmptyPlace();
  virtual void SetPlayer(PlayerBase* player);
  virtual int GetPlayerIndex(PlayerBase* player);
  virtual bool HasPlayerIn() { return false; }
  virtual engine::GameObject* GetPoint();
  virtual RoomItemBase* GetRoom();
  virtual RoomItemBase* GetRoom(int roomFacilityId, int roomId);
  virtual void ActivityAdvanced();
  virtual void RefreshLvAdorn();
  // The tap hook; ignored while BuildMgr::IsCantClick holds.
  void onTap() override;
  virtual void OnClick();
  virtual void TaskOpen(int taskType, int targetIndex, const std::string& facilityGroup);
  virtual float GetCheckInTime(int index);
  virtual void SetActivityProgress(int /*index*/, bool /*isShow*/) {}
  virtual void SetProgress(int /*index*/, float /*timer*/, float /*timeMax*/) {}
  virtual float GetProgressFillAmount(int /*index*/) { return 0; }

  int GetBuildLv() const;
  int GetSeatNum() const;
  int GetAdvancedSeatNum() const;
  bool IsBuild() const;
  // Soldiers in line `index`, the one served at its head included.
  int GetQueueCount(int index) const;
  int GetRoomItemLv(const std::string& groupId) const;
  float GetLearnTime() const;
  double GetBuildInCome() const;
  bool IsStudySucc() const;
  bool IsQueuesEmpty();
  // Focuses the camera on camLookPos; without a focus point or a camera focus the callback runs at once.
  void SetCamLook(float size, std::function<void()> callback);
  void ShowBuildEffect();
  void RefreshGemAdorn();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  // Raises NotImplementedError for `operation`, naming the room's kind and building.
  [[noreturn]] void NotImplemented(const char* operation) const;

  // Refused while IsCantClick holds or a guide step other than Guide1 runs.
  static bool TaskOpenRefused();
};

// The teachers' office: no places, no lines; a tap lists the teachers.
class OfficeRoomMgr : public RoomBase {
 public:
  void SetPlayer(PlayerBase*) override {}
  void OnClick() override;

 protected:
  // The base start, then the first refresh: the office shows its built or unbuilt look from the start.
  void onStarted() override;
};
