// Reading what the preference store holds without trusting it: a value of the wrong kind, text that does not read,
// or a number no game can reach is logged, kept under a free backup key ("<key>.corrupt", then "<key>.corrupt2",
// ...) beside the original key, and replaced by a value the game can go on with. Nothing a player had is dropped
// silently.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/values/DateTime.h"

namespace BeanStore {

// Stored amounts (currencies, the paid total, earnings) lie from 0 to this: beyond it the stored form's 15
// significant digits no longer keep whole units, and sums soon overflow.
constexpr double MaxAmount = 1e15;

// Keeps `value` under a free backup key and flushes; an error line names both keys, says what was wrong and what
// the game does instead. A flush that fails leaves the copy pending for the next save. Returns the backup key.
std::string KeepAside(std::string_view key, const engine::Prefs::Value& value, std::string_view reason,
                      std::string_view consequence);
// Text that does not read as the record: kept aside, and the record starts again from its defaults.
std::string MoveAside(std::string_view key, const std::string& text, std::string_view reason);

// The text under `key`; none when absent. A value of another kind is damage, never an absent key: it is kept
// aside (the error line ends with `consequence`) and reads as none.
std::optional<std::string> StoredText(std::string_view key, std::string_view consequence);

// Brings an amount into 0..MaxAmount (not finite or negative: 0; above: MaxAmount) and says what was wrong in
// `faults` under `name`.
void CheckAmount(std::string_view name, double& value, std::vector<std::string>& faults);

// An amount kept as decimal text under `key` (0 when absent). Text that is no number or an amount out of range is
// kept aside, logged, corrected and written back (pending, like every write).
double StoredAmount(std::string_view key);

// How far beyond now a stored time may lie before no game can have written it: a device clock set back, even by
// months, must not cost the player a countdown or a daily reset; the year 9999 is damage.
inline const engine::TimeSpan ClockSlack{366 * engine::TimeSpan::TicksPerDay};

// A date-time kept as decimal ticks under `key`, and what to make of it.
struct TickRule {
  engine::DateTime ifAbsent;      // no key
  engine::DateTime ifUnreadable;  // text that is no tick count (negative, beyond 64 bits, no digits)
  engine::DateTime latest;        // later than this no game could have written it ...
  engine::DateTime ifLater;       // ... and it reads as this instead
};
// The stored time by `rule`: an unreadable or too late value is kept aside and logged, and the time it reads as
// is written back.
engine::DateTime StoredTicks(std::string_view key, const TickRule& rule);

}  // namespace BeanStore
