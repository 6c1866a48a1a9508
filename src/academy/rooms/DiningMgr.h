// The dining hall: table places that open in pairs with the hall's seat number, and bought decorations.
#pragma once

#include <string>

#include "academy/rooms/BedRoomBase.h"

class DiningMgr : public BedRoomBase {
 public:
  bool HasEmptyPlace() override { return GetEmptyPlaceCount() > 0; }
  void RefreshLvAdorn() override;
  void OnClick() override;
  void TaskOpen(int taskType, int targetIndex, const std::string& facilityGroup) override;
};
