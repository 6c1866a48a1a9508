// The music or sound switch of the settings window: a dot sliding between on (x 40) and off (x -50).
#pragma once

#include <functional>

#include "core/windows/SettingWindowEvents.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class SlideButton : public engine::Component {
 public:
  // Set by the settings window when it starts (replacing any earlier handler).
  static inline std::function<void(SlideButtonType, bool)> ActionChange;

  SlideButtonType ButtonType = SlideButtonType::Music;
  engine::Handle<engine::GameObject> FloatDot;
  engine::Handle<engine::GameObject> OnTxt;
  engine::Handle<engine::GameObject> OffTxt;
  engine::Handle<engine::GameObject> OffImg;
  engine::Handle<engine::Button> SelfBtn;
  bool IsChange = false;  // the switch is on

  static constexpr float OnX = 40;
  static constexpr float OffX = -50;
  static constexpr double SlideSeconds = 0.2;

  // From the settings window: only for this switch's type.
  void OnOff(SlideButtonType type, bool isOn, bool init);
  // Shows the state; the dot moves at once when init, else slides.
  void SetStates(bool init);

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
};
