#include "screens/teachers/TeacherListWindow.h"

#include <string>

#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowRegistry.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/tables/DataScenes.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/BuildingWindow.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }

using View::SetActive;

constexpr int kOffice = 17;

using namespace WidgetTree;

TeacherItem* BuildRow(engine::GameObject* content, int group) {
  auto* obj = Row("TeacherItem_" + std::to_string(group), content, {900, 140});
  auto* item = obj->addComponent<TeacherItem>();
  item->TeacherGroup = group;
  item->Background = obj->addComponent<engine::Image>();
  item->SelfBtn = obj->addComponent<ButtonEx>();
  item->UnLock = Button("UnLock", obj, {180, 90});
  item->UnLockState = Column("UnLockState", obj, {400, 130}, 4);
  item->UnLockTeacherIcon = Picture("UnLockTeacherIcon", item->UnLockState.get(), {80, 80});
  item->UnLockTeacherName = Label("UnLockTeacherName", item->UnLockState.get());
  item->UnLockTeacherLv = Label("UnLockTeacherLv", item->UnLockState.get());
  item->InComeGo = Node("InComeGo", obj, {160, 60});
  item->InComeNumber = Label("InComeNumber", item->InComeGo.get());
  item->LockState = Column("LockState", obj, {400, 130}, 4);
  item->LockTeacherIcon = Picture("LockTeacherIcon", item->LockState.get(), {80, 80});
  item->LockIcon = Picture("LockIcon", item->LockState.get(), {80, 80});
  item->UnlockGo = Node("UnlockGo", item->LockState.get(), {300, 40});
  item->UnlockNeed = Label("UnlockNeed", item->UnlockGo.get());
  item->UnKonwGo = Node("UnKonwGo", item->LockState.get(), {300, 40});
  View::Bind(item->UnLock, item, &TeacherItem::GoToTeacher);
  View::Bind(item->SelfBtn, item, &TeacherItem::GoToTeacher);
  return item;
}

}  // namespace

void TeacherItem::SetData(int g) {
  TeacherGroup = g;
  TeacherLevel = Chapter().GetTeacherLevel(g);
  BuildGroup = Teachers().GetNeedBuildUnlock(g);
  const bool built = Chapter().GetBuilderHasBuilded(BuildGroup);
  const std::string icon = Teachers().GetTeacherIcon(g);
  for (auto* img : {LockTeacherIcon.get(), UnLockTeacherIcon.get()})
    if (img) img->sprite = icon;
  if (auto* t = UnLockTeacherName.get()) t->text = Text(Teachers().GetTeacherName(g));
  if (auto* t = UnLockTeacherLv.get()) t->text = engine::format("Lv.{0}", TeacherLevel);
  if (auto* t = InComeNumber.get())
    t->text = engine::format(" x {0}", float(1 + Teachers().GetInComeAddtion(g, TeacherLevel) / 100));
  if (auto* t = UnlockNeed.get())
    t->text = engine::format(Text("key_needbuild"), Text(Tables().BuilderName(BuildGroup)));
  if (built) {
    if (auto* b = Background.get()) b->sprite = "ColorBackground";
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
  if (auto* b = SelfBtn.get()) b->interactable = false;
}

void TeacherItem::GoToTeacher() {
  WindowRegistry::ShowWindow("TrainingRoomWindow", {BuildGroup, 0, 1});
  if (auto* w = TeacherListWindow::Instance) w->CloseWindow();
}

void TeacherListWindow::onStarted() {
  BaseWindow::onStarted();
  View::WireClose(Close, *this);
  if (auto* b = OfficeBtn.get())
    b->onClick.addListener([this] {
      WindowRegistry::ShowWindow("OfficeWindow", {BuildID});
      CloseWindow();
    });
  // The office stands from the start when its row says so.
  if (auto* row = Tables().GetBuilder(kOffice);
      row && row->DefaultStatus == 1 && !Chapter().GetBuilderHasBuilded(kOffice))
    Chapter().SetBuilderHasBuilded(kOffice, true);
}

bool TeacherListWindow::AcceptArgs(const WindowArgs& args, std::string& why) const {
  return BuildingWindowArgs(args, why);
}

void TeacherListWindow::OnShowSetData(const WindowArgs& args) {
  BuildID = WindowArgInt(args, 0, BuildID);
  if (auto* t = SceneName.get())
    if (auto* scenes = DatasManager::GetUserData<DataScenes>())
      t->text = Text(scenes->SceneName(DatasManager::CurrentScene));
  if (TeacherItems.empty()) {
    for (const auto& row : Teachers().GetAllTeachers())
      if (row.Level == 1) {
        auto* item = BuildRow(Content.get(), row.Group);
        TeacherItems.emplace_back(item);
      }
  }
  for (auto& h : TeacherItems)
    if (auto* item = h.get()) item->SetData(item->TeacherGroup);
}

TeacherListWindow* TeacherListWindow::Build(engine::GameObject& lists) {
  auto* root = WindowRoot("TeacherListWindow", lists, {1000, 1600});
  auto* panel = root->find("Panel");
  auto* header = Row("Header", panel, {968, 90});
  auto* close = Button("Close", header, {90, 90});
  auto* office = Button("OfficeBtn", header, {200, 90});
  auto* name = Label("SceneName", header, {500, 90});
  auto* content = Column("Content", panel, {968, 1400}, 8);
  auto* w = root->addComponent<TeacherListWindow>();
  w->Close = close;
  w->OfficeBtn = office;
  w->SceneName = name;
  w->Content = content;
  return w;
}
