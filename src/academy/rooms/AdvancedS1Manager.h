// The advancement hall: trained soldiers sit down in batches. The first to sit starts one shared timer, later ones
// join the batch, and when it ends every soldier of the batch rolls its advancement at once; the hall then credits
// soldier experience for the batch's successes. Its seats open with the advancement seat number.
#pragma once

#include <vector>

#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomDesks.h"
#include "academy/rooms/RoomItemBase.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"

class AdvancedS1Manager : public RoomBase {
 public:
  // Scene values.
  engine::Handle<engine::ParticleSystem> effIdle;  // plays while the hall is idle
  engine::Handle<engine::ParticleSystem> effLoop;  // plays while an advancement runs
  RoomDesks::Bars i_progress;                      // the hall's bar at index 0
  std::vector<engine::Handle<RoomItemControl>> roomItemControls;
  engine::AudioClipPtr fxSuccess;

  float serviceTime = 0;                               // seconds elapsed of the running advancement
  float serviceTimeMax = 8;                            // its length
  std::vector<engine::Handle<PlayerBase>> playerList;  // the running batch
  bool isActivity = false;
  bool isActivityDone = false;

  bool HasEmptyPlace() override;
  // Joins the running batch.
  void SetPlayer(PlayerBase* player) override;
  // The soldier's place in the batch, -1 when absent.
  int GetPlayerIndex(PlayerBase* player) override;
  // Takes the first free seat and answers its stand point; none when every seat is taken.
  engine::GameObject* GetPoint() override;
  RoomItemBase* GetRoom() override;
  // -1 gives none; otherwise the seat at that index.
  RoomItemBase* GetRoom(int roomFacilityId, int roomId) override;
  // Starts an advancement unless one runs, in which case the caller simply joins it.
  void ActivityAdvanced() override;
  void RefreshLvAdorn() override;
  void OnClick() override;
  void TaskOpen(int taskType, int targetIndex, const std::string& facilityGroup) override;
  void SetActivityProgress(int index, bool isShow) override;
  void SetProgress(int index, float timer, float timeMax) override;
  float GetProgressFillAmount(int index) override;
  // Credits the experience of `count` successful advancements to the soldiers of `rank`.
  void AddExpForAdvance(int rank, int count);

 protected:
  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;

 private:
  engine::Routine EndAdvance();

  BeanChapter* _beanChapter = nullptr;
  int _succCount = 0;
};
