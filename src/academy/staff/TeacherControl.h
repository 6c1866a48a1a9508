// A teacher of a training room: hidden until bought, then it stands at its post and its tree walks it between
// waypoints; its teaching gesture and speech bubble show only while soldiers are in its room.
#pragma once

#include <string>

#include "academy/soldiers/SoldierTalkCtr.h"
#include "academy/soldiers/SoldierTreeName.h"
#include "academy/staff/StaffFigure.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"

class TeacherControl : public StaffFigure {
 public:
  int groupId = 0;
  SoldierTreeName forRoom = SoldierTreeName::CheckIn;
  engine::Handle<SoldierTalkCtr> talkCtr;
  engine::Handle<engine::SkeletonGraphic> skeletonFace;

  void ShowSpeicalTeacher();
  void SetPlayerTalk();
  // "key_teach<group>_<1 or 2>" in the chosen language.
  std::string GetTalk() const;
  // Whether the room the teacher serves has soldiers in it.
  bool IsRoomInUse() const;

 protected:
  void PlayBeat() override;
  void onStarted() override;
};
