/*
 * Keeps the use counter and the cooldown's end in the preference store and holds nothing in
 * memory, so each call reads them afresh. A free start has to pass the cooldown check, while an
 * advert start touches only the counter.
 */
#include "academy/offers/EggBreak.h"

#include <algorithm>

#include "bridge/NativeBridge.h"
#include "engine/kernel/Clock.h"
#include "engine/store/Prefs.h"

namespace EggBreak {

namespace {
engine::Prefs& Store() { return engine::Prefs::current(); }
}  // namespace

// A missing key counts as MaxUses, so a new player starts with five; a stored 9 reads as 5 and a
// stored -2 as 0.
int Uses() { return std::clamp(Store().getInt(CountKey, MaxUses), 0, MaxUses); }

std::optional<engine::TimeSpan> CooldownLeft() {
  const auto end = engine::DateTime::parseTickText(Store().getString(CooldownKey, "0"));
  if (!end || end->ticks() <= 0) return std::nullopt;
  const engine::DateTime now = engine::Clock::now();
  const engine::TimeSpan full = engine::TimeSpan::fromMinutes(CooldownMinutes);
  engine::TimeSpan left = *end - now;
  // With 20 minutes left and the clock set back two hours, the difference would be 140 minutes;
  // storing now plus 30 lets later calls count down from there.
  if (left > full) {
    Store().setString(CooldownKey, (now + full).toTickText());
    left = full;
  }
  if (left.ticks() <= 0) return std::nullopt;
  return left;
}

std::optional<engine::TimeSpan> Tick() {
  auto left = CooldownLeft();
  // Comparing with "0" saves the store once when the cooldown ends, not on every idle tick.
  if (!left && Store().getString(CooldownKey, "0") != "0") {
    Store().setString(CooldownKey, "0");
    Store().save();
  }
  return left;
}

bool FreeStart() {
  const int uses = Uses();
  if (uses <= 0 || CooldownLeft()) return false;
  Store().setInt(CountKey, uses - 1);
  Store().setString(CooldownKey, engine::Clock::now().addSeconds(CooldownMinutes * 60).toTickText());
  Store().save();
  return true;
}

void AdvertStart(std::function<void()> spent) {
  auto* bridge = NativeBridge::Instance;
  if (!bridge) return;
  bridge->TryPlayRewardAd(AdsPage::eggbreak, [spent = std::move(spent)](const std::string&) {
    Store().setInt(CountKey, std::max(Uses() - 1, 0));
    Store().save();
    if (spent) spent();
  });
}

}  // namespace EggBreak
