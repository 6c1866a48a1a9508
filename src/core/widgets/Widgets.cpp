// Image by language, tab toggles and their group, the settings switch and the safe-area panel.
#include <stdexcept>

#include "engine/presentation/Device.h"
#include "core/widgets/ImageEx.h"
#include "core/widgets/MyToggle.h"
#include "core/widgets/SafeSceen.h"
#include "engine/ui/Screen.h"
#include "core/widgets/SlideButton.h"
#include "engine/presentation/TweenKinds.h"
#include "core/services/WidgetServices.h"

namespace {
constexpr const char* kClickSound = "clickbtn";
}

void ImageEx::TranslateLanguage() {
  std::size_t index = (Language == engine::Device::kChinese || Language == engine::Device::kChineseSimplified ||
                       Language == engine::Device::kChineseTraditional)
                          ? 1
                          : 0;
  if (index >= Images.size()) index = 0;
  if (!Images.empty()) sprite = Images[index];
  // Comes after the sprite is chosen, so the size is taken with the new sprite in place.
  if (CanSetNativeSize) setNativeSize();
}

// MyToggle

void MyToggle::onStarted() {
  if (auto* button = getComponent<engine::Button>()) button->onClick.addListener([this] { OnButtonClick(); });
}

void MyToggle::OnButtonClick() {
  WidgetServices::PlaySound(kClickSound);
  Set(true, true);
}

void MyToggle::Set(bool value, bool sendCallback) {
  if (value == IsOn) return;
  // Changed before the group is asked, so that AnyTogglesOn below answers for the other toggles
  // when this one is going off.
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
  // A silent change stops here, after the group has been brought in line but before this toggle's
  // objects are touched.
  if (!sendCallback) return;
  Refresh();
  onValueChanged.invoke(IsOn);
}

// Leaves the group out, which lets the group itself call this on its members without being called
// back.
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
  // The test on toggle keeps an empty entry in the list from matching a null argument.
  for (const auto& t : Toggles) listed = listed || (toggle && t.get() == toggle);
  if (!listed) {
    std::string name = toggle ? toggle->gameObject()->name() : "null";
    throw std::invalid_argument("Toggle " + name + " is not part of ToggleGroup " + gameObject()->name());
  }
}

void MyToggleGroup::NotifyToggleOn(MyToggle* toggle, bool sendCallback) {
  ValidateToggleIsInGroup(toggle);
  for (const auto& h : Toggles) {
    MyToggle* t = h.get();
    if (!t || t == toggle) continue;
    if (sendCallback) {
      // Reaches toggles that are already off as well: in a list of three, switching one on sends
      // false to both others.
      t->SetToggleOnOff(false);
    } else {
      // Set asks the group again and lets t stay off only because another toggle is on, so the
      // caller must have set IsOn on its toggle before this loop.
      t->Set(false, false);
    }
  }
}

void MyToggleGroup::EnsureValidState() {
  if (!AnyTogglesOn() && !Toggles.empty()) {
    if (MyToggle* first = Toggles.front().get()) {
      // Switched on before the notification, with its objects and event, and then the rest of the
      // list is told to go off.
      first->SetToggleOnOff(true);
      NotifyToggleOn(first, true);
    }
  }
  // Collected after the step above, so the list already includes a toggle that was just switched
  // on.
  auto on = ActiveToggles();
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetToggleOnOff(false);
}

// SlideButton

void SlideButton::onCreated() {
  SettingWindowEvents::FuncOnOff().connect(
      this, [this](SlideButtonType type, bool isOn, bool init) { OnOff(type, isOn, init); });
  // Fetched on creation so that onStarted can attach the click listener to it.
  SelfBtn = getComponent<engine::Button>();
}

void SlideButton::onStarted() {
  auto* button = SelfBtn.get();
  if (!button) return;
  button->onClick.addListener([this] {
    IsChange = !IsChange;
    // Passing false makes the dot slide, as the user is watching the switch change.
    SetStates(false);
    WidgetServices::PlaySound(kClickSound);
    // Called last, when IsChange and the shown state already agree with the value being reported.
    // The handler is shared by the switches, so the type tells it which one changed.
    if (ActionChange) ActionChange(ButtonType, IsChange);
  });
}

void SlideButton::onDestroyed() { SettingWindowEvents::FuncOnOff().disconnect(this); }

void SlideButton::OnOff(SlideButtonType type, bool isOn, bool init) {
  // The signal reaches each connected switch, so one for another type is ignored here.
  if (type != ButtonType) return;
  IsChange = isOn;
  SetStates(init);
}

void SlideButton::SetStates(bool init) {
  if (auto* o = OnTxt.get()) o->setActive(IsChange);
  if (auto* o = OffImg.get()) o->setActive(!IsChange);
  if (auto* o = OffTxt.get()) o->setActive(!IsChange);
  auto* dot = FloatDot.get();
  if (!dot) return;
  engine::Transform& t = dot->transform();
  engine::Tweens::killTarget(&t);
  // Worked out from the state and not from the dot's position, so a click in the middle of a slide
  // still ends exactly on 40 or -50.
  const float x = IsChange ? OnX : OffX;
  if (init) {
    // Only x is replaced; the dot keeps the height and depth set on the scene object.
    engine::Vec3 p = t.localPosition();
    p.x = x;
    t.setLocalPosition(p);
  } else {
    engine::tweenLocalMoveX(t, x, SlideSeconds);
  }
}

// SafeSceen

void SafeSceen::onLateUpdate() {
  auto* rect = getComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Rect safe = engine::Screen::safeArea();
  const float w = float(engine::Screen::width());
  const float h = float(engine::Screen::height());
  // On a screen 2000 high whose safe area ends at 1900, the top anchor is 0.95, which leaves the
  // upper 5 percent free.
  rect->anchorMax = {safe.xMax() / w, safe.yMax() / h};
  rect->anchorMin = {safe.xMin() / w, 0};
}
