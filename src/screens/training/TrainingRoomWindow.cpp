/*
 * Shows one classroom at a time, with a room tab and a teacher tab, and passes its building id to
 * the items that draw it. Build makes the nodes and items once; each opening then goes through
 * OnShowSetData, which reads the arguments, sets the tab and calls Refresh. The arrows change
 * BuildID and refresh in place. While the window is open, BuildGroups and the teacher manager's
 * TeacherGroups hold what changed, and OnBeforeHide turns them into a notice.
 */
#include "screens/training/TrainingRoomWindow.h"

#include <algorithm>
#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyServices.h"
#include "academy/staff/TeacherMgr.h"
#include "core/windows/WindowNames.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/GameObject.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"
#include "screens/training/TrainingRoomData.h"

namespace {
using namespace TrainingRoom;
using View::SetActive;
using View::SetText;

// As many seat icons as the classroom with the most seat rows has, and at least ten.
int MostSeats() {
  // Ten is the floor: classrooms with 8 and 12 seats give 12, and those with 6 and 8 give 10.
  // Without the building data the floor is returned, since there is no table to read.
  int most = 10;
  if (!DatasManager::GetUserData<DataBuilder>()) return most;
  for (const auto& b : Tables().GetAllBuilder())
    if (b.BuildType == int(BuildType::ClassRoom)) most = std::max(most, Tables().FuncBuilderSeatNumber(b.Group));
  return most;
}
}  // namespace

void TrainingRoomWindow::onStarted() {
  View::WireClose(Close, *this, "ClickClose");
  if (auto* b = LeftRoomBtn.get()) b->onClick.addListener([this] { OnLeftRightClick(0); });
  if (auto* b = RightRoomBtn.get()) b->onClick.addListener([this] { OnLeftRightClick(1); });
  // Two ways out of the details popup, its close button and the dimmed background, share one
  // handler. Either handle may be empty, hence the check in the loop.
  for (auto* b : {DetailsClose.get(), DetailsBgClose.get()})
    if (b) b->onClick.addListener([this] { OnRoomDetailsClose(); });
  SetActive(RoomDetails, false);
  if (auto* s = SkillGroupItem.get()) {
    SetActive(s->NewSkillPanel, false);
    SetActive(s->SpeicalPanel, false);
    SetActive(s->NormalPanel, false);
  }
  BuildingWindow::onStarted();
  if (auto* t = toggleRoom.get())
    t->onValueChanged.addListener([this](bool on) {
      // The toggle being switched off reports too; acting on that would undo what the other tab's
      // listener does.
      if (!on) return;
      SetActive(viewRoom, true);
      SetActive(viewTeacher, false);
    });
  // Unlike the room tab's listener, this one goes through OnToggleChanged, which also sends the
  // guide its "Click" event.
  if (auto* t = toggleTeacher.get()) t->onValueChanged.addListener([this](bool on) { OnToggleChanged(1, on); });
  // The views are set by hand because the toggle listeners only react to a change, and none has
  // happened yet.
  SetActive(viewRoom, true);
  SetActive(viewTeacher, false);
}

void TrainingRoomWindow::OnToggleChanged(int index, bool isOn) {
  if (!isOn) return;
  if (index == 1) {
    GuideServices::SendEvent("Click");
    SetActive(viewRoom, false);
    SetActive(viewTeacher, true);
  } else {
    SetActive(viewRoom, true);
    SetActive(viewTeacher, false);
  }
}

void TrainingRoomWindow::OnShowSetData(const WindowArgs& args) {
  // Emptied on opening so that OnBeforeHide reports just the teachers gathered since then.
  TeacherMgr::TeacherGroups.clear();
  ToggleIdx = 0;
  _taskTargetIndex = 0;
  BuildID = WindowArgInt(args, 0, BuildID);
  // The fallback is the present value, which OnBeforeHide has set back to 0, so a reopening
  // without a type does not inherit the last task. Arguments 6, 2, 3 mean building 6, task type 2
  // and target row 3 on the room tab; 6, 0, 1 open building 6 on the teacher tab.
  _taskType = WindowArgInt(args, 1, _taskType);
  // A main task's go-to passes its target row third; only an opening without a task names the tab there.
  if (_taskType > 0)
    _taskTargetIndex = WindowArgInt(args, 2, 0);
  else
    ToggleIdx = WindowArgInt(args, 2, 0);
  // The tab being left is switched off before the other is switched on.
  if (ToggleIdx == 1) {
    if (auto* t = toggleRoom.get()) t->SetToggleOnOff(false);
    if (auto* t = toggleTeacher.get()) t->SetToggleOnOff(true);
  } else {
    if (auto* t = toggleRoom.get()) t->SetToggleOnOff(true);
    if (auto* t = toggleTeacher.get()) t->SetToggleOnOff(false);
  }
  Refresh();
  // Filled at the first opening and kept, in table order; the arrows step through this order.
  if (TrainingRoom.empty())
    for (const auto& b : Tables().GetAllBuilder())
      if (b.BuildType == int(BuildType::ClassRoom)) TrainingRoom.push_back(b.Group);
  RefreshTaskFinger();
}

void TrainingRoomWindow::Refresh() {
  SetText(WindowTitle, Text(Tables().BuilderName(BuildID)));
  if (auto* t = teacherInfoCtr.get()) t->SetData(BuildID);
  if (auto* i = InformatItem.get()) i->SetData(BuildID);
  if (auto* s = SeatItem.get()) s->SetData(BuildID);
  if (auto* t = ServerTimeItem.get()) t->SetData(BuildID);
  if (auto* s = SkillGroupItem.get()) s->SetData(BuildID);
}

void TrainingRoomWindow::RefreshTaskFinger() {
  std::vector<engine::Handle<engine::GameObject>> fingers;
  // The position in this list is the task type: 1 for the level card, 2 for the seats, 3 for the
  // service time. A missing item still adds an empty handle, so that those after it keep their
  // places. A type above 3 leaves the fingers as they are.
  fingers.push_back(InformatItem ? InformatItem->taskFinger : engine::Handle<engine::GameObject>());
  fingers.push_back(SeatItem ? SeatItem->taskFinger : engine::Handle<engine::GameObject>());
  fingers.push_back(ServerTimeItem ? ServerTimeItem->taskFinger : engine::Handle<engine::GameObject>());
  if (_taskType <= 0)
    TaskFinger::HideAll(fingers);
  else if (_taskType <= 3)
    TaskFinger::ShowRow(fingers, _taskType);
}

void TrainingRoomWindow::OnLeftRightClick(int btnIdx) {
  // Moving to another classroom drops the task, and with it the finger that pointed into the first
  // one.
  _taskType = 0;
  RefreshTaskFinger();
  auto it = std::find(TrainingRoom.begin(), TrainingRoom.end(), BuildID);
  if (it == TrainingRoom.end()) return;
  const int i = int(it - TrainingRoom.begin());
  // Clamped, not wrapped: in a list 3, 5, 7 with 5 shown, left gives 3 and right gives 7, while
  // left from 3 gives 3 again.
  const int target =
      TrainingRoom[std::size_t(btnIdx == 0 ? std::max(i - 1, 0) : std::min(i + 1, int(TrainingRoom.size()) - 1))];
  // An unbuilt neighbour stops the step; the search does not go on to a built one behind it.
  if (!Chapter().GetBuilderHasBuilded(target)) return;
  BuildID = target;
  Refresh();
  if (BuildMgr::Instance)
    if (auto* room = BuildMgr::Instance->GetBuild(BuildID)) room->SetCamLook(10, {});
}

void TrainingRoomWindow::AfterLevelUp(int build, int revealed) {
  if (auto* s = SkillGroupItem.get()) s->Reveal(build, revealed);
  Refresh();
}

// The reveal's close asks the skill row to show the new skill.
void TrainingRoomWindow::ListenWhileShown(const engine::Lifetime& shown) {
  // The connection ends with the shown lifetime, and the handler holds a handle instead of a bare
  // pointer, so it can tell when the window is gone. The building id sent along is ignored, as
  // Refresh redraws the current one.
  ChangeNotify::DataModifyHandleByInteger().connect(
      shown, [h = engine::Handle<TrainingRoomWindow>(this)](ChangeNotifys kind, int) {
        if (auto* w = h.get(); w && kind == ChangeNotifys::RefreshBuildSkill) w->Refresh();
      });
}

void TrainingRoomWindow::OnBeforeHide(const WindowArgs&) {
  // At most one of the two notices goes out here: teachers are reported only if there were no
  // building changes to send. SendAndClear stands first in the condition, so it runs on each hide.
  // The listeners get a copy of the teacher list.
  if (!BuildGroups.SendAndClear(ChangeNotifys::BuilderLvUp) && !TeacherMgr::TeacherGroups.empty())
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::TeacherUnlock, std::vector<int>(TeacherMgr::TeacherGroups));
  _taskType = 0;
  _taskTargetIndex = 0;
}

// ---- widget tree

const std::vector<Layout::Entry<TrainingRoomWindow>>& TrainingRoomWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = TrainingRoomWindow;
  // The item rows lay out plain nodes; Build adds the item components to them before these members
  // are bound. teacherInfoCtr and DetailsBgClose have no row, so Build assigns them itself.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::LeftRoomBtn, Button, {90, 90}, 8, &To<&W::LeftRoomBtn>},
      {Path::RightRoomBtn, Button, {90, 90}, 8, &To<&W::RightRoomBtn>},
      {Path::WindowTitle, Label, {500, 90}, 8, &To<&W::WindowTitle>},
      {"Panel/Tabs", Row, {968, 90}},
      {Path::toggleRoom, Button, {300, 90}, 8, &To<&W::toggleRoom>},
      {"Panel/Tabs/toggleRoom/Background", Picture, {300, 90}},
      {"Panel/Tabs/toggleRoom/Checkmark", Picture, {300, 90}},
      {Path::toggleTeacher, Button, {300, 90}, 8, &To<&W::toggleTeacher>},
      {"Panel/Tabs/toggleTeacher/Background", Picture, {300, 90}},
      {"Panel/Tabs/toggleTeacher/Checkmark", Picture, {300, 90}},
      {Path::viewRoom, Column, {968, 1500}, 12, &To<&W::viewRoom>},
      {Path::InformatItem, Row, {968, 400}, 8, &To<&W::InformatItem>},
      {Path::SeatItem, Row, {968, 200}, 8, &To<&W::SeatItem>},
      {Path::ServerTimeItem, Row, {968, 260}, 8, &To<&W::ServerTimeItem>},
      {Path::SkillGroupItem, Row, {968, 200}, 8, &To<&W::SkillGroupItem>},
      {Path::viewTeacher, Column, {968, 1500}, 12, &To<&W::viewTeacher>},
      // The details popup over the whole panel.
      {Path::RoomDetails, Node, {1080, 1920}, 8, &To<&W::RoomDetails>, Layout::Loose},
      {"RoomDetails/DetailsPanel", Column, {900, 1200}, 8},
      {Path::DetailsClose, Button, {90, 90}, 8, &To<&W::DetailsClose>},
      {"RoomDetails/DetailsPanel/DetailsTuitionTxt", Label, {200, 40}, 8, &To<&W::DetailsTuitionTxt>},
      {"RoomDetails/DetailsPanel/DetailsDifficultyTxt", Label, {200, 40}, 8, &To<&W::DetailsDifficultyTxt>},
      {"RoomDetails/DetailsPanel/DetailsAdvancedTxt", Label, {200, 40}, 8, &To<&W::DetailsAdvancedTxt>},
      {"RoomDetails/DetailsPanel/DetailsGloryTxt", Label, {200, 40}, 8, &To<&W::DetailsGloryTxt>},
      {Path::DetailsItemContent, Column, {880, 800}, 4, &To<&W::DetailsItemContent>},
  };
  return table;
}

TrainingRoomWindow* TrainingRoomWindow::Build(engine::GameObject& lists) {
  auto* root = WidgetTree::WindowRoot(std::string(WindowNames::TrainingRoomWindow), lists, {1000, 1760});
  const auto& table = Table();
  auto nodes = Layout::BuildNodes(*root, table);
  auto at = [root](std::string_view path) { return root->find(std::string(path)); };
  // The nodes that carry a second component: the tabs' toggles and the popup's dimming tap.
  for (std::string_view tab : {Path::toggleRoom, Path::toggleTeacher}) {
    auto* node = at(tab);
    // Added by hand because the table row only makes a button. The two pictures come from the
    // table too, so the nodes must be built by now.
    auto* toggle = node->addComponent<MyToggle>();
    toggle->Background = node->find("Background");
    toggle->Checkmark = node->find("Checkmark");
  }
  auto* details = at(Path::RoomDetails);
  details->getComponent<engine::RectTransform>()->stretch();
  // Black at three quarters opacity over the stretched popup root; the button added next turns the
  // same area into a way to close it.
  details->addComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.75f};
  auto* detailsBg = details->addComponent<ButtonEx>();

  auto* info = TrainingRoomInformatWindowItem::Create(*at(Path::InformatItem));
  // The icons are made once for the largest classroom, because the arrows reuse this one seat row
  // for them all.
  auto* seat = TrainingRoomSeatWindowItem::Create(*at(Path::SeatItem), MostSeats());
  auto* time = TrainingRoomServerTimeWindowItem::Create(*at(Path::ServerTimeItem));
  auto* skills = TrainingRoomSkillGroupWinodwItem::Create(*at(Path::SkillGroupItem));
  auto* teacher = TeacherInfoCtr::Create(*at(Path::viewTeacher));

  auto* w = root->addComponent<TrainingRoomWindow>();
  // Must follow the Create calls above: the members for the items are handles to components that
  // those calls put on the nodes.
  Layout::BindNodes(*w, table, nodes);
  w->teacherInfoCtr = teacher;
  w->DetailsBgClose = detailsBg;
  View::Bind(info->InfoBtn, w, &TrainingRoomWindow::ShowRoomDetails);
  // Gives the items their way back to the window, which a purchase uses to redraw it; this can
  // only happen once the window component exists.
  info->Owner = seat->Owner = time->Owner = skills->Owner = teacher->Owner = w;
  return w;
}
