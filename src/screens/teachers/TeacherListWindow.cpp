/*
 * Lists the teachers with their level and income factor, and leads from a row to the teacher's
 * classroom or from the header to the office. Refresh makes the rows once through BuildRow and
 * then has SetData read each teacher's state from the records. SetData also stores BuildGroup,
 * which GoToTeacher needs to open the right room. Nothing is bought here: both ways out open
 * another window and close this one.
 */
#include "screens/teachers/TeacherListWindow.h"

#include <string>

#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/tables/DataScenes.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/BuildingWindow.h"
#include "kit/Layout.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }

using View::SetActive;

// Makes one row and ties it to its list. The UnLock button and the row as a whole lead to the same
// handler, so a hired teacher's row still opens the room after its button is hidden.
TeacherItem* BuildRow(TeacherListWindow& list, engine::GameObject* content, int group) {
  auto* obj = WidgetTree::Row("TeacherItem_" + std::to_string(group), content, {900, 140});
  // The row itself is the card's background and its tap.
  auto* background = obj->addComponent<engine::Image>();
  auto* self = obj->addComponent<ButtonEx>();
  auto nodes = Layout::BuildNodes(*obj, TeacherItem::Table());
  auto* item = obj->addComponent<TeacherItem>();
  Layout::BindNodes(*item, TeacherItem::Table(), nodes);
  // Refresh passes this value back into SetData, so it must be set before the first redraw.
  item->TeacherGroup = group;
  item->Owner = &list;
  item->Background = background;
  item->SelfBtn = self;
  View::Bind(item->UnLock, item, &TeacherItem::GoToTeacher);
  View::Bind(item->SelfBtn, item, &TeacherItem::GoToTeacher);
  return item;
}

}  // namespace

// Draws one of four faces. With the classroom built, the row shows either the UnLock button or the
// income of a hired teacher. Without it, the row shows either the teacher's icon with the building
// needed, or an unknown teacher.
void TeacherItem::SetData(int g) {
  TeacherGroup = g;
  TeacherLevel = Chapter().GetTeacherLevel(g);
  BuildGroup = Teachers().GetNeedBuildUnlock(g);
  const bool built = Chapter().GetBuilderHasBuilded(BuildGroup);
  const std::string icon = Teachers().GetTeacherIcon(g);
  // Both faces get the same icon, as the choice between them comes later.
  for (auto* img : {LockTeacherIcon.get(), UnLockTeacherIcon.get()})
    if (img) img->sprite = icon;
  if (auto* t = UnLockTeacherName.get()) t->text = Text(Teachers().GetTeacherName(g));
  if (auto* t = UnLockTeacherLv.get()) t->text = engine::format("Lv.{0}", TeacherLevel);
  // Turns a percentage into a factor: an addition of 100 reads " x 2", and none reads " x 1".
  if (auto* t = InComeNumber.get())
    t->text = engine::format(" x {0}", float(1 + Teachers().GetInComeAddtion(g, TeacherLevel) / 100));
  if (auto* t = UnlockNeed.get())
    t->text = engine::format(Text("key_needbuild"), Text(Tables().BuilderName(BuildGroup)));
  if (built) {
    if (auto* b = Background.get()) b->sprite = "ColorBackground";
    // Hiring only swaps the button for the income; the rest of this face is the same either way.
    const bool hired = Chapter().GetTeacherUnLock(g);
    SetActive(UnLock, !hired);
    SetActive(InComeGo, hired);
    SetActive(UnLockState, true);
    SetActive(LockState, false);
    SetActive(UnlockGo, false);
    SetActive(UnKonwGo, false);
    if (auto* b = SelfBtn.get()) b->interactable = true;
    return;
  }
  // Finds the first classroom in table order that is not built. If 1 and 2 stand and 3 and 4 do
  // not, next is 3: the teacher of 3 is disclosed and the teacher of 4 stays unknown. The break
  // matters, since without it the last unbuilt classroom would win.
  int next = 0;
  for (const auto& b : Tables().GetAllBuilder())
    if (b.BuildType == int(BuildType::ClassRoom) && !Chapter().GetBuilderHasBuilded(b.Group)) {
      next = b.Group;
      break;
    }
  SetActive(UnLock, false);
  SetActive(InComeGo, false);
  SetActive(UnLockState, false);
  if (auto* b = Background.get()) b->sprite = "GrayBackground";
  SetActive(LockState, true);
  // Only the teacher of the next classroom to build is disclosed.
  const bool disclosed = next == BuildGroup;
  SetActive(LockTeacherIcon, disclosed);
  SetActive(UnlockGo, disclosed);
  SetActive(LockIcon, !disclosed);
  SetActive(UnKonwGo, !disclosed);
  // With the UnLock button hidden as well, a row without its classroom offers no tap to
  // GoToTeacher.
  if (auto* b = SelfBtn.get()) b->interactable = false;
}

// Opens the room of BuildGroup, as last set by SetData, on its teacher tab, and then closes the
// list if it still exists.
void TeacherItem::GoToTeacher() {
  OpenTrainingRoom({.build = BuildGroup, .teacherTab = true});
  if (auto* w = Owner.get()) w->CloseWindow();
}

void TeacherListWindow::onStarted() {
  BaseWindow::onStarted();
  View::WireClose(Close, *this);
  // The listener reads BuildID at the time of the tap, so the office opens for the building of the
  // latest showing and not for the one known at start.
  if (auto* b = OfficeBtn.get())
    b->onClick.addListener([this] {
      GuideServices::SendEvent("ClickTeacher");
      OpenOffice({.build = BuildID});
      CloseWindow();
    });
}

bool TeacherListWindow::AcceptArgs(const WindowArgs& args, std::string& why) const {
  return BuildingWindowArgs(args, why);
}

// Redraws on each showing, so hires and buildings made since the last one appear. BuildID serves
// only the office button; the rows do not depend on it.
void TeacherListWindow::OnShowSetData(const WindowArgs& args) {
  BuildID = WindowArgInt(args, 0, BuildID);
  Refresh();
}

void TeacherListWindow::Refresh() {
  if (auto* t = SceneName.get())
    if (auto* scenes = DatasManager::GetUserData<DataScenes>())
      t->text = Text(scenes->SceneName(DatasManager::CurrentScene));
  // The rows outlive the showing and are only refilled later. Taking just the level 1 entries
  // gives one row per teacher group instead of one per level.
  if (TeacherItems.empty()) {
    for (const auto& row : Teachers().GetAllTeachers())
      if (row.Level == 1) {
        auto* item = BuildRow(*this, Content.get(), row.Group);
        TeacherItems.emplace_back(item);
      }
  }
  for (auto& h : TeacherItems)
    if (auto* item = h.get()) item->SetData(item->TeacherGroup);
}

// Holds only the nodes inside the row. Background and SelfBtn sit on the row object itself, so
// BuildRow assigns them by hand.
const std::vector<Layout::Entry<TeacherItem>>& TeacherItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TeacherItem;
  static const std::vector<Layout::Entry<I>> table = {
      {"UnLock", Button, {180, 90}, 8, &To<&I::UnLock>},
      {"UnLockState", Column, {400, 130}, 4, &To<&I::UnLockState>},
      {"UnLockState/UnLockTeacherIcon", Picture, {80, 80}, 8, &To<&I::UnLockTeacherIcon>},
      {"UnLockState/UnLockTeacherName", Label, {200, 40}, 8, &To<&I::UnLockTeacherName>},
      {"UnLockState/UnLockTeacherLv", Label, {200, 40}, 8, &To<&I::UnLockTeacherLv>},
      {"InComeGo", Node, {160, 60}, 8, &To<&I::InComeGo>},
      {"InComeGo/InComeNumber", Label, {200, 40}, 8, &To<&I::InComeNumber>},
      {"LockState", Column, {400, 130}, 4, &To<&I::LockState>},
      {"LockState/LockTeacherIcon", Picture, {80, 80}, 8, &To<&I::LockTeacherIcon>},
      {"LockState/LockIcon", Picture, {80, 80}, 8, &To<&I::LockIcon>},
      {"LockState/UnlockGo", Node, {300, 40}, 8, &To<&I::UnlockGo>},
      {"LockState/UnlockGo/UnlockNeed", Label, {200, 40}, 8, &To<&I::UnlockNeed>},
      {"LockState/UnKonwGo", Node, {300, 40}, 8, &To<&I::UnKonwGo>},
  };
  return table;
}

// Content is bound straight from this table, so the rows have their parent as soon as the window
// is built.
const std::vector<Layout::Entry<TeacherListWindow>>& TeacherListWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = TeacherListWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::OfficeBtn, Button, {200, 90}, 8, &To<&W::OfficeBtn>},
      {"Panel/Header/SceneName", Label, {500, 90}, 8, &To<&W::SceneName>},
      {Path::Content, Column, {968, 1400}, 8, &To<&W::Content>},
  };
  return table;
}

TeacherListWindow* TeacherListWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::TeacherListWindow, {1000, 1600}, Table());
}
