/*
 * Keeps one unowned pointer to the source of the additions and forwards both queries to it; the
 * source must outlive its installation.
 */
#include "data/economy/IncomeAdditions.h"

namespace IncomeAdditions {
namespace {
const IIncomeAdditions* installed = nullptr;
}

void Install(const IIncomeAdditions* source) { installed = source; }
const IIncomeAdditions* Installed() { return installed; }
double OnLineInCome() { return installed ? installed->AdditionOnLineInCome() : 0.0; }
int Ads() { return installed ? installed->AdditionAds() : 0; }

}  // namespace IncomeAdditions
