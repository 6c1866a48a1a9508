// The dressing room: booths, each serving the head of its own line, opened by the room's space number, each with a
// service bar and a booth door that closes while a soldier changes.
#pragma once

#include <vector>

#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomDesks.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"

class DressingRoomManager : public RoomBase {
 public:
  static inline DressingRoomManager* instance = nullptr;
  // Soldiers that registered and have not finished changing. Lives for the process; the soldier loader recounts it.
  static inline int InDressingTreeCount = 0;

  // Scene values.
  std::vector<engine::Handle<engine::GameObject>> itemLv;  // the booths, by booth index
  engine::Handle<engine::GameObject> enterPoint;           // where a changing soldier walks to
  RoomDesks::Bars i_progress;
  std::vector<engine::Handle<engine::Skeleton>> skeletonHuanZhuangShi;  // each booth's door

  ~DressingRoomManager() override;

  // Room while fewer soldiers are changing than the open lines hold.
  bool HasEmptyPlace() override;
  int GetPlayerIndex(PlayerBase*) override { return 0; }
  void RefreshLvAdorn() override;
  void OnClick() override;
  void TaskOpen(int taskType, int targetIndex, const std::string& facilityGroup) override;
  void SetActivityProgress(int index, bool isShow) override;
  void SetProgress(int index, float timer, float timeMax) override;
  float GetProgressFillAmount(int index) override;

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
};
