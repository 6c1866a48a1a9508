// Tab buttons: a toggle beside a button, with background and checkmark objects, and the group that keeps exactly
// one of its toggles on.
#pragma once

#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class MyToggleGroup;

class MyToggle : public engine::Component {
 public:
  using ToggleEvent = engine::UiEvent<bool>;

  bool IsOn = false;
  engine::Handle<MyToggleGroup> ToggleGroup;
  engine::Handle<engine::GameObject> Background;  // shown while off
  engine::Handle<engine::GameObject> Checkmark;   // shown while on
  ToggleEvent onValueChanged;

  bool IsOnToggle() const { return IsOn; }

  // Nothing when unchanged. Tells an active group, which keeps one toggle on (an only toggle switched off comes
  // back on). Without sendCallback the objects are not updated and no event fires: follow with Refresh.
  void Set(bool value, bool sendCallback);
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // Forced state: objects updated and the event fired even when unchanged; no group logic.
  void SetToggleOnOff(bool isOn);
  void Refresh();
  void OnButtonClick();

 protected:
  void onStarted() override;
};

class MyToggleGroup : public engine::Component {
 public:
  std::vector<engine::Handle<MyToggle>> Toggles;

  bool AnyTogglesOn() const;
  // The toggles that are on, in list order.
  std::vector<MyToggle*> ActiveToggles() const;
  MyToggle* GetFirstActiveToggle() const;
  // Switches every other toggle of the list off. A toggle outside the list throws std::invalid_argument.
  void NotifyToggleOn(MyToggle* toggle, bool sendCallback);
  // At least one on (the first when none is), at most one (the first of those on).
  void EnsureValidState();
  void ValidateToggleIsInGroup(MyToggle* toggle) const;

 protected:
  void onEnabled() override { EnsureValidState(); }
  void onStarted() override { EnsureValidState(); }
};
