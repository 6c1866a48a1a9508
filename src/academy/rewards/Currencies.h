// A reward in one of the four currencies a reward can pay (0 gold, 1 gems, 2 soldier soul, 3 runes): added, reported
// with where it came from and flown to its counter; gold also sounds. Any other currency pays nothing.
#pragma once

#include "bridge/OrvMgr.h"

namespace Currencies {
void Pay(int currency, double amount, ResType from, AdsPage page = AdsPage::None);
}  // namespace Currencies
