/*
 * Carries out the leaves of the tutorial's step trees, which act on the guide layer, camera,
 * soldiers and HUD. Tasks that wait for the player register a named event on their own tree
 * through GuideEventWait and poll its flag in onUpdate; timed ones compare now() with a
 * GuideClock, which a pause shifts. Spawning tasks put the soldiers they create into shared Target
 * variables and the fighters into the manager's GuideFighters, where later tasks find them.
 * Register has to run before a tree is parsed, because it supplies the class names, fields and
 * enum parsers the trees rely on.
 */
#include "guide/GuideTasks.h"

#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierServices.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "bridge/OrvMgr.h"
#include "core/effects/ZoomInOut.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Ui.h"

using engine::TaskStatus;

namespace {

GuideMgr* Mgr() { return GuideMgr::Instance; }

// A step named by its text ("Guide1") or its number.
GuideStep ParseStep(const nlohmann::json& j, const std::string& where) {
  // A number is taken as the raw enum value, so 0 is valid and StepCount is not. A value written
  // as 2.0 counts as a float and ends in the throw.
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    if (v >= 0 && v < GuideMgr::StepCount) return GuideStep(v);
  } else if (j.is_string()) {
    for (int i = 0; i < GuideMgr::StepCount; ++i)
      if (GuideStepName(GuideStep(i)) == j.get<std::string>()) return GuideStep(i);
  }
  throw engine::TreeError(where + ": " + j.dump() + " names no guide step");
}

// Takes names only, no numbers. The loop ends at win, so win must stay the last enumerator: one
// added after it would not be matched.
GuideAdminAnim ParseAnim(const nlohmann::json& j, const std::string& where) {
  if (j.is_string())
    for (int i = 0; i <= int(GuideAdminAnim::win); ++i)
      if (GuideAdminAnimName(GuideAdminAnim(i)) == j.get<std::string>()) return GuideAdminAnim(i);
  throw engine::TreeError(where + ": " + j.dump() + " names no presenter animation");
}

}  // namespace

// ---- shared parts ----

void GuideEventWait::Start(engine::Task& task, const std::string& name) {
  // Starting again while registered keeps the earlier registration and its name, so that
  // unregistering later uses the name the tree knows.
  if (_registered) return;
  _name = name;
  // The callback shares the flag instead of pointing at this object, so it has valid memory to
  // write to however long the tree keeps it.
  task.tree().registerEvent(_name, &task, [flag = _eventReceived] { *flag = true; });
  _registered = true;
}

// Unregisters only if the event came. A task that ended another way, as SetClickRegion can through
// UseAutoNext, stays registered until a later run receives the event or the tree ends.
void GuideEventWait::End(engine::Task& task) {
  if (*_eventReceived) {
    task.tree().unregisterEvent(_name, &task);
    _registered = false;
  }
  *_eventReceived = false;
}

void GuideEventWait::TreeEnd(engine::Task& task) {
  if (_registered) task.tree().unregisterEvent(_name, &task);
  _registered = false;
  *_eventReceived = false;
}

// Moves the start forward by the length of the pause: started at 10, paused at 12 and resumed at
// 15, the start becomes 13, so a wait of 4 passes after 17 instead of 14. A resume must follow its
// own pause, or a stale _pauseTime is used.
void GuideClock::Pause(bool paused, double now) {
  if (paused) {
    _pauseTime = now;
  } else {
    _startTime += now - _pauseTime;
  }
}

void GuideTask::ReportLabel() const { OrvMgr::Event_GuideClick(GuideStep); }

// ---- SetClickRegion ----

void SetClickRegion::onStart() {
  _isInit = false;
  _wait.Start(*this, *EventName);
  _clock.Start(now());
  // Both waits are copied here, so a shared variable that changes later does not alter the running
  // task.
  _waitDuration = *WaitTime;
  _waitNextDuration = *NextTime;
}

// Aims the finger and opens the click region at the target. The caller sets _isInit first, so a
// missing target is logged once, not on each update, and the task goes on waiting for its event.
void SetClickRegion::Place() {
  auto* mgr = Mgr();
  auto* target = Target->get();
  if (!mgr || !target) {
    engine::Log::error(tree().asset()->describeNode(id()) + ": SetClickRegion has no target");
    return;
  }
  // A campus object is reached by the tap through the hole, even one that carries a button.
  engine::Button* button = IsUi ? target->getComponent<engine::Button>() : nullptr;
  // Region serves campus objects; a UI target with a RectTransform replaces it with its own size.
  engine::Vec2 region = Region;
  if (IsUi) {
    mgr->SetScrollRect(false);
    // Where the target lies now: a window shown this frame may not be laid out yet.
    engine::Layout::rebuildAll();
    if (auto* rect = target->getComponent<engine::RectTransform>()) {
      region = rect->size();
      mgr->SetFingerPos3(rect->position());
    }
  } else {
    auto* build = BuildMgr::Instance;
    auto* camera = build ? build->GameCamera() : nullptr;
    auto* layer = GuideMgr::CurrRectTransform.get();
    // The world position is turned into screen coordinates and then into the guide layer's local
    // space, which the finger uses. Without a camera or layer the finger position is not updated,
    // but the region still opens.
    if (camera && layer) {
      const engine::Vec3 screen = camera->worldToScreen(target->transform().position());
      mgr->SetFingerPos2(layer->screenToLocal({screen.x, screen.y}));
    }
  }
  mgr->SetClickRegion(true, IsUi, IsBox, region, button, IsShowAction);
  mgr->SetFingerFlipY(IsFingerFlipY);
  mgr->ShowFinger(true);
}

TaskStatus SetClickRegion::onUpdate() {
  const double t = now();
  if (_clock.Passed(t, _waitDuration)) {
    // A target that is there but hidden (a window's button before its opening shows it) is waited for: a region
    // placed now would stand where the button is not.
    auto* target = Target->get();
    // A null target is let through on purpose, so that Place can log it; only an existing but
    // inactive one is waited for.
    if (!_isInit && (!target || target->activeInHierarchy())) {
      _isInit = true;
      Place();
    }
    // Checked only after WaitTime: an event that came earlier stays in the flag and takes effect
    // on the first update past the wait.
    if (_wait.Received()) {
      if (auto* mgr = Mgr()) {
        if (IsUi) mgr->SetScrollRect(true);
        // With IsDisableFinger off, the region and finger stay up for whatever task comes next.
        if (IsDisableFinger) {
          mgr->SetClickRegion(false, IsUi, IsBox, {0, 0}, nullptr, IsShowAction);
          mgr->ShowFinger(false);
        }
      }
      ReportLabel();
      return TaskStatus::Success;
    }
  }
  // NextTime counts from the task's start, not from the placing: with the defaults the region
  // opens after 0.2 s and the task ends after 2.5 s. No label is reported on this path.
  if (UseAutoNext && _clock.Passed(t, _waitNextDuration)) return TaskStatus::Success;
  return TaskStatus::Running;
}

// ---- camera ----

void SetCamTarget::onStart() {
  _clock.Start(now());
  _waitDuration = *WaitTime;
  *_isMoveDone = false;
  auto* zoom = ZoomInOut::Instance;
  auto* target = Target->get();
  if (!zoom || !target) {
    // Nothing to move: the wait alone holds the task.
    *_isMoveDone = true;
    return;
  }
  // The callback holds the shared flag and not the task, so a camera move may finish after the
  // task is gone.
  zoom->FocusTargetWithScale(target->transform(), FocusSize, [done = _isMoveDone] { *done = true; });
}

TaskStatus SetCamTarget::onUpdate() {
  // Both conditions must hold, so the later of the wait and the camera move decides when the task
  // ends.
  if (_clock.Passed(now(), _waitDuration) && *_isMoveDone) {
    ReportLabel();
    return TaskStatus::Success;
  }
  return TaskStatus::Running;
}

// Focuses anew on each update, which keeps a walking target in view. The event is tested first, so
// it still wins when the target vanishes in the same frame.
TaskStatus SetCamFollowTarget::onUpdate() {
  if (_wait.Received()) return TaskStatus::Success;
  auto* target = Target->get();
  if (!target) return TaskStatus::Failure;
  if (auto* zoom = ZoomInOut::Instance) zoom->FocusTargetForGuideWithMove(target->transform());
  return TaskStatus::Running;
}

void SetGuideArrow::onStart() {
  auto* target = Target->get();
  if (auto* soldier = target ? target->getComponent<SoldierControl>() : nullptr) soldier->ShowGuideArrow(IsShow);
}

// ---- dialogs ----

void DialogNode::onStart() {
  // Reset even when the early return below is taken, so a repeated node shows its text again. If
  // the old wait has already passed, that happens on its next update.
  _isShowDialog = false;
  // A node still registered from an earlier run keeps its old start.
  if (_wait.Registered()) return;
  _clock.Start(now());
  _wait.Start(*this, *EventName);
  _waitDuration = *WaitTime;
}

// Shows the dialog once after the wait, then holds until the event. An event received during the
// wait is kept, and the node then shows the dialog and succeeds in one update.
TaskStatus DialogNode::onUpdate() {
  if (!_clock.Passed(now(), _waitDuration)) return TaskStatus::Running;
  auto* mgr = Mgr();
  if (!_isShowDialog) {
    _isShowDialog = true;
    if (mgr) mgr->ShowDialog(DialogTextKey, Action1, Action2);
  }
  if (!_wait.Received()) return TaskStatus::Running;
  // Left off, the dialog stays open, and a following DialogNode can change its text without a fade
  // between them.
  if (IsHideDialog && mgr) mgr->FadeOutDialog();
  ReportLabel();
  return TaskStatus::Success;
}

void HideDialogNode::onStart() {
  if (auto* mgr = Mgr()) mgr->FadeOutDialog();
}

TaskStatus CustomEvent::onUpdate() { return _wait.Received() ? TaskStatus::Success : TaskStatus::Running; }

// GuideStep is the enum here, not the analytics text that GuideTask holds under the same name.
void FinishGuide::onStart() {
  if (auto* mgr = Mgr()) mgr->FinishGuide(GuideStep);
}

// ---- spawning ----

void GuideSpawnSoldiers::onStart() {
  auto* soldiers = SoldierManager::Instance;
  if (!soldiers) {
    engine::Log::error("GuideSpawnSoldiers: no soldier manager");
    return;
  }
  soldiers->InitGuideSoldiers();
  // The first live entry becomes the output, so the tree gets the tutorial soldier only if no
  // other stands ahead of it.
  for (const auto& h : SoldierManager::SoldierList)
    if (auto* s = h.get()) {
      Target = engine::Handle<engine::GameObject>(s->gameObject());
      break;
    }
  ReportLabel();
}

void GuideSpawnFSoldiers::onStart() {
  _isSuccess = false;
  _spawned = 0;
  // Emptied so that GuideWaitFightDone judges this wave alone, not fighters of an earlier attempt.
  if (auto* mgr = Mgr()) mgr->GuideFighters.clear();
  _clock.Start(now());
  SpawnNext();
}

void GuideSpawnFSoldiers::SpawnNext() {
  struct Fighter {
    SoldierRank rank;
    int hp;
  };
  static constexpr Fighter kFighters[] = {
      {SoldierRank::Rank1, 300}, {SoldierRank::Rank1, 300}, {SoldierRank::Rank2, 160}, {SoldierRank::Rank2, 160}};
  // The index moves on before anything can fail, so a failed spawn uses up its turn and the task
  // still ends after four. Callers must keep _spawned below 4, the size of the table.
  const int k = _spawned++;
  auto* soldiers = SoldierManager::Instance;
  auto* battle = SoldierServices::Battle();
  if (!soldiers || !battle) {
    engine::Log::error("GuideSpawnFSoldiers: no soldier manager or no battlefield");
    return;
  }
  auto* s = soldiers->CreateSoldier(battle->DispatchPoint(), kFighters[k].rank, false, true);
  if (!s) return;
  s->SetPlayerHp(kFighters[k].hp);
  s->PlayBattle();
  if (auto* mgr = Mgr()) mgr->GuideFighters.emplace_back(s->gameObject());
  if (k == 0) Target1 = engine::Handle<engine::GameObject>(s->gameObject());
  if (k == 1) Target2 = engine::Handle<engine::GameObject>(s->gameObject());
}

// Fighter k is due k * 0.5 s after the start: 0 (from onStart), 0.5, 1.0 and 1.5. The loop catches
// up after a long frame: at 1.2 s with one spawned, it sends two. The tiny tolerance keeps
// rounding from delaying a due fighter by a frame.
TaskStatus GuideSpawnFSoldiers::onUpdate() {
  while (!_isSuccess && _spawned < 4 && now() >= _clock.StartTime() + Interval * _spawned - 1e-9) SpawnNext();
  if (!_isSuccess && _spawned >= 4) {
    _isSuccess = true;
    ReportLabel();
  }
  return _isSuccess ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus GuideWaitFightDone::onUpdate() {
  if (_wait.Received()) return TaskStatus::Success;
  auto* mgr = Mgr();
  // An empty list means no fighter was recorded, which is not a defeat, so the task keeps waiting.
  if (!mgr || mgr->GuideFighters.empty()) return TaskStatus::Running;
  // One living fighter is enough to go on. A dead handle or an object being destroyed counts as
  // fallen.
  for (const auto& h : mgr->GuideFighters)
    if (auto* obj = h.get(); obj && !obj->isDestroying())
      if (auto* s = obj->getComponent<SoldierControl>(); s && !s->IsDead()) return TaskStatus::Running;
  engine::Log::warning("GuideWaitFightDone: every guided fighter fell; the fight starts again");
  return TaskStatus::Failure;
}

void GuideSoldierTalk::onStart() {
  auto* target = Target->get();
  auto* soldier = target ? target->getComponent<SoldierControl>() : nullptr;
  _player = soldier;
  // A missing soldier or bubble leaves the line unspoken without failing the task, and the label
  // is reported either way.
  if (soldier)
    if (auto* bubble = soldier->soldierTalkCtr.get())
      if (auto* talk = bubble->getComponent<SoldierTalkCtr>()) talk->SetData(ResourcesManager::Text(Talk));
  ReportLabel();
}

// ---- small actions ----

void GuideShowIcon::onStart() {
  auto* icons = HudServices::MenuIconManager();
  if (!icons) return;
  icons->ShowTopResMenu();
  icons->ShowTaskIcon();
  icons->ShowIcons();
  icons->ShowDoubleIncomeIcon();
  icons->ShowNewbiePack();
  icons->ShowSignIn();
  icons->ShowSoliderIcon();
}

void GuideAddBarEarning::onStart() {
  if (auto* bar = DrinkMgr::Instance) bar->AddEarning();
}

// Answers at once and never returns Running, so a tree can try another branch on Failure.
TaskStatus GuideTargetShown::onUpdate() {
  auto* target = Target->get();
  return target && target->activeInHierarchy() && !target->isDestroying() ? TaskStatus::Success : TaskStatus::Failure;
}

void HasUnlockTeacher::onStart() {
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  // Missing chapter data counts as locked.
  _isUnlock = chapter && chapter->GetTeacherUnLock(1);
}

// ---- registration ----

namespace GuideTasks {

void Register() {
  using engine::field;
  // Needed for fields of these enum types, such as FinishGuide's step and DialogNode's actions.
  engine::ValueTraits<GuideStep>::parse = ParseStep;
  engine::ValueTraits<GuideAdminAnim>::parse = ParseAnim;
  // The quoted names are the ones tree files use: a member can be renamed freely in C++, but
  // changing its string breaks the trees that set it.
  engine::TaskRegistry::add<SetClickRegion>(
      "SetClickRegion",
      {field("GuideStep", &SetClickRegion::GuideStep), field("Target", &SetClickRegion::Target),
       field("IsUi", &SetClickRegion::IsUi), field("IsBox", &SetClickRegion::IsBox),
       field("Region", &SetClickRegion::Region), field("EventName", &SetClickRegion::EventName),
       field("IsFingerFlipY", &SetClickRegion::IsFingerFlipY), field("IsShowAction", &SetClickRegion::IsShowAction),
       field("IsDisableFinger", &SetClickRegion::IsDisableFinger), field("WaitTime", &SetClickRegion::WaitTime),
       field("UseAutoNext", &SetClickRegion::UseAutoNext), field("NextTime", &SetClickRegion::NextTime)});
  // FocusSize is not listed, so trees cannot set it.
  engine::TaskRegistry::add<SetCamTarget>(
      "SetCamTarget", {field("GuideStep", &SetCamTarget::GuideStep), field("Target", &SetCamTarget::Target),
                       field("WaitTime", &SetCamTarget::WaitTime)});
  engine::TaskRegistry::add<SetCamFollowTarget>(
      "SetCamFollowTarget",
      {field("Target", &SetCamFollowTarget::Target), field("EventName", &SetCamFollowTarget::EventName)});
  engine::TaskRegistry::add<SetGuideArrow>(
      "SetGuideArrow", {field("IsShow", &SetGuideArrow::IsShow), field("Target", &SetGuideArrow::Target)});
  engine::TaskRegistry::add<DialogNode>(
      "DialogNode", {field("GuideStep", &DialogNode::GuideStep), field("WaitTime", &DialogNode::WaitTime),
                     field("IsHideDialog", &DialogNode::IsHideDialog),
                     field("DialogTextKey", &DialogNode::DialogTextKey), field("EventName", &DialogNode::EventName),
                     field("Action1", &DialogNode::Action1), field("Action2", &DialogNode::Action2)});
  engine::TaskRegistry::add<HideDialogNode>("HideDialogNode");
  engine::TaskRegistry::add<CustomEvent>("CustomEvent", {field("EventName", &CustomEvent::EventName)});
  engine::TaskRegistry::add<FinishGuide>("FinishGuide", {field("GuideStep", &FinishGuide::GuideStep)});
  engine::TaskRegistry::add<StopGuideNode>("StopGuideNode", {field("GuideStep", &StopGuideNode::GuideStep)});
  engine::TaskRegistry::add<GuideSpawnSoldiers>(
      "GuideSpawnSoldiers",
      {field("GuideStep", &GuideSpawnSoldiers::GuideStep), field("Target", &GuideSpawnSoldiers::Target)});
  engine::TaskRegistry::add<GuideSpawnFSoldiers>(
      "GuideSpawnFSoldiers",
      {field("GuideStep", &GuideSpawnFSoldiers::GuideStep), field("Target1", &GuideSpawnFSoldiers::Target1),
       field("Target2", &GuideSpawnFSoldiers::Target2)});
  engine::TaskRegistry::add<GuideWaitFightDone>("GuideWaitFightDone");
  engine::TaskRegistry::add<GuideSoldierTalk>(
      "GuideSoldierTalk", {field("GuideStep", &GuideSoldierTalk::GuideStep), field("Target", &GuideSoldierTalk::Target),
                           field("Talk", &GuideSoldierTalk::Talk)});
  engine::TaskRegistry::add<GuideShowIcon>("GuideShowIcon");
  engine::TaskRegistry::add<GuideAddBarEarning>("GuideAddBarEarning");
  engine::TaskRegistry::add<SetProgressPause>("SetProgressPause", {field("IsPause", &SetProgressPause::IsPause)});
  engine::TaskRegistry::add<HasUnlockTeacher>("HasUnlockTeacher");
  engine::TaskRegistry::add<GuideTargetShown>("GuideTargetShown", {field("Target", &GuideTargetShown::Target)});
}

}  // namespace GuideTasks
