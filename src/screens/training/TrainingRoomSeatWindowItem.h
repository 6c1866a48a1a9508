// The classroom's seat row: a seat icon per seat the table offers, lit for the seats bought, and the next seat's
// price.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/FloatInCome.h"
#include "kit/Layout.h"

class TrainingRoomWindow;

class TrainingRoomSeatWindowItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view AddNewSeatBtn = "AddNewSeatBtn", SeatItemsLocked = "SeatItemsLocked",
                                      SeatItemsUnLocked = "SeatItemsUnLocked", taskFinger = "taskFinger";
  };
  static const std::vector<Layout::Entry<TrainingRoomSeatWindowItem>>& Table();
  // The row on `root` with `seats` icons in each of its two rows, the gain label and its button.
  static TrainingRoomSeatWindowItem* Create(engine::GameObject& root, int seats);

  engine::Handle<engine::Text> Title, CostNumTxt;
  std::vector<engine::Handle<engine::GameObject>> SeatItemsLocked, SeatItemsUnLocked;
  engine::Handle<ButtonEx> AddNewSeatBtn;
  engine::Handle<engine::GameObject> FinishImg, taskFinger;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // The window the item sits in, redrawn after a purchase.
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;

  void SetData(int buildID);
  void OnAddNewSeat();

 protected:
  void onStarted() override;
  void onDisabled() override;
};
