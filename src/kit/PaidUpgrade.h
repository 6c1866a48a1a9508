// A paid upgrade as the building windows have written it: the purchase and the window's steps in one struct.
// RunPaidUpgrade hands it to the academy's purchase order; a new window makes an action from
// `academy/actions/PaidActions.h` instead.
#pragma once

#include <functional>
#include <string>

#include "academy/actions/Purchase.h"
#include "kit/ChangeList.h"

struct PaidUpgrade : Purchase {
  ChangeList* changes = nullptr;
  // Refreshes the item and its siblings.
  std::function<void()> refresh;
  // Shows the floating income label of the gain.
  std::function<void()> floatIncome;
};

// The window's steps of an action: list the change in `changes` (if any), then refresh, then show the gain.
PurchaseHooks WindowSteps(ChangeList* changes, int group, std::function<void()> refresh,
                          std::function<void()> floatIncome = {});

// Validates, then applies every step. A refusal shows the currency's shortage tip (and on gems opens the shop's
// gem tab) and changes nothing else.
UpgradeRefusal RunPaidUpgrade(const PaidUpgrade& upgrade);
