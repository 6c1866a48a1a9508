/*
 * Shows the current main quest task and the daily gem box, and sends the player to the place where
 * the task is done. Refresh rebuilds the whole view from MainQuest and DoubleIncome, and the claim
 * handlers call it again after a success, so the window keeps no copy of the task. OnGoto resolves
 * the task to a building id, closes the window and lets the camera callback open the right panel.
 */
#include "hud/quests/MainTaskWindow.h"

#include "academy/build/BuildMgr.h"
#include "academy/offers/DoubleIncome.h"
#include "academy/rewards/MainQuest.h"
#include "academy/rooms/RoomBase.h"
#include "core/effects/ZoomInOut.h"
#include "core/services/GuideServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/View.h"

namespace {
using View::SetActive;
using View::SetText;
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }

void Interactable(const engine::Handle<ButtonEx>& b, bool on) {
  if (auto* btn = b.get()) btn->interactable = on;
}

// The recruitment office is no room: the camera goes to it, then its tab of the general information opens.
void GoToRecruitment(int taskType) {
  // The office is looked up by name among the siblings of the build manager. If any link of that
  // chain or the camera is missing, nothing happens.
  auto* mgr = BuildMgr::Instance;
  auto* parent = mgr ? mgr->gameObject()->parent() : nullptr;
  auto* office = parent ? parent->find("RecruitMgr") : nullptr;
  if (!office || !ZoomInOut::Instance) return;
  ZoomInOut::Instance->FocusTargetWithScale(office->transform(), 10, [taskType] {
    // The guide is checked inside the callback, so one that started during the camera move still
    // keeps the window from opening.
    if (!GuideServices::IsRunGuide()) WindowRegistry::ShowWindow(WindowNames::GeneralInformationWindow, {2, taskType});
  });
}
}  // namespace

void MainTaskWindow::onStarted() {
  View::WireClose(Close, *this, "ClickTaskClose");
  View::Bind(Goto, this, &MainTaskWindow::OnGoto);
  View::Bind(GetReward, this, &MainTaskWindow::OnGetReward);
  View::Bind(GetRewardDouble, this, &MainTaskWindow::OnGetRewardDouble);
  // ClickGetReward belongs to the gem box, in spite of its name; the quest reward buttons use
  // OnGetReward and OnGetRewardDouble.
  View::Bind(GemBoxBtn, this, &MainTaskWindow::ClickGetReward);
  BaseWindow::onStarted();
}

void MainTaskWindow::OnShowSetData(const WindowArgs&) {
  // OnGetRewardDouble can leave this button disabled if its second callback never ran, so each
  // showing enables it again.
  Interactable(GetReward, true);
  Refresh();
}

void MainTaskWindow::Refresh() {
  SetText(GotoTxt, Text("key_taskgo"));
  SetText(GetRewardTxt, Text("key_lingqu"));
  SetText(GetRewardDoubleTxt, Text("key_lingqu") + " x2");
  SetText(tAllDone, Text("key_taskalldone"));
  // The daily advert gems: claimable once past five adverts today.
  const int box = DoubleIncome::GemBoxState();
  SetText(GemBoxTxt, engine::format("+{0}", DoubleIncome::GemBoxReward()));
  SetText(GemBoxBtnTxt, Text("key_lingqu"));
  // State 1 is the only one that enables the button; any other value leaves it visible but
  // disabled.
  Interactable(GemBoxBtn, box == 1);

  SetActive(viewTaskAllDone, false);
  const MainTask* task = MainQuest::Current();
  // No current task means the quest line is finished. The gem box is filled above this return, so
  // it stays usable after the last task.
  if (!task) {
    SetActive(viewTaskInfo, false);
    SetActive(viewTaskAllDone, true);
    SetText(Title, Text("key_taskalldone"));
    return;
  }
  SetActive(viewTaskInfo, true);
  // When the manager or the sprite is missing, the icon keeps its previous picture.
  if (auto* icon = RewardIcon.get(); icon && ResourcesManager::Instance)
    if (auto* sprite = ResourcesManager::Instance->GetCurrencySprite(task->RewardType)) icon->sprite = sprite->name;
  SetText(RewardNum, engine::format("{0}", task->RewardNumber));
  View::SetFill(MainTaskProgressImg, MainQuest::Fill(*task, MainQuest::Progress(*task)));
  SetText(MainTaskProgress, MainQuest::ProgressText(*task));
  // The translated text is itself a format pattern: the two targets fill {0} and {1}, so every
  // language may place them as it likes.
  SetText(MainTaskInfo, engine::format(Text(task->TaskKey), task->TaskTarget0, task->TaskTarget1));
  // The position counts from zero, so the first task is titled with 1.
  SetText(Title, Text("key_6") + " " + std::to_string(MainQuest::Position() + 1));
  // The go button and the two reward buttons exclude each other; both reward buttons follow the
  // same flag.
  const bool finished = MainQuest::IsFinished(*task);
  SetActive(Goto, !finished);
  SetActive(GetReward, finished);
  SetActive(GetRewardDouble, finished);
}

void MainTaskWindow::OnGetReward() {
  GuideServices::SendEvent("ClickTaskGet");
  // A refused claim leaves the view untouched. After a success Refresh asks for the current task
  // again.
  if (MainQuest::TakeReward(false)) Refresh();
}

void MainTaskWindow::OnGetRewardDouble() {
  // The first callback disables the plain reward button, so the same reward can't also be taken
  // that way in the meantime. The second redraws the task and enables the button again. Both go
  // through handles because the window may be destroyed before they run.
  MainQuest::TakeRewardByAdvert(
      [h = engine::Handle<MainTaskWindow>(this)] {
        if (auto* self = h.get()) Interactable(self->GetReward, false);
      },
      [h = engine::Handle<MainTaskWindow>(this)] {
        if (auto* self = h.get()) {
          self->Refresh();
          Interactable(self->GetReward, true);
        }
      });
}

void MainTaskWindow::ClickGetReward() {
  if (DoubleIncome::ClaimGems()) Refresh();
}

void MainTaskWindow::OnGoto() {
  // Ignores clicks while the window is already closing, which would otherwise start the trip a
  // second time.
  if (IsCloseClicked) return;
  GuideServices::SendEvent("ClickTaskGo");
  const MainTask* task = MainQuest::Current();
  if (!task) return;
  // An id of -1 stops here with the window still open. Any other id closes it, even when no room
  // is found for it.
  const int id = MainQuest::GoToBuild(*task);
  if (id == -1) return;
  RoomBase* room = BuildMgr::Instance ? BuildMgr::Instance->GetBuild(id) : nullptr;
  const int type = task->FinishedType;
  if (!room) {
    // Id 4 has no room object of its own and is served by the recruitment office; other ids
    // without a room just close the window.
    if (id == 4) GoToRecruitment(type);
    CloseWindow();
    return;
  }
  CloseWindow();
  // While the guide runs, the camera is left alone here and no task panel is opened.
  if (GuideServices::IsRunGuide()) return;
  const int target = engine::truncateToInt32(task->TaskTarget1);
  // Type, target and facility are copied into the callback, so it doesn't depend on the task still
  // being the current one when the camera arrives. The room is held by handle, as it may be gone
  // by then.
  room->SetCamLook(12, [h = engine::Handle<RoomBase>(room), type, target, facility = task->FacilityGroup] {
    if (auto* r = h.get()) r->TaskOpen(type, target, facility);
  });
}

const std::vector<Layout::Entry<MainTaskWindow>>& MainTaskWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = MainTaskWindow;
  // Entries with a To fill the handle member of that name; "Panel/Header" and the button row are
  // plain containers without one. The all-done view starts hidden, and Refresh chooses between it
  // and the task view.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {Path::viewTaskInfo, Column, {900, 600}, 8, &To<&W::viewTaskInfo>},
      {Path::MainTaskInfo, Label, {860, 120}, 8, &To<&W::MainTaskInfo>},
      {Path::MainTaskProgressImg, Picture, {800, 60}, 8, &To<&W::MainTaskProgressImg>},
      {Path::MainTaskProgress, Label, {300, 60}, 8, &To<&W::MainTaskProgress>},
      {Path::RewardGo, Row, {400, 80}, 8, &To<&W::RewardGo>},
      {Path::RewardIcon, Picture, {80, 80}, 8, &To<&W::RewardIcon>},
      {Path::RewardNum, Label, {200, 80}, 8, &To<&W::RewardNum>},
      {"Panel/viewTaskInfo/Buttons", Row, {900, 140}},
      {Path::Goto, Button, {260, 120}, 8, &To<&W::Goto>},
      {Path::GotoTxt, Label, {240, 80}, 8, &To<&W::GotoTxt>},
      {Path::GetReward, Button, {260, 120}, 8, &To<&W::GetReward>},
      {Path::GetRewardTxt, Label, {240, 80}, 8, &To<&W::GetRewardTxt>},
      {Path::GetRewardDouble, Button, {260, 120}, 8, &To<&W::GetRewardDouble>},
      {Path::GetRewardDoubleTxt, Label, {240, 80}, 8, &To<&W::GetRewardDoubleTxt>},
      {Path::viewTaskAllDone, Node, {860, 200}, 8, &To<&W::viewTaskAllDone>, Layout::Hidden},
      {Path::tAllDone, Label, {860, 200}, 8, &To<&W::tAllDone>},
      {Path::GemBox, Row, {900, 120}, 8, &To<&W::GemBox>},
      {Path::GemBoxTxt, Label, {300, 80}, 8, &To<&W::GemBoxTxt>},
      {Path::GemBoxBtn, Button, {260, 100}, 8, &To<&W::GemBoxBtn>},
      {Path::GemBoxBtnTxt, Label, {240, 80}, 8, &To<&W::GemBoxBtnTxt>},
  };
  return table;
}

MainTaskWindow* MainTaskWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::MainTaskWindow, {1000, 1100}, Table());
}
