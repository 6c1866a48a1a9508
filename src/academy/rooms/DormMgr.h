// Dormitories and the check-in desks that hand soldiers their beds. A dormitory's beds open with its seat number;
// a check-in desk serves like a registration desk, then gives a free bed in one of its dormitories. DormCheckMgr
// lists every desk with the dormitory figures the registration window shows.
#pragma once

#include <string>
#include <vector>

#include "academy/rooms/BedRoomBase.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"

class DormMgr : public BedRoomBase {
 public:
  bool HasEmptyPlace() override;
  int GetPlayerIndex(PlayerBase*) override { return 0; }
  engine::GameObject* GetPoint() override { return nullptr; }
  void RefreshLvAdorn() override;
  void OnClick() override;
  void TaskOpen(int taskType, int targetIndex, const std::string& facilityGroup) override;
};

class DormCheckControl : public RoomBase {
 public:
  // Scene values.
  engine::Handle<engine::Skeleton> skeletonAnim;  // the clerk
  engine::Handle<engine::Image> iProgress;        // the one service bar
  std::vector<engine::Handle<DormMgr>> dormList;  // the dormitories this desk serves

  // Some built dormitory of the desk has a free bed.
  bool HasEmptyPlace() override;
  void SetPlayer(PlayerBase*) override {}
  // The first free bed over the built dormitories, in list order.
  RoomItemBase* GetRoom() override;
  // In the dormitory of building roomId, the bed at roomFacilityId (a soldier's saved bed); none otherwise.
  RoomItemBase* GetRoom(int roomFacilityId, int roomId) override;
  void ActivityAdvanced() override {}
  void RefreshLvAdorn() override;
  void OnClick() override;
  // One bar: the index is ignored.
  void SetActivityProgress(int index, bool isShow) override;
  void SetProgress(int index, float timer, float timeMax) override;
  float GetProgressFillAmount(int index) override;

  int GetUnlockDormCount() const;

 protected:
  void onStarted() override;
};

class DormCheckMgr : public engine::Component {
 public:
  static inline DormCheckMgr* Instance = nullptr;
  std::vector<engine::Handle<DormCheckControl>> controls;  // scene: every check-in desk

  ~DormCheckMgr() override;

  // A desk drawn uniformly among those with a built dormitory; none when no desk has one.
  DormCheckControl* GetDormCheckControl() const;
  // The first desk serving the dormitory of that building group; none when no desk does.
  DormCheckControl* GetDormCheckControl(int buildId) const;
  // Built dormitories over all desks.
  int GetUnlockDormCount() const;
  // The following look the desk up by its own building group; an unknown desk is logged and counts 0.
  int GetDormCheckQueueCount(int buildId) const;  // line 0, the one served included
  int GetUnlockDormCount(int buildId) const;
  int GetDormAllSpaceCount(int buildId) const;
  int GetDormUseCount(int buildId) const;

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  DormCheckControl* Desk(int buildId) const;
};
