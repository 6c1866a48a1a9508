// The training speed-up a watched advert starts: its end in "ADSPEED" (ticks of the local clock, "0" when none
// runs), the notifications that start and end it, and the remaining time the HUD's bar counts down.
#pragma once

#include <optional>
#include <string>

#include "engine/values/DateTime.h"

namespace TrainingSpeedUp {

inline constexpr const char* Key = "ADSPEED";

// Seconds the speed row's advert grants (advert row 3).
double Length();

// Stores the end (now plus Length(), replacing a running one), saves the store at once, fires TrainingSpeedBegin.
void Begin();

// Time left, none when no speed-up runs or it is over. A clock moved back never lengthens it past its full
// length: the remaining time is clamped to Length().
std::optional<engine::TimeSpan> Remaining();

// One countdown step: while time is left, its "mm:ss" (minutes and seconds, hours not shown); at the end stores
// "0", saves, fires TrainingSpeedEnd and gives none.
std::optional<std::string> Tick();

// "{0:00}:{1:00}" of the minutes and seconds components.
std::string Clock(engine::TimeSpan left);

}  // namespace TrainingSpeedUp
