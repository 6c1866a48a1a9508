/*
 * Assembles the dormitory and dining hall windows from one template and redraws them as a whole. A
 * successful purchase in a panel calls back into Refresh, which hands BuildID to all three panels
 * again. Changed groups gather in a static list, one per window type, until the window hides. The
 * dormitory adds a list of its buildings and steps through it.
 */
#include "screens/rooms/ServiceRoomWindows.h"

#include <algorithm>
#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/tables/DataTasks.h"
#include "kit/View.h"

namespace {
// Both accessors dereference the result at once, so the user data has to be there before a window
// is drawn or browsed.
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
using View::SetActive;
using View::SetText;
}  // namespace

template <class T>
const std::vector<Layout::Entry<ServiceRoomWindow<T>>>& ServiceRoomWindow<T>::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = ServiceRoomWindow<T>;
  // Only the dormitory window browses: the dining hall has no arrows.
  static const std::vector<Layout::Entry<W>> table = [] {
    // The header row has no member to bind; it is there to hold the entries that follow.
    std::vector<Layout::Entry<W>> rows = {{"Panel/Header", Row, {968, 90}}};
    // The rows are pushed in header order: left arrow, title, right arrow, close. In the dining
    // hall both arrow handles stay empty.
    if constexpr (std::is_same_v<T, DormitoryWindow>)
      rows.push_back({Path::LeftBtn, Button, {90, 90}, 8, &To<&W::LeftBtn>});
    rows.push_back({Path::TitleTxt, Label, {500, 90}, 8, &To<&W::TitleTxt>});
    if constexpr (std::is_same_v<T, DormitoryWindow>)
      rows.push_back({Path::RightBtn, Button, {90, 90}, 8, &To<&W::RightBtn>});
    rows.push_back({Path::Close, Button, {90, 90}, 8, &To<&W::Close>});
    return rows;
  }();
  return table;
}

template <class T>
T* ServiceRoomWindow<T>::BuildRoom(engine::GameObject& lists, std::string_view name, std::string_view kind,
                                   FacilityPanelKind panelKind, bool pairs) {
  auto* root = WidgetTree::WindowRoot(std::string(name), lists, {1000, 1700});
  const auto& table = Table();
  auto nodes = Layout::BuildNodes(*root, table);
  auto* w = root->addComponent<T>();
  // Bound as the base type, because the table's setters point at members of ServiceRoomWindow<T>.
  Layout::BindNodes<ServiceRoomWindow<T>>(*w, table, nodes);
  auto* panel = root->find("Panel");
  const std::string k(kind);
  w->Info = FacilityPanel::Create(*panel, k + "Info", panelKind);
  // The list is static, so this raw pointer stays valid for as long as a panel may hold it.
  w->Info->Changes = &BuildGroups;
  w->Seat = SeatPanel::Create(*panel, k + "Seat", pairs);
  w->Seat->Changes = &BuildGroups;
  w->ServerTime = ServerTimePanel::Create(*panel, k + "ServerTime");
  // The callback holds a handle and tests it, so a call after the window is gone does nothing.
  auto flushed = [h = engine::Handle<T>(w)] {
    if (auto* self = h.get()) self->Refresh();
  };
  w->Info->Flushed = w->Seat->Flushed = w->ServerTime->Flushed = flushed;
  return w;
}

template <class T>
void ServiceRoomWindow<T>::onStarted() {
  View::WireClose(Close, *this);
  BuildingWindow<T>::onStarted();
}

template <class T>
void ServiceRoomWindow<T>::OnShowSetData(const WindowArgs& args) {
  // Each current value is passed as the fallback for its argument. OnBeforeHide zeroes the task
  // type but leaves BuildID alone.
  BuildID = WindowArgInt(args, 0, BuildID);
  _taskType = WindowArgInt(args, 1, _taskType);
  Refresh();
  RefreshTaskFinger();
}

template <class T>
void ServiceRoomWindow<T>::Refresh() {
  SetText(TitleTxt, Text(Tables().BuilderName(BuildID)));
  if (auto* p = Info.get()) p->SetData(BuildID);
  if (auto* p = Seat.get()) p->SetData(BuildID);
  if (auto* p = ServerTime.get()) p->SetData(BuildID);
}

// A task type of 0 or less hides both fingers. The two known types turn on their own finger and
// leave the other as it is, and other types change nothing.
template <class T>
void ServiceRoomWindow<T>::RefreshTaskFinger() {
  auto* seat = Seat.get();
  auto* time = ServerTime.get();
  if (_taskType <= 0) {
    if (seat) SetActive(seat->taskFinger, false);
    if (time) SetActive(time->taskFinger, false);
  } else if (_taskType == int(MainTaskType::BuilderServerTime)) {
    if (time) SetActive(time->taskFinger, true);
  } else if (_taskType == int(MainTaskType::BuilderSeatNumber)) {
    if (seat) SetActive(seat->taskFinger, true);
  }
}

template <class T>
void ServiceRoomWindow<T>::OnBeforeHide(const WindowArgs&) {
  _taskType = 0;
  BuildGroups.SendAndClear(ChangeNotifys::BuilderLvUp);
}

// The member bodies live in this file, so each window type needs its instantiation here, after the
// last definition; a new type would need its own line.
template class ServiceRoomWindow<DormitoryWindow>;
template class ServiceRoomWindow<DiningHallWindow>;

// ---- dormitory

DormitoryWindow* DormitoryWindow::Build(engine::GameObject& lists) {
  return BuildRoom(lists, WindowNames::DormitoryWindow, "Dormitory", FacilityPanelKind::Dormitory, false);
}

void DormitoryWindow::onStarted() {
  ServiceRoomWindow::onStarted();
  View::Bind(LeftBtn, this, &DormitoryWindow::OnLeftBtnClick);
  View::Bind(RightBtn, this, &DormitoryWindow::OnRightBtnClick);
}

// The list is filled before the base draws the window, and only while it is empty, so later
// showings reuse it.
void DormitoryWindow::OnShowSetData(const WindowArgs& args) {
  if (Room.empty())
    for (const auto& b : Tables().GetAllBuilder())
      if (BuildType(b.BuildType) == BuildType::Dormitory) Room.push_back(b.Group);
  ServiceRoomWindow::OnShowSetData(args);
}

// With Room {11, 12, 13} and BuildID 12, a step of +1 goes to 13. Another +1 is clamped to the
// last index, so 13 is drawn again. A building outside the list counts as index -1, and both
// arrows then lead to the first entry.
void DormitoryWindow::Browse(int step) {
  _taskType = 0;
  if (Room.empty()) return;
  const auto at = std::find(Room.begin(), Room.end(), BuildID);
  const int i = at == Room.end() ? -1 : int(at - Room.begin());
  const int next = std::clamp(i + step, 0, int(Room.size()) - 1);
  const int g = Room[std::size_t(next)];
  // Leaves before BuildID changes, so the window stays on the building it shows.
  if (!Chapter().GetBuilderHasBuilded(g)) return;
  BuildID = g;
  Refresh();
  RefreshTaskFinger();
  // Comes after Refresh, which has given the panel the new building, so the first item selected
  // belongs to that one.
  if (auto* p = Info.get()) p->RefreshNext();
  if (auto* mgr = BuildMgr::Instance)
    if (auto* room = mgr->GetBuild(g)) room->SetCamLook(10, nullptr);
}

// ---- dining hall

DiningHallWindow* DiningHallWindow::Build(engine::GameObject& lists) {
  return BuildRoom(lists, WindowNames::DiningHallWindow, "DiningHall", FacilityPanelKind::DiningHall, true);
}
