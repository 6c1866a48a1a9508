/*
 * Shows the classroom's seats and sells the next one. Create makes two parallel sets of icons, and
 * SetData shows the first as far as the table's seat count and the second as far as the seats
 * bought. OnAddNewSeat runs the purchase, has the window refresh and floats the income the new
 * seat brings.
 */
#include "screens/training/TrainingRoomSeatWindowItem.h"

#include <string>

#include "academy/actions/PaidActions.h"
#include "data/economy/DatasManager.h"
#include "engine/values/Format.h"
#include "kit/PaidUpgrade.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"
#include "screens/training/TrainingRoomData.h"
#include "screens/training/TrainingRoomWindow.h"

namespace {
using namespace TrainingRoom;
using View::SetActive;
using View::SetText;
}  // namespace

void TrainingRoomSeatWindowItem::onStarted() {
  SetActive(FinishImg, false);
  SetActive(taskFinger, false);
}

void TrainingRoomSeatWindowItem::onDisabled() { SetActive(taskFinger, false); }

void TrainingRoomSeatWindowItem::SetData(int buildID) {
  BuildID = buildID;
  const int max = Tables().FuncBuilderSeatNumber(BuildID);
  const int n = Chapter().GetHasSeatNumber(BuildID);
  // Seats are priced by their number from 1, so with 3 owned the price of seat 4 is read. With all
  // seats bought nothing is looked up and the cost is 0.
  const double cost = n < max ? Tables().FuncBuilderSeatCost(BuildID, n + 1) : 0;
  SetText(Title, engine::format(Text("key_11"), std::to_string(n)));
  SetText(CostNumTxt, Short(cost));
  // Positions count from 0, so 3 seats light icons 0 to 2; with 6 on offer, the loop below shows
  // icons 0 to 5 of the other set.
  for (std::size_t i = 0; i < SeatItemsUnLocked.size(); ++i) SetActive(SeatItemsUnLocked[i], int(i) < n);
  for (std::size_t i = 0; i < SeatItemsLocked.size(); ++i) SetActive(SeatItemsLocked[i], int(i) < max);
  SetActive(FinishImg, n >= max);
  SetActive(AddNewSeatBtn, n < max);
  if (auto* b = AddNewSeatBtn.get()) b->SetSpriteUnGray(cost <= DatasManager::PlayerGold());
}

void TrainingRoomSeatWindowItem::OnAddNewSeat() {
  const int build = BuildID;
  const AddSeatAction action(build);
  if (!action.AtTop()) SetActive(taskFinger, false);
  // Read before the purchase and captured, so the gain is computed at the level the seat was
  // bought at.
  const int lv = Chapter().GetBuilderLevel(build);
  action.Apply(WindowSteps(
      &TrainingRoomWindow::BuildGroups, build,
      [this] {
        if (auto* w = Owner.get()) w->Refresh();
      },
      [this, build, lv] {
        // One seat's income per minute, hence no seat count: tuition of 100 with a 30 second study
        // gives 200.
        ShowFloat(FloatInComeTemplate, gameObject(),
                  DatasManager::FuncBuilderStudyCost(build, lv) * 60.0 / StudySeconds(build));
      }));
}

// The seats argument caps what SetData can show, since it walks these icons and adds none; it
// should cover the largest seat count the item will display.
TrainingRoomSeatWindowItem* TrainingRoomSeatWindowItem::Create(engine::GameObject& root, int seats) {
  auto* item = Layout::Build(root, Table());
  auto* locked = root.find(std::string(Path::SeatItemsLocked));
  auto* unlocked = root.find(std::string(Path::SeatItemsUnLocked));
  for (int i = 0; i < seats; ++i) {
    // Names count from 1 while the vectors count from 0: Seat_1 is at position 0 in both.
    const std::string name = "Seat_" + std::to_string(i + 1);
    item->SeatItemsLocked.emplace_back(WidgetTree::Picture(name, locked, {30, 30})->gameObject());
    item->SeatItemsUnLocked.emplace_back(WidgetTree::Picture(name, unlocked, {30, 30})->gameObject());
  }
  item->FloatInComeTemplate = FloatTemplate(root);
  View::Bind(item->AddNewSeatBtn, item, &TrainingRoomSeatWindowItem::OnAddNewSeat);
  return item;
}

const std::vector<Layout::Entry<TrainingRoomSeatWindowItem>>& TrainingRoomSeatWindowItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TrainingRoomSeatWindowItem;
  // Both icon rows start empty and bind no member; Create fills them after finding them by path.
  static const std::vector<Layout::Entry<I>> table = {
      {Path::AddNewSeatBtn, Button, {200, 90}, 8, &To<&I::AddNewSeatBtn>},
      {"AddNewSeatBtn/CostNumTxt", Label, {120, 40}, 8, &To<&I::CostNumTxt>},
      {"Title", Label, {200, 40}, 8, &To<&I::Title>},
      {Path::SeatItemsLocked, Row, {400, 40}, 2},
      {Path::SeatItemsUnLocked, Row, {400, 40}, 2},
      {"FinishImg", Picture, {100, 100}, 8, &To<&I::FinishImg>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&I::taskFinger>, Layout::Loose | Layout::Hidden},
  };
  return table;
}
