// The egg-break uses, below any window: five uses in all ("EGGBROKENCOUNT"), a free start followed by a
// 30-minute cooldown whose end is stored as local-clock ticks ("EGGBROKENCDTIME", "0" for none), and a start by
// advert that skips the cooldown but still spends a use, only once the advert was earned.
#pragma once

#include <functional>
#include <optional>

#include "engine/values/DateTime.h"

namespace EggBreak {

inline constexpr const char* CountKey = "EGGBROKENCOUNT";
inline constexpr const char* CooldownKey = "EGGBROKENCDTIME";
inline constexpr int MaxUses = 5;
inline constexpr double CooldownMinutes = 30;

int Uses();
// Time left of the cooldown; none when there is none or it is over. An end beyond a full cooldown from now (a
// clock moved back) is pulled in to that length.
std::optional<engine::TimeSpan> CooldownLeft();
// One tick of the cooldown: at its end the key goes back to "0" and the store is saved. The time left.
std::optional<engine::TimeSpan> Tick();
// A free start: with a use left and no cooldown, spends a use and starts the cooldown, saved at once. False
// (nothing changes) otherwise.
bool FreeStart();
// Plays the egg-break advert; once earned ("success") spends a use (never below 0), saved at once, and runs
// `spent`.
void AdvertStart(std::function<void()> spent = {});

}  // namespace EggBreak
