/*
 * Keeps tab toggles and their group in step. A click asks its toggle to go on; the toggle changes
 * its own state first and then tells the group, which switches the others off, either with their
 * objects and events or silently. On enable and on start the group also repairs a list that has
 * none or several on.
 */
#include "core/widgets/MyToggle.h"

#include <stdexcept>

#include "core/services/WidgetServices.h"

namespace {
constexpr const char* kClickSound = "clickbtn";
}

// MyToggle

void MyToggle::onStarted() {
  if (auto* button = getComponent<engine::Button>()) button->onClick.addListener([this] { OnButtonClick(); });
}

void MyToggle::OnButtonClick() {
  WidgetServices::PlaySound(kClickSound);
  // Asks for on rather than flipping, so a click on the tab that is already on plays the sound and
  // changes nothing else.
  Set(true, true);
}

void MyToggle::Set(bool value, bool sendCallback) {
  if (value == IsOn) return;
  IsOn = value;
  MyToggleGroup* group = ToggleGroup.get();
  if (group && group->isActiveAndEnabled() && gameObject()->activeInHierarchy()) {
    if (IsOn) {
      group->NotifyToggleOn(this, sendCallback);
    } else if (!group->AnyTogglesOn()) {  // a group never ends with all off
      IsOn = true;
      group->NotifyToggleOn(this, sendCallback);
    }
  }
  if (!sendCallback) return;
  Refresh();
  // Passes IsOn and not value: if the group turned the toggle back on, listeners hear true
  // although false was asked for.
  onValueChanged.invoke(IsOn);
}

void MyToggle::SetToggleOnOff(bool isOn) {
  IsOn = isOn;
  Refresh();
  onValueChanged.invoke(isOn);
}

void MyToggle::Refresh() {
  if (auto* bg = Background.get()) bg->setActive(!IsOn);
  if (auto* mark = Checkmark.get()) mark->setActive(IsOn);
}

// MyToggleGroup

bool MyToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<MyToggle*> MyToggleGroup::ActiveToggles() const {
  std::vector<MyToggle*> on;
  for (const auto& t : Toggles)
    if (t && t->IsOn) on.push_back(t.get());
  return on;
}

MyToggle* MyToggleGroup::GetFirstActiveToggle() const {
  for (const auto& t : Toggles)
    if (t && t->IsOn) return t.get();
  return nullptr;
}

void MyToggleGroup::ValidateToggleIsInGroup(MyToggle* toggle) const {
  bool listed = false;
  for (const auto& t : Toggles) listed = listed || (toggle && t.get() == toggle);
  if (!listed) {
    std::string name = toggle ? toggle->gameObject()->name() : "null";
    throw std::invalid_argument("Toggle " + name + " is not part of ToggleGroup " + gameObject()->name());
  }
}

void MyToggleGroup::NotifyToggleOn(MyToggle* toggle, bool sendCallback) {
  // Checked before the loop, so a toggle from outside the list throws while the others are still
  // untouched.
  ValidateToggleIsInGroup(toggle);
  for (const auto& h : Toggles) {
    MyToggle* t = h.get();
    if (!t || t == toggle) continue;
    if (sendCallback) {
      t->SetToggleOnOff(false);
    } else {
      t->Set(false, false);
    }
  }
}

void MyToggleGroup::EnsureValidState() {
  if (!AnyTogglesOn() && !Toggles.empty()) {
    if (MyToggle* first = Toggles.front().get()) {
      first->SetToggleOnOff(true);
      NotifyToggleOn(first, true);
    }
  }
  auto on = ActiveToggles();
  // Starts at 1 to spare the first: with the second and fourth toggles on, only the fourth goes
  // off.
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetToggleOnOff(false);
}
