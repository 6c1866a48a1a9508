/*
 * Draws the staff rows of a desk and carries out the hires and level-ups started from them.
 * BuildRows makes a fixed number of rows when the window is built; each opening then stores
 * BuildID before anything is drawn, since rows, queues and purchases are looked up by it. A tap
 * runs through OnLvUp or OnAddNew into RunPurchase, and a refusal returns before the redraw. Hires
 * are gathered in BuildGroups, one static list for each window type, which is sent on closing.
 * Between these events a routine keeps the queue numbers current.
 */
#include "screens/rooms/DeskWindows.h"

#include <algorithm>

#include "academy/actions/StaffPurchases.h"
#include "academy/build/BuildMgr.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/RoomBase.h"
#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataStaff.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/Routine.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataStaff& Staffs() { return *DatasManager::GetUserData<DataStaff>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
// The fraction is cut off, not rounded, before the number is shortened: 999.9 is passed on as 999.
std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }
using View::SetActive;
using View::SetText;

// The queue of line k of the room of that building; 0 while the room does not stand.
int RoomQueue(int build, int k) {
  auto* mgr = BuildMgr::Instance;
  auto* room = mgr ? mgr->GetBuild(build) : nullptr;
  return room ? room->GetQueueCount(k) : 0;
}
}  // namespace

// ---- row

void RegistrationLockerRoomItem::onDisabled() { SetActive(taskFinger, false); }

void RegistrationLockerRoomItem::Flushed(int buildGroup) {
  BuildGroup = buildGroup;
  // Both purchase objects are made whatever the slot's state, because they serve here as the
  // source of its staff group, level, prices and needs. Drawing buys nothing.
  StaffHire hire(buildGroup, Index);
  StaffLevelUp up(buildGroup, Index);
  StaffGroup = hire.StaffGroup();
  // A negative group means the slot has no staff to draw. RefurshQueueNum tests the same stored
  // field, so the queue number is left alone too.
  if (StaffGroup < 0) return;
  StaffLv = up.Level();
  const int max = up.TopLevel();
  const double gold = DatasManager::PlayerGold(), honor = DatasManager::PlayerHonor();
  SetText(Lv, engine::format("{0}", StaffLv));
  SetText(Name, Text(Staffs().StaffName(StaffGroup)));
  SetText(Name2, Text(Staffs().StaffName(StaffGroup)));
  // Both costs are written each time, although the hired state below shows just one of the two
  // views that hold them.
  SetText(LvUpCost, Short(up.LevelPrice().amount));
  SetText(AddNewCost, Short(hire.HirePrice().amount));
  SetText(ServerPeopleNum, engine::format(Text("key_133"), Staffs().StaffServerTime(StaffGroup, StaffLv)));
  const bool hired = up.IsHired();
  SetActive(viewUnlock, hired);
  SetActive(viewLock, !hired);
  if (hired) {
    const double need = up.LevelHonorNeed();
    // The mark and the button exclude each other. With a top level of 10, level 9 shows the
    // button, and the honor line if honor is needed; level 10 shows the mark and hides both.
    SetActive(LvUpMax, StaffLv >= max);
    SetText(RongYaoNum, engine::format("{0:00}", need));
    SetActive(RongYaoInfo, need > 0 && StaffLv < max);
    SetActive(LvUpBtn, StaffLv < max);
    // Gold and honor must both suffice, and an exact match is enough. The colour is a hint to the
    // player; whether the purchase goes through is settled by RunPurchase.
    if (auto* b = LvUpBtn.get()) b->SetSpriteUnGray(up.LevelPrice().amount <= gold && honor >= need);
  } else {
    const double need = hire.HireHonorNeed();
    SetText(RongYaoNum, engine::format("{0:00}", need));
    SetActive(RongYaoInfo, true);
    // Only the next slot is offered: the slots open in their order.
    SetActive(AddNewBtn, hire.Validate() != PurchaseRefusal::Locked);
    // Visibility and colour are decided apart: Locked hides the button above, while too little
    // honor or gold greys it here.
    if (auto* b = AddNewBtn.get()) b->SetSpriteUnGray(honor >= need && hire.HirePrice().amount <= gold);
  }
}

void RegistrationLockerRoomItem::RefurshQueueNum(int buildGroup, int queueNum) {
  // StaffGroup comes from the last Flushed, so a row has to be drawn for its building before its
  // queue can be shown.
  if (StaffGroup < 0) return;
  // The level is read from the chapter again rather than from StaffLv, so the cap follows the
  // current level even if the row has not been redrawn.
  const int cap = Staffs().StaffQueueNumMax(StaffGroup, Chapter().GetStaffLv(buildGroup, StaffGroup));
  // With a cap of 5, a queue of 7 shows 5 on the full background and a queue of 3 shows 3 on the
  // normal one. A cap of 0 counts as full. The cap must not be negative, because std::clamp
  // requires its lower bound not to exceed the upper.
  const int shown = std::clamp(queueNum, 0, cap);
  SetText(QueuePeopleNum, std::to_string(shown));
  if (auto* bg = QueuePeopleNumBg.get()) bg->sprite = std::string(QueueBgSprite[shown < cap ? 0 : 1]);
}

const std::vector<Layout::Entry<RegistrationLockerRoomItem>>& RegistrationLockerRoomItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = RegistrationLockerRoomItem;
  static const std::vector<Layout::Entry<I>> table = {
      {"Icon", Picture, {100, 100}, 8, &To<&I::Icon>},
      {Path::Name, Label, {150, 40}, 8, &To<&I::Name>},
      {Path::ServerPeopleNum, Label, {130, 40}, 8, &To<&I::ServerPeopleNum>},
      {Path::QueueBg, Picture, {100, 40}, 8, &To<&I::QueuePeopleNumBg>},
      {Path::QueuePeopleNum, Label, {80, 40}, 8, &To<&I::QueuePeopleNum>},
      {Path::RongYaoInfo, Row, {120, 40}, 8, &To<&I::RongYaoInfo>},
      {Path::RongYaoNum, Label, {80, 40}, 8, &To<&I::RongYaoNum>},
      {Path::viewUnlock, Column, {300, 200}, 8, &To<&I::viewUnlock>},
      {Path::Lv, Label, {120, 40}, 8, &To<&I::Lv>},
      {"viewUnlock/Name2", Label, {240, 40}, 8, &To<&I::Name2>},
      {Path::LvUpBtn, Button, {240, 80}, 8, &To<&I::LvUpBtn>},
      {Path::LvUpCost, Label, {200, 40}, 8, &To<&I::LvUpCost>},
      {Path::LvUpMax, Picture, {120, 60}, 8, &To<&I::LvUpMax>},
      {Path::viewLock, Column, {300, 200}, 8, &To<&I::viewLock>},
      {Path::AddNewBtn, Button, {240, 80}, 8, &To<&I::AddNewBtn>},
      {Path::AddNewCost, Label, {200, 40}, 8, &To<&I::AddNewCost>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&I::taskFinger>, Layout::Loose | Layout::Hidden},
  };
  return table;
}

// ---- shared

template <class T>
std::string DeskWindow<T>::RowPath(int k) {
  // Has to spell the row name as BuildRows does, or the path leads to no row.
  return Layout::Under(ItemsContent, "Item_" + std::to_string(k));
}

template <class T>
void DeskWindow<T>::BuildRows() {
  // The rows hang under a node that the window's own table creates, so this can run only after
  // BuildWindow.
  auto* content = this->gameObject()->find(ItemsContent);
  for (int k = 0; k < Rows; ++k) {
    auto* obj = WidgetTree::Row("Item_" + std::to_string(k), content, {968, 220}, 8);
    auto* row = Layout::Build(*obj, RegistrationLockerRoomItem::Table());
    // Index picks the staff slot in Flushed and must be set before the first draw. The handlers
    // below capture k by value, so each button keeps its own row number after the loop ends.
    row->Index = k;
    row->FloatInComeTemplate = FloatInCome::BuildTemplate(*obj);
    View::BindWith(row->LvUpBtn, this, [k](DeskWindow& w) { w.OnLvUp(k); });
    View::BindWith(row->AddNewBtn, this, [k](DeskWindow& w) { w.OnAddNew(k); });
    Items.emplace_back(row);
  }
}

template <class T>
void DeskWindow<T>::OnShowSetData(const WindowArgs& args) {
  // Both windows call this first when they open: their Refresh reads BuildID, and the finger is
  // placed from _taskTargetIndex.
  BuildID = WindowArgInt(args, 0, BuildID);
  _taskType = WindowArgInt(args, 1, _taskType);
  _taskTargetIndex = WindowArgInt(args, 2, _taskTargetIndex);
}

template <class T>
void DeskWindow<T>::RefreshTaskFinger() {
  // The target counts from 1: a target of 2 puts the finger on row 1, and 0 matches no row, so all
  // fingers go out.
  for (int k = 0; k < int(Items.size()); ++k)
    if (auto* row = Items[std::size_t(k)].get()) SetActive(row->taskFinger, _taskTargetIndex == k + 1);
}

template <class T>
void DeskWindow<T>::OnLvUp(int k) {
  auto* row = Items[std::size_t(k)].get();
  if (!row) return;
  // The finger goes out before the purchase is tried, so a refused tap clears it as well.
  SetActive(row->taskFinger, false);
  StaffLevelUp up(BuildID, k);
  if (RunPurchase(up) != PurchaseRefusal::None) return;
  this->Refresh();
  // The same purchase object is asked for its gain after the purchase has run. Only the
  // registration window shows the floating income; the dressing room redraws without it.
  if (auto* t = row->FloatInComeTemplate.get(); t && std::is_same_v<T, RegistrationWindow>)
    FloatInCome::Show(*t, *row->gameObject(), up.Gain());
}

template <class T>
void DeskWindow<T>::OnAddNew(int k) {
  auto* row = Items[std::size_t(k)].get();
  if (!row) return;
  SetActive(row->taskFinger, false);
  StaffHire hire(BuildID, k);
  if (RunPurchase(hire) != PurchaseRefusal::None) return;
  // A hire puts its group on the list that OnBeforeHide sends. A level-up adds nothing to it.
  BuildGroups.Add(hire.ChangedGroup());
  this->Refresh();
  if (auto* t = row->FloatInComeTemplate.get(); t && std::is_same_v<T, RegistrationWindow>)
    FloatInCome::Show(*t, *row->gameObject(), hire.Gain());
}

template <class T>
void DeskWindow<T>::RefurshQueue() {
  // k numbers the active rows, not the slots: a hidden row takes no queue number, so the next
  // active row gets the one it would have had.
  int k = 0;
  for (auto& h : Items)
    if (auto* row = h.get(); row && row->gameObject()->activeSelf()) row->RefurshQueueNum(BuildID, QueueOf(k++));
}

template <class T>
void DeskWindow<T>::WindowShowed() {
  // The window is passed as an argument and not captured. A coroutine copies its parameters into
  // its own frame, while captures stay in the lambda object, which is gone once this statement
  // ends and would be read after the first wait.
  this->startRoutine([](DeskWindow* w) -> engine::Routine {
    while (true) {
      // The work stands before the wait, so the queues are right as soon as the window appears and
      // not half a second later.
      w->RefurshQueue();
      // This must be if constexpr: DressingRoomWindow has no RefreshDormState, and a plain if
      // would not compile for it.
      if constexpr (std::is_same_v<T, RegistrationWindow>) static_cast<T*>(w)->RefreshDormState();
      co_await engine::wait(0.5);
    }
  }(this));
}

template <class T>
void DeskWindow<T>::WindowHided() {
  // The refresh loop has no exit of its own and ends here. Any other routine started on the window
  // stops with it.
  this->stopAllRoutines();
}

template <class T>
void DeskWindow<T>::OnBeforeHide(const WindowArgs&) {
  // The task is forgotten on closing, so its finger does not carry over to the next opening.
  // BuildID is kept.
  _taskType = 0;
  _taskTargetIndex = 0;
  BuildGroups.SendAndClear(ChangeNotifys::BaseAddNewStaff);
}

// The template's members are defined in this source file and not in the header, so the code for
// each window type has to be instantiated here. A further desk window needs its own line.
template class DeskWindow<RegistrationWindow>;
template class DeskWindow<DressingRoomWindow>;

// ---- registration

RegistrationWindow* RegistrationWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::RegistrationWindow, {1000, 1700}, Table());
  auto* view = w->gameObject()->find(Path::RoomManagerGo);
  // The three lists grow together, so one index addresses a cell, its title and its number.
  // Refresh relies on that.
  for (int i = 0; i < LinkedRooms; ++i) {
    auto* item = WidgetTree::Column("ItemGo_" + std::to_string(i), view, {300, 120}, 4);
    w->ItemGo.emplace_back(item);
    w->Title1.emplace_back(WidgetTree::Label("Title1", item, {280, 40}));
    w->Number1.emplace_back(WidgetTree::Label("Number1", item, {280, 40}));
  }
  // Title and TitleRoom are further handles to the one header label, so a text written through any
  // of the three shows in the same place.
  w->Title = w->AllTitle;
  w->TitleRoom = w->AllTitle;
  w->BuildRows();
  return w;
}

void RegistrationWindow::onStarted() {
  View::WireClose(Close, *this, "ClickClose");
  BuildingWindow::onStarted();
}

void RegistrationWindow::OnShowSetData(const WindowArgs& args) {
  // The order matters: the base stores the desk and the task, Refresh draws that desk, and the
  // finger is set on the finished rows.
  DeskWindow::OnShowSetData(args);
  Refresh();
  RefreshTaskFinger();
}

void RegistrationWindow::Refresh() {
  const std::string name = Text(Tables().BuilderName(BuildID));
  SetText(AllTitle, name);
  const bool lobby = BuildID == StaffSlot::Registration;
  SetActive(RegistrationGo, lobby);
  SetActive(RoomManagerGo, !lobby);
  if (lobby) {
    SetText(BaoMingFei, Short(Tables().BaseBuilderInitIncome(BuildID)));
    SetText(Desc, Text(Tables().BuilderDesc(BuildID)));
  } else if (!Tables().GetBaseBuilders(BuildID).empty()) {
    const auto linked = Tables().BaseBuilderLinkBuilder(BuildID);
    // Without a DormCheckMgr no room counts as unlocked, and all the cells stay hidden.
    const int built = DormCheckMgr::Instance ? DormCheckMgr::Instance->GetUnlockDormCount(BuildID) : 0;
    for (int i = 0; i < int(ItemGo.size()); ++i) {
      // With 3 linked rooms and 2 unlocked, cells 0 and 1 show, while cell 2 is filled but hidden.
      // With 2 linked rooms, cell 2 is hidden and left unwritten, since linked has no entry for
      // it.
      const bool listed = i < int(linked.size());
      SetActive(ItemGo[std::size_t(i)], listed && i < built);
      if (!listed) continue;
      SetText(Title1[std::size_t(i)], Text(Tables().BuilderName(linked[std::size_t(i)])));
      SetText(Number1[std::size_t(i)], Short(Chapter().GetFacilityIncome(linked[std::size_t(i)])));
    }
    RefreshDormState();
  }
  // Runs for both kinds of desk, after the parts that differ between them.
  RefreshInfoState();
}

void RegistrationWindow::RefreshDormState() {
  // The half-second routine calls this for whatever desk is shown, so the lobby, which has no
  // rooms to count, leaves at once.
  if (BuildID == StaffSlot::Registration) return;
  auto* desks = DormCheckMgr::Instance;
  const int used = desks ? desks->GetDormUseCount(BuildID) : 0;
  const int all = desks ? desks->GetDormAllSpaceCount(BuildID) : 0;
  // A desk is full once the used places reach the total: 8 of 8 shows the mark, 7 of 8 does not.
  SetActive(viewDormFull, used >= all);
  SetText(tCheck, engine::format(Text("key_checkin"), engine::format("{0}/{1}", used, all)));
}

// The rows of the desk's slots, and the customers per minute of its working clerks.
void RegistrationWindow::RefreshInfoState() {
  // The building's number of spaces decides how many rows are active. Rows past it are switched
  // off and not drawn, and RefurshQueue then passes over them too.
  const int n = Tables().BaseBuilderHasSpace(BuildID);
  for (int i = 0; i < int(Items.size()); ++i)
    if (auto* row = Items[std::size_t(i)].get()) {
      row->gameObject()->setActive(i < n);
      if (i < n) row->Flushed(BuildID);
    }
  const std::string text = engine::format(Text("key_137"), engine::format("{0:N1}", StaffThroughput(BuildID)));
  // The lobby and the other desks keep this figure in different labels, so it goes to the one
  // inside the visible section.
  SetText(BuildID == StaffSlot::Registration ? BaoMingLv : tRegister, text);
}

double RegistrationWindow::GetRatio() const { return StaffThroughput(StaffSlot::Registration); }

// A check-in desk's one line feeds every row; the lobby's line k feeds row k.
int RegistrationWindow::QueueOf(int k) const {
  // The row number plays no part for a check-in desk. Each row still clamps the shared line to its
  // own cap, so 6 people waiting may show as 4 in one row and 6 in another.
  if (Tables().BuilderType(BuildID) == BuildType::DormitoryReg)
    return DormCheckMgr::Instance ? DormCheckMgr::Instance->GetDormCheckQueueCount(BuildID) : 0;
  return RoomQueue(BuildID, k);
}

const std::vector<Layout::Entry<RegistrationWindow>>& RegistrationWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = RegistrationWindow;
  // The nodes leading down to ItemsContent are listed although no handle takes them: BuildRows
  // looks the content up by its full path.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::AllTitle, Label, {500, 90}, 8, &To<&W::AllTitle>},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::RegistrationGo, Column, {968, 240}, 8, &To<&W::RegistrationGo>},
      {Path::BaoMingFei, Label, {400, 40}, 8, &To<&W::BaoMingFei>},
      {Path::Desc, Label, {800, 60}, 8, &To<&W::Desc>},
      {Path::BaoMingLv, Label, {400, 40}, 8, &To<&W::BaoMingLv>},
      {Path::RoomManagerGo, Row, {968, 240}, 8, &To<&W::RoomManagerGo>},
      {Path::tCheck, Label, {300, 40}, 8, &To<&W::tCheck>},
      {Path::viewDormFull, Picture, {120, 40}, 8, &To<&W::viewDormFull>},
      {Path::tRegister, Label, {300, 40}, 8, &To<&W::tRegister>},
      {"Panel/ItemListPanel", Node, {968, 800}},
      {"Panel/ItemListPanel/Scroll View", Node, {968, 800}},
      {"Panel/ItemListPanel/Scroll View/Viewport", Node, {968, 800}},
      {ItemsContent, Column, {968, 800}, 8},
  };
  return table;
}

// ---- dressing room

DressingRoomWindow* DressingRoomWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::DressingRoomWindow, {1000, 1500}, Table());
  w->BuildRows();
  return w;
}

void DressingRoomWindow::onStarted() {
  View::WireClose(Close, *this);
  BuildingWindow::onStarted();
}

// The throughput is written on opening only, with no decimals.
void DressingRoomWindow::OnShowSetData(const WindowArgs& args) {
  DeskWindow::OnShowSetData(args);
  Refresh();
  // This figure and the queues are tied to the dressing room's own slot, while the rows are drawn
  // for BuildID.
  SetText(HuanZhuangXiaoLv, engine::format(Text("key_137"), engine::format("{0:N0}", GetRatio())));
  RefreshTaskFinger();
}

void DressingRoomWindow::Refresh() {
  // All rows are drawn and none is switched off here, unlike in the registration window.
  for (auto& h : Items)
    if (auto* row = h.get()) row->Flushed(BuildID);
}

double DressingRoomWindow::GetRatio() const { return StaffThroughput(StaffSlot::DressingRoom); }

int DressingRoomWindow::QueueOf(int k) const { return RoomQueue(StaffSlot::DressingRoom, k); }

const std::vector<Layout::Entry<DressingRoomWindow>>& DressingRoomWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = DressingRoomWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::HuanZhuangXiaoLv, Label, {400, 40}, 8, &To<&W::HuanZhuangXiaoLv>},
      {"Panel/ItemListPanel", Node, {968, 800}},
      {"Panel/ItemListPanel/Scroll View", Node, {968, 800}},
      {"Panel/ItemListPanel/Scroll View/Viewport", Node, {968, 800}},
      {ItemsContent, Column, {968, 800}, 8},
  };
  return table;
}
