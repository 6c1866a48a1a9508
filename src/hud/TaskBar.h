// The task-complete banner: rises from y -460 to -360 over 2.5 s with the "taskComplete" sound and fades out over
// its last 0.5 s.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class TaskBar : public engine::Component {
 public:
  static constexpr float StartY = -460;
  static constexpr float EndY = -360;
  static constexpr double RiseSeconds = 2.5;
  static constexpr double FadeDelay = 2;
  static constexpr double FadeSeconds = 0.5;

  engine::Handle<engine::CanvasGroup> canvasGroup;
  bool IsShow = false;

  void ShowTaskBar();
  void HidenTaskBar();

 protected:
  void onCreated() override;
};
