// The short-lived main-quest tip: it removes itself 4.5 s after it starts. The main quest window makes copies
// from the template at TemplatePath.
#pragma once

#include "engine/kernel/Component.h"

class MainTaskTips : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/MainTaskTips";
  static constexpr double LifeSeconds = 4.5;

  // The template: a tip with its label "Text".
  static void RegisterTemplate();

 protected:
  void onStarted() override;
};
