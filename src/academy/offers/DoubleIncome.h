// The double-income boost and the daily advert gem box, below any window: watched adverts add boost seconds to
// the profile's stock (capped), the stock counts down one second per second of play, and once more than five
// adverts were watched today the gem box may be claimed once.
#pragma once

#include <functional>
#include <string>

namespace DoubleIncome {

inline constexpr int TotalTime = 3600;  // the cap of the stock, and the time bar's full length
inline constexpr int AddTime = 600;     // seconds per watched advert

// Plays the double-income advert; its reward (only on "success") adds AddTime, capped at TotalTime, then runs
// `granted`.
void WatchAdvert(std::function<void()> granted = {});
// The reward itself: the new stock.
int AddAdvertTime();
// One second of play: the stock drops by one while above 0. False once a bought online-income package replaces the
// boost: the countdown stops there and the stock stays frozen.
bool Tick();
// The stock as "mm:ss", and the time bar's fill.
std::string TimeText(int seconds);
float BarFill(int seconds);

// The gem box: 0 not yet due, 1 claimable, 2 claimed.
int GemBoxState();
// Gems of the box: the current chapter's advert-count reward.
int GemBoxReward();
// Step marks shown for today's count: 0 to Steps, all of them past five adverts.
inline constexpr int Steps = 6;
int StepsShown(int watchedToday);
// Claims the box while it is claimable: gems, the flying gem icon, the report, state 2. False (nothing changes)
// in any other state, so the box pays once a day.
bool ClaimGems();

}  // namespace DoubleIncome
