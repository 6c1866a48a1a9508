// An administrator: patrols the academy by its tree, and on a tap stops, plays its special gesture and holds
// still for two seconds.
#pragma once

#include "academy/staff/StaffFigure.h"
#include "engine/kernel/Component.h"
#include "engine/ui/Input.h"

class AdminCtr : public StaffFigure, public engine::TapHandler {
 public:
  static constexpr double TapPause = 2;

  bool waitAnim = false;

  void SetStand() override;
  void On_Click();
  void onTap() override { On_Click(); }

 protected:
  void PlayBeat() override;
  // Placed at its post with its tree running.
  void onStarted() override;
  const engine::MethodTable* methodTable() const override;

 private:
  void ResumeAnim() { waitAnim = false; }
};
