// The rewards of the three HUD advert offers, below any window: what an offer pays, and paying it once the advert
// has been watched. The advert window shows the offer and calls these.
#pragma once

#include <functional>

#include "bridge/OrvMgr.h"
#include "data/tables/DataAdvert.h"

namespace AdvertRewards {

// The placement an offer's advert is played under: expand_enrollment, subsidy, study; None for any other.
AdsPage Placement(AdvertType type);

// ExtraMoney plus Rewardratio percent of the academy's gold income per minute, the ratio in single precision.
double OfferGold(const Advert& row, double incomePerMinute);
// The same for a row of the advert table at the current income; the row must exist (std::out_of_range).
double OfferGold(int advertGroup);

// Pays the reward of an offer of that type: the speed-up (always of the speed row), the coin reward or the expand
// reward with its Expand notification before the gold. Any other type raises std::out_of_range.
void Pay(AdvertType type, double gold);

// Plays the offer's advert under its placement; once it was earned pays `gold` (the amount shown) and runs `paid`.
void Watch(AdvertType type, double gold, std::function<void()> paid = {});

}  // namespace AdvertRewards
