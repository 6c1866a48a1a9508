// The registration lobby: desks, each serving the head of its own line, opened by the room's space number, each
// with a service bar and a clerk who writes while the desk serves.
#pragma once

#include <vector>

#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomDesks.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"

class LobbyManager : public RoomBase {
 public:
  static inline LobbyManager* instance = nullptr;

  // Scene values.
  std::vector<engine::Handle<engine::GameObject>> itemLv;  // the desks, by desk index
  engine::Handle<engine::GameObject> enterPoints;          // where a registering soldier walks to
  RoomDesks::Bars i_progress;
  std::vector<engine::Handle<engine::Skeleton>> skeletonQt;  // each desk's clerk

  ~LobbyManager() override;

  // The queue task holds a registering soldier at its desk until the dressing room has room.
  bool HasEmptyPlace() override { return true; }
  void SetPlayer(PlayerBase*) override {}
  void ActivityAdvanced() override {}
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
