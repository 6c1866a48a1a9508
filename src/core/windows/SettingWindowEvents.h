// The settings window's switch events, owned here so that the switches can listen before the HUD exists: the
// window raises FuncOnOff with the music and sound settings, and handles the switches' changes in ActionChange.
#pragma once

#include <functional>

#include "engine/kernel/Signal.h"

enum class SlideButtonType { Music = 0, Sound = 1 };

struct SettingWindowEvents {
  // SettingWindow.FuncOnOff (switch type, isOn, init).
  static engine::Signal<SlideButtonType, bool, bool>& FuncOnOff();
};
