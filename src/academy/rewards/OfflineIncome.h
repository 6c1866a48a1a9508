// Offline income below its window: how much of the time away counts (the chapter's offline time raised by the
// bought offline managers), the gold it earns, and collecting it once, plain, doubled by an advert or tripled for
// gems. A collection marks the absence it paid for, so a later start on the same leave time (a crash, the game
// scene loaded again) pays nothing more.
#pragma once

#include <functional>

#include "academy/actions/PaidActions.h"
#include "engine/values/DateTime.h"

namespace OfflineIncome {

// The leave time already paid for, beside "offlinetime".
inline constexpr const char* CollectedKey = "offlinetimeCollected";

// What an absence is worth now.
struct Offer {
  double awayMinutes = 0;     // the whole time away, 0 for a clock moved back
  double capMinutes = 0;      // chapter offline time plus the bought managers' hours
  double countedMinutes = 0;  // the part of the absence that counts, at most the cap
  float fill = 1;             // counted share of the cap; full at or above it
  float currentHours = 0;     // the owned cap in hours
  float maximumHours = 0;     // the cap every manager would give (each pack's whole hours)
  float slider = 1;           // currentHours / maximumHours, clamped to [0.35, 0.75] while more can be bought
  bool residueShown = false;  // more cap can be bought
  double income = 0;          // gold of a plain collection: the counted whole minutes
};
Offer Compute(engine::TimeSpan away);

// True when the stored leave time was already collected.
bool IsCollected();

// Pays `income` x rate as gold (the flying coin, the report), marks the absence collected and saves at once.
// Returns the gold paid.
double Collect(double income, int rate);
// Plays the doubling advert; only an earned one ("success") collects x2, then runs `done`.
void CollectByAdvert(double income, std::function<void()> done = {});

// The triple collection for the chapter's gem price; a shortage shows the gem tip and the shop's gem tab.
class TripleAction : public PaidAction {
 public:
  explicit TripleAction(double income);
};

}  // namespace OfflineIncome
