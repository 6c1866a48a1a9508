/*
 * Holds the one shared switch signal, built on first call.
 */
#include "core/windows/SettingWindowEvents.h"

engine::Signal<SlideButtonType, bool, bool>& SettingWindowEvents::FuncOnOff() {
  static engine::Signal<SlideButtonType, bool, bool> signal;
  return signal;
}
