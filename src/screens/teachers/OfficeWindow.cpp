/*
 * Builds one card per teacher, redraws the cards from the player's records and runs the hiring and
 * level-up taps. OfficeWindow::Refresh makes the cards on its first run and then calls SetData on
 * them; SetData picks the locked or unlocked face and stores IsUnLock, which the tap handlers
 * test. Both paid actions come back through the card's Owner to Refresh, so one purchase redraws
 * the whole list. The classrooms of hired teachers wait in the static TeacherGroups until the
 * window hides. A tap on the card itself only fills the popup.
 */
#include "screens/teachers/OfficeWindow.h"

#include "core/services/GuideServices.h"

#include <algorithm>
#include <string>

#include "academy/actions/PaidActions.h"
#include "academy/scene/AcademyServices.h"
#include "bridge/OrvMgr.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/Layout.h"
#include "kit/PaidUpgrade.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }

using View::SetActive;
using View::SetFill;
using View::SetText;

// The pair of label keys of a teacher group: success odds, then income.
std::string InformatKey(int group, int which) { return "Key_Teach_" + std::to_string((group - 1) * 2 + which); }

}  // namespace

// Level 0 means not hired. The part up to the price serves both faces; after it the unlocked face
// is filled and returns early, and the rest fills the locked face. The card is reused on each
// redraw, so a state set by an earlier call stays until it is set again.
void OfficeItem::SetData(int g, int buildID) {
  TeacherGroup = g;
  BuildID = buildID;
  // Teacher 1's unlock is the teacher step's target.
  if (g == 1)
    if (auto* b = UnLockBtn.get()) GuideServices::SetTeacherUnlockBt(b->gameObject());
  const int n = int(Teachers().GetTheachers(g).size());
  const int need = Teachers().GetNeedBuildUnlock(g);
  int lv = Chapter().GetTeacherLevel(g);
  const int clv = Chapter().GetBuilderLevel(need);
  const bool built = Chapter().GetBuilderHasBuilded(need);
  // Taken before the level is clamped below. OnUnLockClick and OnLvUpClick rely on this flag to
  // ignore taps meant for the other face.
  IsUnLock = lv > 0;
  SetActive(UnLock, IsUnLock);
  SetActive(Lock, !IsUnLock);
  SetText(Title, Text(Teachers().GetTeacherName(g)));
  if (auto* i = Icon.get()) {
    i->sprite = Teachers().GetTeacherIcon(g);
    // An empty material draws the icon in colour; the grey one marks a teacher not yet hired, with
    // a fixed name in use while ResourcesManager has no instance.
    i->material = IsUnLock ? "" : ResourcesManager::Instance ? ResourcesManager::Instance->matGray : "UI/Gray";
  }
  // The finish mark and the button go back to their ordinary state first, so only a teacher at the
  // top level changes them.
  SetActive(FinishGo, false);
  if (auto* b = LvUpBtn.get()) b->gameObject()->setActive(true);
  // The top level is one less than the number of rows. With 11 rows, level 10 shows the finish
  // mark and hides the button, and a higher stored level is drawn as 10, which keeps the lookups
  // below within the rows.
  if (lv >= n - 1) {
    lv = n - 1;
    SetActive(LevelUp, false);
    SetActive(FinishGo, true);
    if (auto* b = LvUpBtn.get()) b->gameObject()->setActive(false);
  }
  // Both lookups use the current level, not the next. For a teacher not hired that is level 0, so
  // the same call gives the hiring price shown on the locked face.
  const int nl = Teachers().GetNeedBuildLv(g, lv);
  const auto [type, cost] = Teachers().GetLvUpCost(g, lv);

  if (IsUnLock) {
    SetText(LvUpCostTxt, engine::format("{0}", cost));
    SetActive(Level, true);
    SetText(tLv, std::to_string(lv));
    SetText(UnLockDesc, Text(Tables().BuilderName(need)) + engine::format(Text("key_reach"), nl));
    SetText(UnLockNumber, engine::format("(<color=#{0}>{1}</color>/{2})", clv < nl ? "F14A3A" : "54B231", clv, nl));
    // With the classroom at level 3 and 5 needed, the count is red, the bar stands at 0.6, the
    // lock icon shows and the button is off; at level 5 the count turns green and the button
    // works. A need of 0 counts as met and avoids dividing by zero.
    SetFill(UnLockProgress, nl > 0 ? float(clv) / float(nl) : 1.0f);
    SetText(UnLockDescAttr_1, engine::format("{0}<color=#54B231>{1}%</color>", Text(InformatKey(g, 1)),
                                             Teachers().GetSuccessOddAddtion(g, lv)));
    SetText(UnLockDescAttr_2, engine::format("{0}<color=#54B231>{1}%</color>", Text(InformatKey(g, 2)),
                                             Teachers().GetInComeAddtion(g, lv)));
    SetActive(UnLockFulfillIcon, clv >= nl);
    SetActive(UnLockLockIcon, clv < nl);
    if (auto* b = LvUpBtn.get()) b->interactable = clv >= nl;
    return;
  }
  // The hiring price loses its fraction before it is shortened for display, while the level-up
  // price above is printed as it stands.
  SetText(UnLockCostTxt, Utils::BigNumberToString(engine::truncateToInt64(cost)));
  SetActive(Level, false);
  const double h = Teachers().GetNeedHonor(g);
  const double honor = DatasManager::PlayerHonor();
  SetText(LockConditionDesc, engine::format(Text("key_145"), h));
  SetText(LockCondition, engine::format("(<color=#{0}>{1}</color>/{2})", h <= honor ? "54B231" : "F14A3A", honor, h));
  // Honor 150 against a need of 200 fills 0.75 in red. A teacher that needs no honor gets a full
  // bar instead of a division by zero.
  SetFill(LockProgress, h > 0 ? float(honor / h) : 1.0f);
  SetText(LockConditionDesc2, Text("key_20") + " " + Text(Tables().BuilderName(need)));
  // The two conditions have their own icons, texts and bars, but the button needs both: enough
  // honor with no classroom still leaves it off.
  const bool ready = built && h <= honor;
  SetActive(LockFulfillIcon, h <= honor);
  SetActive(LockLockIcon, h > honor);
  if (auto* b = UnLockBtn.get()) b->interactable = ready;
  SetActive(LockFulfillIcon2, built);
  SetActive(LockLockIcon2, !built);
  SetText(LockCondition2, built ? "(<color=#54B231>1</color>/1)" : "(<color=#F14A3A>0</color>/1)");
  SetFill(LockProgress2, built ? 1.0f : 0.0f);
}

// The callback plays the unlock effect and then refreshes the window, where SetData finds the new
// level and turns the card to its unlocked face. The plan's building group goes along with
// TeacherGroups, since that list holds classrooms and not teachers.
void OfficeItem::OnUnLockClick() {
  // The button only takes taps once the classroom stands and the honor is reached; a stray tap does nothing.
  if (IsUnLock) return;
  const int g = TeacherGroup;
  const HireTeacherAction action(g);
  action.Apply(WindowSteps(&OfficeWindow::TeacherGroups, action.Plan().buildGroup, [this] {
    SetActive(effUnlockTeacher, true);
    if (auto* w = Owner.get()) w->Refresh();
  }));
}

// Passes no change list, so raising a level adds nothing to TeacherGroups. The classroom's level
// is not tested here; SetData does that when it switches the button on or off.
void OfficeItem::OnLvUpClick() {
  if (!IsUnLock) return;
  RaiseTeacherAction(TeacherGroup, BuildID).Apply(WindowSteps(nullptr, BuildID, [this] {
    if (auto* w = Owner.get()) w->Refresh();
  }));
}

// Reads the level afresh from the records and shows the bonuses as numbers, with the next level's
// in brackets where there is one.
void OfficeItem::ClickSelf() {
  GameServices::PlayEffect("clickbtn");
  const int g = TeacherGroup;
  const int n = int(Teachers().GetTheachers(g).size());
  const int lv = Chapter().GetTeacherLevel(g);
  // A teacher not yet hired has no bonuses of level 0 to show, so the popup previews level 1.
  const int at = lv == 0 ? 1 : lv;
  std::string suffix1, suffix2;
  // With 11 rows, level 4 adds the figures of level 5, while level 10 has no next one. Level 0 is
  // left out because the popup already shows level 1. The test also keeps lv + 1 within the rows.
  if (lv > 0 && lv < n - 1) {
    suffix1 = engine::format("({0}:<color=#54B231>{1}%</color>)", Text("key_nextLv"),
                             Teachers().GetSuccessOddAddtion(g, lv + 1));
    suffix2 =
        engine::format("({0}:<color=#54B231>{1}%</color>)", Text("key_nextLv"), Teachers().GetInComeAddtion(g, lv + 1));
  }
  const std::string info1 = engine::format("{0}<color=#54B231>{1}%</color>{2}", Text(InformatKey(g, 1)),
                                           Teachers().GetSuccessOddAddtion(g, at), suffix1);
  const std::string info2 = engine::format("{0}<color=#54B231>{1}%</color>{2}", Text(InformatKey(g, 2)),
                                           Teachers().GetInComeAddtion(g, at), suffix2);
  // Name and level are copied from the card's own labels, so the popup repeats what SetData last
  // drew.
  if (auto* w = Owner.get()) w->ShowTeahcerInfo(Title ? Title->text : "", tLv ? tLv->text : "", info1, info2, lv > 0);
}

void OfficeWindow::ShowTeahcerInfo(const std::string& name, const std::string& lv, const std::string& info1,
                                   const std::string& info2, bool hired) {
  SetActive(viewTeacherInfo, true);
  SetActive(lvBack, hired);
  SetText(tTeacherName, name);
  SetText(tTeacherLv, lv);
  SetText(tInfo1, info1);
  SetText(tInfo2, info2);
}

void OfficeWindow::onStarted() {
  View::WireClose(Close, *this);
  BuildingWindow::onStarted();
  // The popup stays hidden until a card is tapped and ShowTeahcerInfo turns it on.
  SetActive(viewTeacherInfo, false);
}

// The present BuildID is the fallback for the argument. It must be set before Refresh, which takes
// the title from it and passes it to the cards.
void OfficeWindow::OnShowSetData(const WindowArgs& args) {
  BuildID = WindowArgInt(args, 0, BuildID);
  Refresh();
}

void OfficeWindow::Refresh() {
  SetText(Title, Text(Tables().BuilderName(BuildID)));
  // Cards are made and their buttons bound only while the list is empty; doing it on each redraw
  // would add second cards and second handlers.
  if (OfficeItems.empty()) {
    for (const auto& row : Teachers().GetAllTeachers()) {
      // The teacher table has a row per level, so the level 1 row stands for its group: rows 1/1,
      // 1/2 and 2/1 as group/level give two cards, OfficeItem_1 and OfficeItem_2.
      if (row.Level != 1) continue;
      auto* obj = WidgetTree::Row("OfficeItem_" + std::to_string(row.Group), Content.get(), {900, 370});
      auto* item = Layout::Build(*obj, OfficeItem::Table());
      View::Bind(item->UnLockBtn, item, &OfficeItem::OnUnLockClick);
      View::Bind(item->LvUpBtn, item, &OfficeItem::OnLvUpClick);
      View::Bind(item->SelfBtn, item, &OfficeItem::ClickSelf);
      // The loop below reads the group back from the card, so it has to be stored here.
      item->TeacherGroup = row.Group;
      item->Owner = this;
      OfficeItems.emplace_back(item);
    }
  }
  // All cards are redrawn, not just the one tapped, because honor and building levels feed the
  // conditions of the others too.
  for (auto& h : OfficeItems)
    if (auto* item = h.get()) item->SetData(item->TeacherGroup, BuildID);
}

// Hires are reported together on hiding, and the list is emptied so the next opening starts with
// none.
void OfficeWindow::OnBeforeHide(const WindowArgs&) { TeacherGroups.SendAndClear(ChangeNotifys::TeacherUnlock); }

bool OfficeWindow::RefreshesOn(ChangeNotifys kind) const {
  return kind == ChangeNotifys::GoldChange || kind == ChangeNotifys::GemsChange || kind == ChangeNotifys::HonorChange;
}

// Paths are relative to the card, and a parent node is listed before those beneath it.
// effUnlockTeacher starts hidden and is shown by OnUnLockClick.
const std::vector<Layout::Entry<OfficeItem>>& OfficeItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = OfficeItem;
  static const std::vector<Layout::Entry<I>> table = {
      {"Title", Label, {200, 40}, 8, &To<&I::Title>},
      {"Icon", Picture, {100, 100}, 8, &To<&I::Icon>},
      {"Level", Node, {80, 60}, 8, &To<&I::Level>},
      {"Level/tLv", Label, {200, 40}, 8, &To<&I::tLv>},
      {"LevelUp", Node, {10, 10}, 8, &To<&I::LevelUp>},
      {"FinishGo", Picture, {80, 80}, 8, &To<&I::FinishGo>},
      {"effUnlockTeacher", Node, {10, 10}, 8, &To<&I::effUnlockTeacher>, Layout::Hidden},
      {Path::SelfBtn, Button, {100, 100}, 8, &To<&I::SelfBtn>},
      {"Lock", Column, {400, 366}, 2, &To<&I::Lock>},
      {Path::UnLockBtn, Button, {180, 80}, 8, &To<&I::UnLockBtn>},
      {"Lock/UnLockBtn/UnLockCostTxt", Label, {120, 40}, 8, &To<&I::UnLockCostTxt>},
      {"Lock/LockConditionDesc", Label, {200, 40}, 8, &To<&I::LockConditionDesc>},
      {"Lock/LockCondition", Label, {200, 40}, 8, &To<&I::LockCondition>},
      {"Lock/LockProgress", Picture, {200, 10}, 8, &To<&I::LockProgress>},
      {"Lock/LockFulfillIcon", Picture, {20, 20}, 8, &To<&I::LockFulfillIcon>},
      {"Lock/LockLockIcon", Picture, {20, 20}, 8, &To<&I::LockLockIcon>},
      {"Lock/LockConditionDesc2", Label, {200, 40}, 8, &To<&I::LockConditionDesc2>},
      {"Lock/LockCondition2", Label, {200, 40}, 8, &To<&I::LockCondition2>},
      {"Lock/LockProgress2", Picture, {200, 10}, 8, &To<&I::LockProgress2>},
      {"Lock/LockFulfillIcon2", Picture, {20, 20}, 8, &To<&I::LockFulfillIcon2>},
      {"Lock/LockLockIcon2", Picture, {20, 20}, 8, &To<&I::LockLockIcon2>},
      {"UnLock", Column, {400, 366}, 2, &To<&I::UnLock>},
      {Path::LvUpBtn, Button, {180, 80}, 8, &To<&I::LvUpBtn>},
      {"UnLock/LvUpBtn/LvUpCostTxt", Label, {120, 40}, 8, &To<&I::LvUpCostTxt>},
      {"UnLock/UnLockDescAttr_1", Label, {200, 40}, 8, &To<&I::UnLockDescAttr_1>},
      {"UnLock/UnLockDescAttr_2", Label, {200, 40}, 8, &To<&I::UnLockDescAttr_2>},
      {"UnLock/UnLockDesc", Label, {200, 40}, 8, &To<&I::UnLockDesc>},
      {"UnLock/UnLockNumber", Label, {200, 40}, 8, &To<&I::UnLockNumber>},
      {"UnLock/UnLockProgress", Picture, {200, 10}, 8, &To<&I::UnLockProgress>},
      {"UnLock/UnLockFulfillIcon", Picture, {20, 20}, 8, &To<&I::UnLockFulfillIcon>},
      {"UnLock/UnLockLockIcon", Picture, {20, 20}, 8, &To<&I::UnLockLockIcon>},
  };
  return table;
}

// The list has no handle in this table; Build looks up the Content node inside it. The popup's
// path lies outside Panel.
const std::vector<Layout::Entry<OfficeWindow>>& OfficeWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = OfficeWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {500, 90}, 8, &To<&W::Title>},
      {Path::List, Scroll, {968, 1500}, 8},
      {Path::Info, Column, {600, 500}, 4, &To<&W::viewTeacherInfo>, Layout::Loose},
      {"viewTeacherInfo/lvBack", Node, {80, 60}, 8, &To<&W::lvBack>},
      {"viewTeacherInfo/tTeacherName", Label, {200, 40}, 8, &To<&W::tTeacherName>},
      {"viewTeacherInfo/tTeacherLv", Label, {200, 40}, 8, &To<&W::tTeacherLv>},
      {"viewTeacherInfo/tInfo1", Label, {200, 40}, 8, &To<&W::tInfo1>},
      {"viewTeacherInfo/tInfo2", Label, {200, 40}, 8, &To<&W::tInfo2>},
  };
  return table;
}

// Must match the name Refresh gives the card: group 3 gives
// "Panel/List/Viewport/Content/OfficeItem_3".
std::string OfficeWindow::CardPath(int teacherGroup) {
  std::string card(Path::Content);
  card += "/OfficeItem_";
  card += std::to_string(teacherGroup);
  return card;
}

OfficeWindow* OfficeWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::OfficeWindow, {1000, 1700}, Table());
  // Refresh hangs the cards under Content, so it has to be found before the window is first shown.
  w->Content = w->gameObject()->find(std::string(Path::Content));
  return w;
}
