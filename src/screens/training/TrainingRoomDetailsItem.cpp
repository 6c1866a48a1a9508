/*
 * Draws the classroom's details popup: its facility rows and the window methods that open, fill
 * and close it. ShowRoomDetails computes the headline figures, has ShowTrainingRoomDetails lay out
 * the rows, and then turns the popup on. Row objects are kept between openings and reused by
 * position. Closing hides them, and the next fill turns on just the ones it needs.
 */
#include "screens/training/TrainingRoomDetailsItem.h"

#include <cmath>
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

// The index should be the row's position under the parent, since the window later finds the row
// again by child position.
TrainingRoomDetailsItem* TrainingRoomDetailsItem::Create(engine::GameObject& parent, int index) {
  auto* root = WidgetTree::Row("TrainingRoomDetailsItem_" + std::to_string(index), &parent, {900, 100}, 4);
  return Layout::Build(*root, Table());
}

void TrainingRoomDetailsItem::SetData(int build, int facility, bool showArrow) {
  BuildID = build;
  FacilityGroup = facility;
  const auto& f = Facilities();
  const int unlockLv = f.GetFacilityUnlockLv(facility);
  SetText(LevelTxt, engine::format("Lv.{0}", unlockLv));
  if (auto* i = Icon.get()) i->sprite = f.GetFailityIconName(facility);
  SetText(TitleTxt, Text(f.GetFacilityName(facility)));
  const double tuition = f.GetFacilityInComeAdd(facility), difficulty = f.GetFacilityStudyDifficulty(facility),
               advanced = f.GetFacilityAdvancedAddtion(facility), glory = f.GetFacilityHonorAdd(facility);
  SetText(TuitionTxt, engine::format("+{0}", tuition));
  SetText(DifficultyTxt, engine::format("<color=red>+{0}</color>", difficulty));
  SetText(AdvancedTxt, engine::format("+{0}%", advanced));
  SetText(GloryTxt, engine::format("+{0}", glory));
  // The texts above are written whatever the value; a bonus of 0 is hidden through its enclosing
  // object.
  SetActive(TuitionObj, tuition > 0);
  SetActive(DifficultyObj, difficulty > 0);
  SetActive(AdvancedObj, advanced > 0);
  SetActive(GloryObj, glory > 0);
  SetActive(objLock, showArrow);
  // The mark shows while the classroom is below the facility's unlock level: with an unlock at 20
  // it is on at level 19 and off at 20. It is independent of objLock, which just follows
  // showArrow.
  SetActive(IconMark, Chapter().GetBuilderLevel(build) < unlockLv);
}

const std::vector<Layout::Entry<TrainingRoomDetailsItem>>& TrainingRoomDetailsItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TrainingRoomDetailsItem;
  static const std::vector<Layout::Entry<I>> table = {
      {"Icon", Picture, {80, 80}, 8, &To<&I::Icon>},
      {"IconMark", Picture, {30, 30}, 8, &To<&I::IconMark>},
      {"TitleTxt", Label, {160, 40}, 8, &To<&I::TitleTxt>},
      {"LevelTxt", Label, {100, 40}, 8, &To<&I::LevelTxt>},
      {"TuitionObj", Node, {100, 40}, 8, &To<&I::TuitionObj>},
      {"TuitionObj/TuitionTxt", Label, {100, 40}, 8, &To<&I::TuitionTxt>},
      {"DifficultyObj", Node, {100, 40}, 8, &To<&I::DifficultyObj>},
      {"DifficultyObj/DifficultyTxt", Label, {100, 40}, 8, &To<&I::DifficultyTxt>},
      {"AdvancedObj", Node, {100, 40}, 8, &To<&I::AdvancedObj>},
      {"AdvancedObj/AdvancedTxt", Label, {100, 40}, 8, &To<&I::AdvancedTxt>},
      {"GloryObj", Node, {100, 40}, 8, &To<&I::GloryObj>},
      {"GloryObj/GloryTxt", Label, {100, 40}, 8, &To<&I::GloryTxt>},
      {"objLock", Picture, {20, 40}, 8, &To<&I::objLock>},
  };
  return table;
}

// ---- the window's details popup

void TrainingRoomWindow::ShowRoomDetails() {
  const int lv = Chapter().GetBuilderLevel(BuildID);
  const double income = DatasManager::FuncBuilderStudyCost(BuildID, lv);
  const double odds = DatasManager::FuncBuilderStudySuccessOdds(BuildID, lv);
  const double adv = DatasManager::FuncBuilderAdvancedAddtion(BuildID, lv);
  const int seats = Chapter().GetHasSeatNumber(BuildID);
  const int tl = Chapter().GetLearnTimeLv(BuildID);
  // Glory earned: 5 per ten levels, 10 per seat, 5 per service-time level that granted honor.
  int earned = (lv / 10) * 5 + seats * 10;
  // Service-time levels count from 1 up to and including the current one. Level 34 with 4 seats
  // and two honor-granting levels gives 15 + 40 + 10 = 65; the division by ten drops the
  // remainder.
  for (int i = 1; i <= tl; ++i)
    if (Tables().FuncBuilderUsingTimeHonorAward(BuildID, i) > 0) earned += 5;
  // Ten per seat the table offers, bought or not, plus a fixed 70: six seats make 130.
  const int possible = int(Tables().GetFunBuilderSeats(BuildID).size()) * 10 + 70;
  // Rounded down first, so that the format without decimals can't round 1234.7 up to 1,235.
  SetText(DetailsTuitionTxt, engine::format("{0:N0}", std::floor(income)));
  // Difficulty is the complement of the success odds: odds of 85 show as 15.
  SetText(DetailsDifficultyTxt, engine::format("{0}", 100 - odds));
  SetText(DetailsAdvancedTxt, engine::format("+{0}%", adv));
  SetText(DetailsGloryTxt, engine::format("{0}/{1}", earned, possible));
  ShowTrainingRoomDetails();
  SetActive(RoomDetails, true);
}

void TrainingRoomWindow::ShowTrainingRoomDetails() {
  auto* content = DetailsItemContent.get();
  if (!content) return;
  // Drops the handles only; the row objects stay under the content and are picked up again below.
  TrainingRoomDetailsItems.clear();
  // A classroom without a facility list is treated as having an empty one.
  const auto ids = Tables().BuilderHasFacility(BuildID).value_or(std::vector<int>{});
  int row = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!Facilities().GetFacilityShowInList(ids[i])) continue;
    // Rows are counted apart from ids, so a facility kept out of the list leaves no gap: with the
    // second of three skipped, the first and third take rows 0 and 1. A row is created only when
    // no child stands at that position, and every child here must carry a TrainingRoomDetailsItem,
    // as the component is used without a check.
    auto* obj = content->child(row);
    auto* item = obj ? obj->getComponent<TrainingRoomDetailsItem>() : TrainingRoomDetailsItem::Create(*content, row);
    // A reused row was switched off when the popup closed.
    item->gameObject()->setActive(true);
    item->SetData(BuildID, ids[i], i + 1 < ids.size());
    TrainingRoomDetailsItems.emplace_back(item);
    ++row;
  }
}

void TrainingRoomWindow::OnRoomDetailsClose() {
  SetActive(RoomDetails, false);
  // Every row is hidden, so a classroom with fewer facilities doesn't show leftovers of the
  // previous one at the next opening.
  if (auto* content = DetailsItemContent.get())
    for (int i = 0; i < content->childCount(); ++i) content->child(i)->setActive(false);
}
