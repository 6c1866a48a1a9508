// The seven-day sign-in below its window: which day is due, what each day gives, and claiming it once a day,
// plain or doubled by an earned advert. A claim is saved at once.
#pragma once

#include <functional>

namespace DailySignIn {

inline constexpr int Days = 7;

// The day the next claim takes (SignDays + 1); past Days once every day was claimed.
int NextDay();
// Today's claim is still open: not claimed today, a day left, and its row in the table.
bool Due();
// Whether the automatic opening may show the window: due, the HUD's sign-in icon unlocked, no guide step running.
bool AutoOpenAllowed();

// The gold, gems, soldier soul or runes a day gives (currency 0 to 3); currency -1 and 0 amount for a reward
// type the game does not know. Type 6 pays the income of its minutes, doubled minutes by advert.
struct Reward {
  int currency = -1;
  double amount = 0;
};
Reward RewardOf(int day, bool doubled);

// Claims today's day: the reward, its report and flying icon, saved. False, changing nothing, when none is due.
bool Claim(bool byAdvert);
// Plays the sign-in advert; only an earned one ("success") claims doubled, then runs `done`.
void ClaimByAdvert(std::function<void()> done = {});

}  // namespace DailySignIn
