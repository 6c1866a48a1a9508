/*
 * Gives a teacher its speech and gesture, both tied to the room it serves. PlayBeat asks BuildMgr
 * whether that room has players in it and does nothing otherwise; the bubble and face start
 * hidden.
 */
#include "academy/staff/TeacherControl.h"

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "core/texts/ResourcesManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Random.h"

void TeacherControl::onStarted() {
  StaffFigure::onStarted();
  if (auto* talk = talkCtr.get()) talk->gameObject()->setActive(false);
  if (auto* face = skeletonFace.get()) face->gameObject()->setActive(false);
}

// Unlike SetStand this does not move the figure to its post; it shows it where it is and starts
// the tree.
void TeacherControl::ShowSpeicalTeacher() {
  gameObject()->setActive(true);
  EnableTree();
}

std::string TeacherControl::GetTalk() const {
  // The upper bound is exclusive, so the line is 1 or 2.
  int line = engine::Random::shared().range(1, 3);
  return ResourcesManager::Text("key_teach" + std::to_string(groupId) + "_" + std::to_string(line));
}

void TeacherControl::SetPlayerTalk() {
  if (auto* talk = talkCtr.get()) talk->SetData(GetTalk());
}

bool TeacherControl::IsRoomInUse() const {
  if (!BuildMgr::Instance) return false;
  RoomBase* room = BuildMgr::Instance->GetBuild(forRoom);
  return room && room->HasPlayerIn();
}

void TeacherControl::PlayBeat() {
  if (!IsRoomInUse()) return;
  SetPlayerTalk();
  SetAddSkeletonAnimation(speicalAnim, _currPlayerAnim.anim_idle);
}
