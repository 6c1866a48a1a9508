/*
 * Offers a free start or a start by advert for the egg break, with the state itself held by
 * EggBreak. Each showing refreshes the buttons and the count and starts a routine that redraws the
 * cooldown every second until it ends or the window hides. Either start closes the window, the
 * advert one only when its callback comes.
 */
#include "hud/offers/ADEggBrokenWindow.h"

#include <cstdio>

#include "academy/offers/EggBreak.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetActive;
using View::SetText;

void ADEggBrokenWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(Begin, this, &ADEggBrokenWindow::OnBegin);
  View::Bind(BeginAd, this, &ADEggBrokenWindow::OnShowAd);
  BaseWindow::onStarted();
}

void ADEggBrokenWindow::OnShowSetData(const WindowArgs&) {
  Refresh();
  // A window shown again while still ticking would otherwise run two routines at once.
  stopRoutine(tick_);
  tick_ = startRoutine(TimeCDCoroutine());
}

void ADEggBrokenWindow::WindowHided() { stopRoutine(tick_); }

void ADEggBrokenWindow::Refresh() {
  const int uses = EggBreak::Uses();
  // The advert button depends on the uses: at 0 it is visible but cannot be pressed, from 1 to
  // below MaxUses it works, and at MaxUses it is hidden. The free button depends on the cooldown
  // alone.
  SetActive(BeginAd, uses < EggBreak::MaxUses);
  if (auto* b = BeginAd.get()) b->interactable = uses != 0;
  if (auto* b = Begin.get()) b->interactable = !EggBreak::CooldownLeft();
  const std::string label = ResourcesManager::Text("key_breakeggtimes");
  // The text may carry the count's place; otherwise the count follows it.
  SetText(UseCount,
          label.find("{0}") != std::string::npos ? engine::format(label, uses) : label + ": " + std::to_string(uses));
  ShowCooldown();
}

void ADEggBrokenWindow::ShowCooldown() {
  // An empty result means no cooldown is left, and the label is hidden.
  auto left = EggBreak::Tick();
  SetActive(StartTime, bool(left));
  if (!left) return;
  char buf[32];
  // Hours come from the whole tick count, so they don't wrap at 24; 29 minutes and 5 seconds left
  // reads "00:29:05".
  std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d",
                static_cast<long long>(left->ticks() / engine::TimeSpan::TicksPerHour), left->minutes(),
                left->seconds());
  SetText(StartTime, buf);
}

// With no cooldown the loop is skipped and just the closing update runs.
engine::Routine ADEggBrokenWindow::TimeCDCoroutine() {
  while (EggBreak::CooldownLeft()) {
    ShowCooldown();
    co_await engine::wait(1);
  }
  ShowCooldown();  // the end: the key back to "0", the label hidden
}

void ADEggBrokenWindow::OnBegin() {
  EggBreak::FreeStart();
  CloseWindow();
}

void ADEggBrokenWindow::OnShowAd() {
  // The window may be gone when the advert ends, so the callback holds a handle and checks it.
  EggBreak::AdvertStart([h = engine::Handle<ADEggBrokenWindow>(this)] {
    if (auto* w = h.get()) w->CloseWindow();
  });
}

const std::vector<Layout::Entry<ADEggBrokenWindow>>& ADEggBrokenWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = ADEggBrokenWindow;
  // Built on the first call and kept, so the returned reference stays valid. Entries with To name
  // the member that receives the built element; the title has none, as no code here changes it.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}},
      {Path::UseCount, Label, {700, 80}, 8, &To<&W::UseCount>},
      {Path::StartTime, Label, {400, 80}, 8, &To<&W::StartTime>},
      {"Panel/Buttons", Row, {900, 140}},
      {Path::Begin, Button, {300, 120}, 8, &To<&W::Begin>},
      {Path::BeginAd, Button, {300, 120}, 8, &To<&W::BeginAd>},
  };
  return table;
}

ADEggBrokenWindow* ADEggBrokenWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::ADEggBrokenWindow, {1000, 800}, Table());
}
