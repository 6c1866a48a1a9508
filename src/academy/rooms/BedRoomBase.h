// What dormitories and dining halls share: places (beds, table places) that open with the room's seat number,
// with facility group ids made from the room's prefix, and bought decorations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomItemBase.h"
#include "core/windows/Window.h"
#include "engine/kernel/Handle.h"

class BedRoomBase : public RoomBase {
 public:
  // Scene values.
  std::vector<engine::Handle<RoomBedControl>> roomItemControls;
  std::string groupIdHead;  // prefix of the facility group ids of the places and decorations
  // Found at start among the active children.
  std::vector<engine::Handle<AdornControl>> adornControls;

  // 0 while not built; else the open places, the open free ones, the open taken ones.
  int GetAllPlaceCount() const;
  int GetEmptyPlaceCount() const;
  int GetUsePlaceCount() const;
  // The first open, free place, or none.
  RoomItemBase* GetRoom() override;
  // The place at that index (a soldier's saved place), none past the list.
  RoomItemBase* GetRoom(int roomFacilityId, int roomId) override;
  void SetPlayer(PlayerBase*) override {}
  void ActivityAdvanced() override {}

 protected:
  void onStarted() override;
  // The looks and the last seen level and seats; the base refresh is not used by these rooms.
  void RefreshLooks();
  void RefreshDecorations();
  // Place i opens exactly while `open`; with `sparkle`, a place that opens after the first refresh sparkles.
  void OpenPlace(int i, bool open, bool sparkle = true);
  // The room's window with the arguments of its typed opener: a main task's go-to, and a tap.
  void OpenQuest(std::string_view window, const WindowArgs& args);
  void OpenOnTap(std::string_view window, const WindowArgs& args);
};
