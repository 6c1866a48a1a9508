// The classroom: training stations that open with the room's seat number; a level-up that reveals a level
// adornment sparkles on every sprite and figure inside it.
#pragma once

#include <vector>

#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomItemBase.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Skeleton.h"

class RoomManager : public RoomBase {
 public:
  // Scene: the training stations, in seat order.
  std::vector<engine::Handle<RoomItemControl>> roomItemControls;

  bool HasEmptyPlace() override;
  // Some station is taken: the teacher teaches only then.
  bool HasPlayerIn() override;
  void SetPlayer(PlayerBase*) override {}
  int GetPlayerIndex(PlayerBase*) override { return 0; }
  engine::GameObject* GetPoint() override { return nullptr; }
  // The first open, free station in seat order, or none.
  RoomItemBase* GetRoom() override;
  // -1 gives the plain GetRoom; a station index gives that station; anything else none.
  RoomItemBase* GetRoom(int roomFacilityId, int roomId) override;
  void ActivityAdvanced() override {}
  void RefreshLvAdorn() override;

 protected:
  void onStarted() override;

 private:
  std::vector<engine::SpriteRenderer*> _tempAdorns;
  std::vector<engine::Skeleton*> _tempAdornsSkeleton;
  std::vector<bool> _changeAdorn;  // which level adornments showed before the refresh
};
