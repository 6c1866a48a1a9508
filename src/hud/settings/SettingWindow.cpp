/*
 * Shows and stores the player's settings and runs the restore of purchases as a timed sequence.
 * Switch changes and language picks write to the BeanSystemInfo record and save it; Refresh draws
 * the language label, the arrows and the restore row. A restore grows the waiting panel, asks the
 * bridge for the history and ends through OnHistory or the time-out, both of which lead to
 * ShrinkWaiting. The bridge and the switches report through static callbacks that onStarted sets
 * and onDestroyed clears, so one window at a time can listen.
 */
#include "hud/settings/SettingWindow.h"

#include <stdexcept>

#include "academy/offers/OfferPurchases.h"
#include "bridge/NativeBridge.h"
#include "core/texts/ResourcesManager.h"
#include "core/widgets/SlideButton.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSystemInfo.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "kit/View.h"

using View::SetActive;
using View::SetText;

namespace {
// The list's labels, each in its own language.
constexpr std::array<const char*, SettingWindow::Languages> kNames = {
    "简体中文", "繁體中文", "English", "Deutsch", "Français", "Italiano", "Español", "Português", "日本語", "한국어"};

// Callers here take null to mean that there is no record, and then store nothing.
BeanSystemInfo* System() { return DatasManager::GetUserData<BeanSystemInfo>(); }
}  // namespace

// Position 3 gives 15; positions -1 and 10 lie outside the list and give 10, English.
int SettingWindow::LanguageCode(int position) {
  return position >= 0 && position < Languages ? LanguageCodes[std::size_t(position)] : English;
}

// Code 22 is found at position 8, where kNames holds 日本語, so both arrays must keep the same order.
// An unlisted code shows the first entry.
int SettingWindow::PositionOf(int code) {
  for (int i = 0; i < Languages; ++i)
    if (LanguageCodes[std::size_t(i)] == code) return i;
  return 0;
}

std::string SettingWindow::LanguagePath(int position) {
  std::string p(Path::List);
  return p.append("/Lang").append(std::to_string(position));
}

void SettingWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(Dropdown, this, &SettingWindow::ToggleList);
  View::Bind(Restore, this, &SettingWindow::OnRestore);
  View::BindWith(Contact, this, [](SettingWindow&) {
    if (auto* bridge = NativeBridge::Instance) bridge->ContactUs();
  });
  for (int i = 0; i < Languages; ++i)
    if (auto* entry = gameObject()->find(LanguagePath(i))) {
      if (auto* label = entry->find("Label")) label->getComponent<engine::Text>()->text = kNames[std::size_t(i)];
      // Each listener keeps its own copy of the position, which OnLanguage turns into a code.
      if (auto* b = entry->getComponent<engine::Button>())
        b->onClick.addListener([h = engine::Handle<SettingWindow>(this), i] {
          if (auto* w = h.get()) w->OnLanguage(i);
        });
    }
  // This first push comes before the window has set ActionChange, so it cannot reach OnSwitch as a
  // change to store.
  PushSwitches();
  SlideButton::ActionChange = [h = engine::Handle<SettingWindow>(this)](SlideButtonType t, bool on) {
    if (auto* w = h.get()) w->OnSwitch(t, on);
  };
  SetActive(Waiting, false);
  SetActive(List, false);
  NativeBridge::queryHistoryHandler = [h = engine::Handle<SettingWindow>(this)](const std::string& skus) {
    if (auto* w = h.get()) w->OnHistory(skus);
  };
  BaseWindow::onStarted();
}

void SettingWindow::onDestroyed() {
  // Both callbacks are static and outlive the window. Their handles would make late calls do
  // nothing, but the slots are emptied so that no stale callback stays installed.
  NativeBridge::queryHistoryHandler = nullptr;
  SlideButton::ActionChange = nullptr;
  BaseWindow::onDestroyed();
}

// The delayed calls name their methods by string, so a renamed method or a new delayed call needs
// an entry here that matches the string given to invoke and cancelInvoke.
const engine::MethodTable* SettingWindow::methodTable() const {
  static const auto table =
      engine::MethodTable::of<SettingWindow>({{"TimeOutWithQueryHistory", &SettingWindow::TimeOutWithQueryHistory},
                                              {"HideWaiting", &SettingWindow::HideWaiting},
                                              {"HideWaitingWithTimeOut", &SettingWindow::HideWaitingWithTimeOut}},
                                             Window::methodTable());
  return &table;
}

void SettingWindow::PushSwitches() {
  auto* s = System();
  if (!s) return;
  SettingWindowEvents::FuncOnOff()(SlideButtonType::Music, s->IsOpenMusic(), true);
  SettingWindowEvents::FuncOnOff()(SlideButtonType::Sound, s->IsOpenSound(), true);
}

void SettingWindow::OnShowSetData(const WindowArgs&) {
  PushSwitches();
  SetText(RestoreTxt, ResourcesManager::Text("key_waiting"));
  Refresh();
}

void SettingWindow::Refresh() {
  auto* s = System();
  if (!s) return;
  SetText(DropdownLabel, kNames[std::size_t(PositionOf(int(s->Language())))]);
  const bool open = List && List->activeSelf();
  SetActive(ArrowUp, open);
  SetActive(ArrowDown, !open);
  SetActive(RestoreGo, !s->IsRestore());
}

// A type other than sound or music throws before Save, so nothing is stored. Without a record the
// method returns before it looks at the type.
void SettingWindow::OnSwitch(SlideButtonType type, bool on) {
  auto* s = System();
  if (!s) return;
  switch (type) {
    case SlideButtonType::Sound:
      s->SetIsOpenSound(on);
      break;
    case SlideButtonType::Music:
      s->SetIsOpenMusic(on);
      break;
    default:
      throw std::out_of_range("_t");
  }
  s->Save();
}

void SettingWindow::ToggleList() {
  SetActive(List, !(List && List->activeSelf()));
  Refresh();
}

void SettingWindow::OnLanguage(int position) {
  // Closed before Refresh, which picks the up or down arrow from the list's present state.
  SetActive(List, false);
  if (auto* s = System()) {
    s->SetLanguage(LanguageCode(position));
    s->Save();
  }
  Refresh();
}

// An active waiting panel marks a running restore. It is switched on here and off only when
// ShrinkWaiting's tween ends, so taps in between are ignored.
void SettingWindow::OnRestore() {
  auto* waiting = Waiting.get();
  if (!waiting || waiting->activeSelf()) return;  // one query at a time
  SetText(RestoreTxt, ResourcesManager::Text("key_waiting"));
  engine::Transform& t = waiting->transform();
  engine::Tweens::killTarget(&t);
  t.setLocalScale({0, 0, 0});
  waiting->setActive(true);
  // The query goes out when the panel has fully grown, 0.2 seconds after the tap, and not at the
  // tap itself.
  engine::tweenScale(t, 1.0f, GrowSeconds).onComplete([h = engine::Handle<SettingWindow>(this)] {
    auto* w = h.get();
    if (!w) return;
    auto* bridge = NativeBridge::Instance;
    if (!bridge || !bridge->QueryHistoryInApp()) {
      w->HideWaitingWithTimeOut();  // the bridge told the player
      return;
    }
    // The three seconds run from here, so the time-out comes about 3.2 seconds after the tap.
    // HideWaiting cancels it when something was restored in time.
    w->invoke("TimeOutWithQueryHistory", TimeOutSeconds);
  });
}

void SettingWindow::OnHistory(const std::string& skus) {
  if (OfferPurchases::Restore(skus) > 0) {
    // Hidden at once: a time-out that cancels the hide below must not leave the row for a second restore.
    SetActive(RestoreGo, false);
    invoke("HideWaiting", HideAfterAnswer);
    return;
  }
  // With nothing restored, the panel stays half a second longer so that this text can be read
  // before it shrinks.
  SetText(RestoreTxt, ResourcesManager::Text("key_restore2"));
  invoke("HideWaitingWithTimeOut", HideAfterAnswer);
}

// Wins over an answer that came just before it. If a find arrives 2.8 seconds into the wait, its
// HideWaiting is due at 3.3; this runs at 3, cancels it and hides the panel at 4 instead, which
// leaves the time-out text up for a second.
void SettingWindow::TimeOutWithQueryHistory() {
  SetText(RestoreTxt, ResourcesManager::Text("key_timeout"));
  cancelInvoke("HideWaiting");
  invoke("HideWaitingWithTimeOut", HideAfterTimeOut);
}

void SettingWindow::HideWaiting() {
  // A find after 1 second brings this call at 1.5. The time-out due at 3 has to go, or its text
  // and another shrink would follow a restore that has already finished.
  cancelInvoke("TimeOutWithQueryHistory");
  ShrinkWaiting();
}

void SettingWindow::HideWaitingWithTimeOut() { ShrinkWaiting(); }

void SettingWindow::ShrinkWaiting() {
  auto* waiting = Waiting.get();
  if (!waiting) return;
  engine::Transform& t = waiting->transform();
  // A tween still running on this transform would pull the scale against the new one.
  engine::Tweens::killTarget(&t);
  engine::tweenScale(t, 0.0f, ShrinkSeconds).onComplete([h = engine::Handle<SettingWindow>(this)] {
    auto* w = h.get();
    if (!w) return;
    // Switched off only after the 0.3 second shrink, which is also the moment OnRestore accepts a
    // tap again. Refresh then decides from the record whether the restore row stays.
    SetActive(w->Waiting, false);
    w->Refresh();
  });
}

const std::vector<Layout::Entry<SettingWindow>>& SettingWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = SettingWindow;
  // Each language takes two rows, LangN and its Label, with N from 0 to 9 as LanguagePath builds
  // them. A new language needs these rows, a larger Languages and the same place in LanguageCodes
  // and kNames.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}},
      {"Panel/Music", Row, {800, 100}},
      {"Panel/Music/Icon", Picture, {90, 90}},
      {Path::Music, Button, {200, 90}},
      {"Panel/Music/Switch/FloatDot", Picture, {80, 80}, 8, nullptr, Layout::Loose},
      {"Panel/Music/Switch/OnTxt", Picture, {80, 60}, 8, nullptr, Layout::Loose},
      {"Panel/Music/Switch/OffTxt", Picture, {80, 60}, 8, nullptr, Layout::Loose},
      {"Panel/Music/Switch/OffImg", Picture, {200, 90}, 8, nullptr, Layout::Loose},
      {"Panel/Sound", Row, {800, 100}},
      {"Panel/Sound/Icon", Picture, {90, 90}},
      {Path::Sound, Button, {200, 90}},
      {"Panel/Sound/Switch/FloatDot", Picture, {80, 80}, 8, nullptr, Layout::Loose},
      {"Panel/Sound/Switch/OnTxt", Picture, {80, 60}, 8, nullptr, Layout::Loose},
      {"Panel/Sound/Switch/OffTxt", Picture, {80, 60}, 8, nullptr, Layout::Loose},
      {"Panel/Sound/Switch/OffImg", Picture, {200, 90}, 8, nullptr, Layout::Loose},
      {"Panel/Language", Column, {800, 120}},
      {Path::Dropdown, Button, {500, 90}, 8, &To<&W::Dropdown>},
      {Path::DropdownLabel, Label, {400, 80}, 8, &To<&W::DropdownLabel>},
      {Path::ArrowUp, Picture, {40, 40}, 8, &To<&W::ArrowUp>, Layout::Loose | Layout::Hidden},
      {Path::ArrowDown, Picture, {40, 40}, 8, &To<&W::ArrowDown>, Layout::Loose},
      {Path::Contact, Button, {400, 100}, 8, &To<&W::Contact>},
      {Path::RestoreGo, Row, {800, 120}, 8, &To<&W::RestoreGo>},
      {Path::Restore, Button, {400, 100}, 8, &To<&W::Restore>},
      {Path::List, Column, {500, 900}, 4, &To<&W::List>, Layout::Loose | Layout::Hidden},
      {"Panel/LanguageList/Lang0", Button, {500, 80}},
      {"Panel/LanguageList/Lang0/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang1", Button, {500, 80}},
      {"Panel/LanguageList/Lang1/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang2", Button, {500, 80}},
      {"Panel/LanguageList/Lang2/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang3", Button, {500, 80}},
      {"Panel/LanguageList/Lang3/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang4", Button, {500, 80}},
      {"Panel/LanguageList/Lang4/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang5", Button, {500, 80}},
      {"Panel/LanguageList/Lang5/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang6", Button, {500, 80}},
      {"Panel/LanguageList/Lang6/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang7", Button, {500, 80}},
      {"Panel/LanguageList/Lang7/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang8", Button, {500, 80}},
      {"Panel/LanguageList/Lang8/Label", Label, {480, 70}},
      {"Panel/LanguageList/Lang9", Button, {500, 80}},
      {"Panel/LanguageList/Lang9/Label", Label, {480, 70}},
      {Path::Waiting, Column, {700, 300}, 8, &To<&W::Waiting>, Layout::Loose | Layout::Hidden},
      {Path::RestoreTxt, Label, {650, 120}, 8, &To<&W::RestoreTxt>},
  };
  return table;
}

SettingWindow* SettingWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::SettingWindow, {1000, 1400}, Table());
  // The two switch nodes have no handle in the table. They are found by path and get their
  // SlideButton here, with the type that OnSwitch sorts by.
  for (auto [path, type] :
       {std::pair{Path::Music, SlideButtonType::Music}, std::pair{Path::Sound, SlideButtonType::Sound}}) {
    auto* node = w->gameObject()->find(std::string(path));
    auto* slide = node->addComponent<SlideButton>();
    slide->ButtonType = type;
    // The parts are looked up by name, so these names must match the last path segments of the
    // table's rows under each Switch.
    slide->FloatDot = node->find("FloatDot");
    slide->OnTxt = node->find("OnTxt");
    slide->OffTxt = node->find("OffTxt");
    slide->OffImg = node->find("OffImg");
  }
  return w;
}
