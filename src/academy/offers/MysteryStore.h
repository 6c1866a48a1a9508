// The mystery carriage's chests, below any window: the three rewards of carriage row 1 (gems, or gold as a
// percentage of the academy's income per minute), and paying one or all of them. The window deals them
// shuffled and decides which to pay.
#pragma once

#include <vector>

#include "data/tables/DataCarriage.h"

namespace MysteryStore {

inline constexpr int Group = 1;

// What a reward pays now: the gems of type 1, the gold of type 0 (income per minute x number / 100), 0 else.
double Amount(const CarriageRewardStruct& reward);
// The row's rewards, in table order; none without the carriage table.
std::vector<CarriageRewardStruct> Rewards();
// Pays one reward with its sound, flying icon and report; a type other than 0 or 1 pays nothing.
void Pay(const CarriageRewardStruct& reward);

}  // namespace MysteryStore
