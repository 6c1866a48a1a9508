/*
 * Fills the teacher tab and its bonus rows from the chapter save and the teacher tables. Create
 * builds the widgets and must run first; SetData then turns the classroom into a teacher group and
 * calls Refresh, which hands one level and one list of rows to the bonus rows. Upgrade doesn't
 * repaint the tab itself: it goes through the paid action and asks the owning window to redraw.
 */
#include "screens/training/TeacherInfoCtr.h"

#include <string>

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

// Takes the first row whose bonus of this kind is above 0, so incomes of 0, 0, 5 at levels 0 to 2
// give 2. SetData also uses the result as a position in the list, so row k must hold level k. An
// empty list, or one without this bonus, gives 0.
int TeacherInfoItemCtr::GetUnlockLv(const std::vector<Teacher>& rows) const {
  for (const auto& r : rows) {
    const double v = index == 0 ? r.InCome : index == 1 ? r.SuccessOdd : double(r.TrainingSpeedUp);
    if (v > 0) return r.Level;
  }
  return 0;
}

void TeacherInfoItemCtr::SetData(int lv, const std::vector<Teacher>& rows) {
  // A position outside the list reads as 0 instead of touching the vector, and fractions are
  // dropped.
  auto value = [&](int k) -> long long {
    if (k < 0 || k >= int(rows.size())) return 0;
    const auto& r = rows[std::size_t(k)];
    return engine::truncateToInt64(index == 0 ? r.InCome : index == 1 ? r.SuccessOdd : double(r.TrainingSpeedUp));
  };
  const int u = GetUnlockLv(rows);
  const int top = int(rows.size()) - 1;
  // Below the unlock level the row previews the first value in grey: at level 1 with the unlock at
  // 3 it shows the bonus of level 3 and the badge "Lv.3". A bonus found in no row has u = 0 and
  // takes the other branch, as +0%.
  if (lv < u) {
    SetText(tCurrValue, engine::format("+{0}%", value(u)));
    if (auto* t = tCurrValue.get()) t->color = engine::Color{0.384f, 0.384f, 0.384f, 1};
    SetActive(imgUnlockBack, true);
    SetText(tUnlockLv, engine::format("Lv.{0} {1}", u, Text("key_128")));
    SetActive(tNextValue, false);
  } else {
    SetText(tCurrValue, engine::format("+{0}%", value(lv)));
    // White has to be set again, because the same label may still be grey from an earlier call.
    if (auto* t = tCurrValue.get()) t->color = engine::Color{1, 1, 1, 1};
    SetText(tNextValue, engine::format("+{0}%", lv < top ? value(lv + 1) : 0));
    SetActive(tNextValue, lv < top);
    SetActive(imgUnlockBack, false);
  }
}

void TeacherInfoCtr::SetData(int buildGroup) {
  _buildGroup = buildGroup;
  _teacherGroup = Teachers().GetTheachersGroupOnBuildId(Tables().FuncBuildType(buildGroup));
  Refresh();
}

void TeacherInfoCtr::Refresh() {
  // Without a teacher group the widgets keep what they last showed.
  if (_teacherGroup <= 0) return;
  const auto rows = Teachers().GetTheachers(_teacherGroup);
  const int lv = Chapter().GetTeacherLevel(_teacherGroup);
  const double cost = Teachers().GetLvUpCost(_teacherGroup, lv).second;
  // The list includes level 0, so 11 rows make 10 the top level.
  const bool top = lv >= int(rows.size()) - 1;
  SetActive(btUpgrade, !top);
  SetActive(imgFinish, top);
  if (auto* p = imgPic.get()) p->sprite = Teachers().GetTeacherIcon(_teacherGroup);
  if (auto* p = imgType.get()) p->sprite = "teachertype_" + std::to_string(Teachers().GetTeacherType(_teacherGroup));
  SetText(tTeacherName, Text(Teachers().GetTeacherName(_teacherGroup)));
  SetText(tTeacherLv, engine::format("Lv.{0}", lv));
  SetText(tUpgradeCost, engine::format("{0:F0}", cost));
  // A price of 0 wins over the level: a free first hire reads key_free, not key_128.
  SetText(tUpgradeInfo, Text(cost <= 0 ? "key_free" : lv <= 0 ? "key_128" : "key_10"));
  for (auto& item : teacherInfoItemCtrs)
    if (auto* i = item.get()) i->SetData(lv, rows);
}

void TeacherInfoCtr::Upgrade() {
  ClassTeacherAction(_buildGroup).Apply(WindowSteps(nullptr, _buildGroup, [this] {
    if (auto* w = Owner.get()) w->Refresh();
  }));
}

TeacherInfoCtr* TeacherInfoCtr::Create(engine::GameObject& root) {
  auto* tab = Layout::Build(root, Table());
  for (int i = 0; i < Rows; ++i) {
    // The row objects come from the tab's own table, so the tab must be built before they are
    // looked up. The index chooses the bonus and must be set before the row's SetData.
    auto* row = Layout::Build(*root.find("TeacherInfoItem_" + std::to_string(i)), TeacherInfoItemCtr::Table());
    row->index = i;
    tab->teacherInfoItemCtrs.emplace_back(row);
  }
  View::Bind(tab->btUpgrade, tab, &TeacherInfoCtr::Upgrade);
  return tab;
}

const std::vector<Layout::Entry<TeacherInfoCtr>>& TeacherInfoCtr::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TeacherInfoCtr;
  // The TeacherInfoItem rows bind no member because Create finds them by name; their number must
  // match Rows.
  static const std::vector<Layout::Entry<I>> table = {
      {Path::btUpgrade, Button, {240, 90}, 8, &To<&I::btUpgrade>},
      {"btUpgrade/tUpgradeCost", Label, {120, 40}, 8, &To<&I::tUpgradeCost>},
      {"btUpgrade/tUpgradeInfo", Label, {120, 40}, 8, &To<&I::tUpgradeInfo>},
      {"imgFinish", Picture, {100, 100}, 8, &To<&I::imgFinish>},
      {"imgPic", Picture, {300, 300}, 8, &To<&I::imgPic>},
      {"imgType", Picture, {80, 80}, 8, &To<&I::imgType>},
      {"tTeacherName", Label, {200, 40}, 8, &To<&I::tTeacherName>},
      {Path::tTeacherLv, Label, {200, 40}, 8, &To<&I::tTeacherLv>},
      {"TeacherInfoItem_0", Row, {900, 80}},
      {"TeacherInfoItem_1", Row, {900, 80}},
      {"TeacherInfoItem_2", Row, {900, 80}},
  };
  return table;
}

const std::vector<Layout::Entry<TeacherInfoItemCtr>>& TeacherInfoItemCtr::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TeacherInfoItemCtr;
  // The unlock label hangs under imgUnlockBack, the one object SetData switches for both.
  static const std::vector<Layout::Entry<I>> table = {
      {"tCurrValue", Label, {200, 40}, 8, &To<&I::tCurrValue>},
      {"tNextValue", Label, {200, 40}, 8, &To<&I::tNextValue>},
      {"imgUnlockBack", Node, {200, 60}, 8, &To<&I::imgUnlockBack>},
      {"imgUnlockBack/tUnlockLv", Label, {200, 40}, 8, &To<&I::tUnlockLv>},
  };
  return table;
}
