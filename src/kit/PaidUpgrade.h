// A paid upgrade as the building windows have written it: the purchase and the window's steps in one struct.
// RunPaidUpgrade hands it to the academy's purchase order; a new window makes an action from
// `academy/actions/PaidActions.h` instead.
#pragma once

#include <functional>
#include <string>

#include "academy/actions/Purchase.h"
#include "kit/ChangeList.h"

struct PaidUpgrade {
  int buildGroup = 0;
  // Sent to the guide before anything else ("ClickUpgrade"); empty for none.
  std::string guideEvent;

  double honorNeed = 0;
  double price = 0;
  UpgradeCurrency currency = UpgradeCurrency::Gold;
  ResType resType = ResType::course_upgrade;
  // While a guide step runs the price is not taken (the checks still apply).
  bool freeInGuide = false;

  // Stores the new level or count through the chapter save's setter.
  std::function<void()> store;
  // Analytics and attribution of the level-up, after the store.
  std::function<void()> report;
  // Honor the table grants for the new level.
  double honorAward = 0;
  // SoundName of the upgrade; empty for none.
  std::string sound = "ui_upgrades";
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
