/*
 * Shows the classroom's service time on a dial and sells the next level of it. SetData draws the
 * level reached, the study time after the teacher's speed-up, and the price. LvUpOnClick keeps the
 * level from before the purchase, has the window refresh and floats the extra income that the
 * shorter study brings.
 */
#include "screens/training/TrainingRoomServerTimeWindowItem.h"

#include "academy/actions/PaidActions.h"
#include "data/economy/DatasManager.h"
#include "engine/values/Format.h"
#include "kit/PaidUpgrade.h"
#include "kit/View.h"
#include "screens/training/TrainingRoomData.h"
#include "screens/training/TrainingRoomWindow.h"

namespace {
using namespace TrainingRoom;
using View::SetActive;
using View::SetText;
}  // namespace

void TrainingRoomServerTimeWindowItem::onStarted() { SetActive(taskFinger, false); }

void TrainingRoomServerTimeWindowItem::onDisabled() { SetActive(taskFinger, false); }

void TrainingRoomServerTimeWindowItem::SetData(int buildID) {
  BuildID = buildID;
  const int tl = Chapter().GetLearnTimeLv(BuildID);
  const int max = Tables().FuncBuilderUsingTimeMaxLv(BuildID, tl);
  const double cost = Tables().FuncBuilderUsingTimeCost(BuildID, tl);
  const double sp = Chapter().GetTeacherSpeedUp(BuildID);
  const double t = Tables().FuncBuilderUsingTime(BuildID, tl);
  // The check on max avoids a division by zero and leaves the dial as it was. The casts keep the
  // fraction: level 3 of 12 fills 0.25, where integers would give 0.
  if (auto* p = ProgressImg.get(); p && max > 0) p->setFillAmount(float(tl) / float(max));
  // The speed-up is a percentage taken off the time: 40 seconds at 25 shows 30.0.
  SetText(TimeTxt, engine::format("{0:F1}", t - sp / 100 * t));
  SetText(CostNum, Short(cost));
  if (auto* b = LvUpBtn.get()) b->SetSpriteUnGray(cost <= DatasManager::PlayerGold());
  SetActive(LvUpBtn, tl < max);
  SetActive(FinishImg, tl >= max);
}

void TrainingRoomServerTimeWindowItem::LvUpOnClick() {
  const int build = BuildID;
  const ServiceTimeAction action(build);
  if (!action.AtTop()) SetActive(taskFinger, false);
  // Read before Apply, so that tl and tl + 1 below are the levels before and after this purchase.
  const int tl = action.Level();
  // Not a change the academy hears of on close.
  action.Apply(WindowSteps(
      nullptr, build,
      [this] {
        if (auto* w = Owner.get()) w->Refresh();
      },
      [this, build, tl] {
        // Extra studies per minute, times tuition, times seats: going from 30 to 20 seconds adds
        // one study a minute, so tuition of 100 with 4 seats gives 400. Both levels are passed
        // explicitly because StudySeconds would read the level the save holds at that moment. The
        // teacher's speed-up is not counted in.
        const double income = DatasManager::FuncBuilderStudyCost(build, Chapter().GetBuilderLevel(build));
        const double gain =
            (60.0 / Tables().FuncBuilderUsingTime(build, tl + 1) - 60.0 / Tables().FuncBuilderUsingTime(build, tl)) *
            income * Chapter().GetHasSeatNumber(build);
        ShowFloat(FloatInComeTemplate, gameObject(), gain);
      }));
}

TrainingRoomServerTimeWindowItem* TrainingRoomServerTimeWindowItem::Create(engine::GameObject& root) {
  auto* item = Layout::Build(root, Table());
  // The fill amount set in SetData shows as a dial only on an image of the filled type, here swept
  // around the full circle.
  if (auto* dial = item->ProgressImg.get()) {
    dial->type = engine::ImageType::Filled;
    dial->fillMethod = engine::FillMethod::Radial360;
  }
  item->FloatInComeTemplate = FloatTemplate(root);
  View::Bind(item->LvUpBtn, item, &TrainingRoomServerTimeWindowItem::LvUpOnClick);
  return item;
}

const std::vector<Layout::Entry<TrainingRoomServerTimeWindowItem>>& TrainingRoomServerTimeWindowItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TrainingRoomServerTimeWindowItem;
  // ProgressImg is an ordinary picture in the table; Create turns it into the dial.
  static const std::vector<Layout::Entry<I>> table = {
      {Path::LvUpBtn, Button, {200, 90}, 8, &To<&I::LvUpBtn>},
      {"LvUpBtn/CostNum", Label, {120, 40}, 8, &To<&I::CostNum>},
      {Path::ProgressImg, Picture, {240, 240}, 8, &To<&I::ProgressImg>},
      {Path::TimeTxt, Label, {200, 40}, 8, &To<&I::TimeTxt>},
      {"FinishImg", Picture, {100, 100}, 8, &To<&I::FinishImg>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&I::taskFinger>, Layout::Loose | Layout::Hidden},
  };
  return table;
}
