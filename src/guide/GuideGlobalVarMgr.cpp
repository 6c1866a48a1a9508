/*
 * Handles held in the manager's fields go out to engine::GlobalVariables by name and are emptied
 * again at teardown. Creation publishes the table once, start runs the optional binding and
 * publishes it again, and the setters replace single entries afterwards. A static pointer holds
 * the manager created last, and teardown clears the names only for that one. EventPenetrate stands
 * apart: it gives its Image a filter that decides for each point whether the mask takes the tap.
 */
#include "guide/GuideGlobalVarMgr.h"

#include "engine/ai/TreeVariables.h"
#include "engine/kernel/GameObject.h"

GuideGlobalVarMgr::~GuideGlobalVarMgr() {
  // Teardown can come through onDestroyed or the destructor; the first to run resets the pointer,
  // so the second stops here. A manager already replaced by a newer one stops here too and leaves
  // the newer one's names alone.
  if (instance != this) return;
  instance = nullptr;
  Unpublish();
}

void GuideGlobalVarMgr::onCreated() {
  instance = this;
  InitGlobalVar();
}

void GuideGlobalVarMgr::onStarted() {
  // The binding has to come before the publish, which then replaces the handles that were still
  // empty at creation.
  if (SceneBinding) SceneBinding(*this);
  InitGlobalVar();
}

void GuideGlobalVarMgr::onDestroyed() {
  if (instance != this) return;
  instance = nullptr;
  Unpublish();
}

void GuideGlobalVarMgr::Unpublish() {
  for (const auto& p : PublishedAtCreation()) Publish(p.name, {});
  // These names are not in the creation table, so they are listed by hand; another name published
  // later needs an entry here to be emptied at teardown.
  for (const char* later : {"teacherUnlock", "fightSoldierUI1", "fightSoldierUI2"}) Publish(later, {});
}

const std::vector<GuideGlobalVarMgr::Published>& GuideGlobalVarMgr::PublishedAtCreation() {
  using M = GuideGlobalVarMgr;
  // One row serves both publishing and clearing. The name can differ from the field: guide1Pos
  // goes out as "Pos1-LobbyDoor".
  static const std::vector<Published> list = {
      {&M::guide1Pos, "Pos1-LobbyDoor"},
      {&M::lobbyPos, "Lobby"},
      {&M::lobbyUpgradePos, "lobbyUpgradePos"},
      {&M::lobbyClosePos, "lobbyClosePos"},
      {&M::room1, "room1"},
      {&M::room1Upgrade, "room1Upgrade"},
      {&M::room1UpgradeSeat, "room1UpgradeSeat"},
      {&M::room1Speed, "room1Speed"},
      {&M::room1Close, "room1Close"},
      {&M::room1TeacherToggle, "room1TeacherToggle"},
      {&M::room1TeacherUnlockBt, "room1TeacherUnlockBt"},
      {&M::taskButton, "taskButton"},
      {&M::taskInfo, "taskInfo"},
      {&M::taskGet, "taskGet"},
      {&M::taskGo, "taskGo"},
      {&M::taskClose, "taskClose"},
      {&M::room2Lock, "room2Lock"},
      {&M::recruit, "recruit"},
      {&M::recruitUpgrade, "recruitUpgrade"},
      {&M::recruitClose, "recruitClose"},
      {&M::holywater, "holywater"},
      {&M::holywaterBt, "holywaterBt"},
      {&M::holywaterUnlockBt, "holywaterUnlockBt"},
      {&M::holywaterClose, "holywaterClose"},
      {&M::advanced, "advanced"},
      {&M::advancedUpgrade, "advancedUpgrade"},
      {&M::advancedClose, "advancedClose"},
      {&M::dorm, "dorm"},
      {&M::bar, "bar"},
      {&M::barUpgrade, "barUpgrade"},
      {&M::barClose, "barClose"},
      {&M::teacherRoomUnlock, "teacherRoomUnlock"},
      {&M::teacherRoom, "teacherRoom"},
      {&M::fightBt, "fightBt"},
      {&M::rewardeBox, "rewardeBox"},
      {&M::getRewardeBox, "getRewardeBox"},
      {&M::fightOut, "fightOut"},
      // The teachers' list's way into the office, where teacher 1 is hired.
      {&M::teacherOfficeBt, "teacherOfficeBt"},
  };
  return list;
}

void GuideGlobalVarMgr::Publish(const std::string& name, const Target& target) {
  engine::GlobalVariables::set<Target>(name, target);
}

void GuideGlobalVarMgr::InitGlobalVar() {
  for (const auto& p : PublishedAtCreation()) Publish(p.name, this->*p.field);
}

void GuideGlobalVarMgr::SetHolywaterUnlockBt(engine::GameObject* item) {
  // This name is also in the table, so the field must change too, or the next InitGlobalVar would
  // publish the old handle over the new one.
  holywaterUnlockBt = item;
  Publish("holywaterUnlockBt", holywaterUnlockBt);
}

void GuideGlobalVarMgr::SetTeacherUnlockBt(engine::GameObject* item) {
  teacherUnlock = item;
  Publish("teacherUnlock", teacherUnlock);
}

void GuideGlobalVarMgr::SetFightSoldierUI(int index, engine::GameObject* item) {
  if (index == 2) {
    fightSoldierUI2 = item;
    Publish("fightSoldierUI2", fightSoldierUI2);
  } else if (index == 1) {
    fightSoldierUI1 = item;
    Publish("fightSoldierUI1", fightSoldierUI1);
  }
}

// ---- EventPenetrate ----

void EventPenetrate::onCreated() {
  auto* image = getComponent<engine::Image>();
  if (!image) return;
  // The filter holds a handle, not a raw pointer, because the image may call it after this
  // component is gone; the mask then takes every tap.
  image->raycastFilter = [h = engine::Handle<EventPenetrate>(this)](engine::Vec2 p) {
    auto* self = h.get();
    return !self || self->IsRaycastLocationValid(p);
  };
}

bool EventPenetrate::IsRaycastLocationValid(engine::Vec2 screenPoint) const {
  auto* target = Target.get();
  if (!target) return true;
  auto* rect = target->rectTransform();
  if (!rect || !target->gameObject()->activeInHierarchy()) return true;
  // Read afresh on each call, so the hole follows a target that moves or resizes.
  const engine::Rect hole = rect->worldRect();
  // A hidden region is sized zero: no hole at all, not a one-pixel one.
  if (hole.width <= 0 || hole.height <= 0) return true;
  // With a hole from 100 to 150 on both axes, (120, 120) gives false and passes through, while
  // (10, 10) gives true and is taken.
  return !hole.contains(screenPoint.x, screenPoint.y);
}
