// The HUD bar of the training speed-up: counts the time left down once a second and hides when it ends. It
// resumes a speed-up stored by an earlier run whenever it becomes visible, and once when the HUD starts (the bar
// is made hidden).
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class AdSpeedBar : public engine::Component {
 public:
  engine::Handle<engine::Text> CurrentTime;

  // Starts the countdown while a speed-up runs (announcing it again), hides the bar otherwise.
  void Init();

 protected:
  void onEnabled() override;

 private:
  engine::Routine Countdown();
  bool initing_ = false;  // Init shows the bar itself: its enabled hook must not init again
};
