/*
 * Places the administrator with its patrol ready to leave, and on a tap halts it until a delayed
 * ResumeAnim clears waitAnim, the flag that MyAdminPatrol polls.
 */
#include "academy/staff/AdminCtr.h"

#include "academy/scene/AcademyServices.h"

const engine::MethodTable* AdminCtr::methodTable() const {
  static const auto table = engine::MethodTable::of<AdminCtr>({{"ResumeAnim", &AdminCtr::ResumeAnim}});
  return &table;
}

void AdminCtr::onStarted() {
  StaffFigure::onStarted();
  SetStand();
}

void AdminCtr::SetStand() {
  StaffFigure::SetStand();
  _onReached = true;
}

void AdminCtr::On_Click() {
  if (auto* agent = NavAgent()) agent->stop();
  _onReached = true;
  SetSkeletonAnimation(PlayerAnimEnum::Beat);
  waitAnim = true;
  // A second tap restarts the hold: taps at 0 and 1.5 seconds release the figure at 3.5.
  cancelInvoke("ResumeAnim");
  invoke("ResumeAnim", TapPause);
}

void AdminCtr::PlayBeat() {
  // The first tutorial step keeps the figure plain.
  if (GuideServices::IsRunGuide() && GuideServices::CurrGuideStep() == GuideStep::Guide1) return;
  SetAddSkeletonAnimation(speicalAnim, _currPlayerAnim.anim_idle);
}
