// The one order of steps of every paid upgrade in the building windows: validate every condition first (honor,
// then the price), and only then pay, store, report, award honor, play the sound, list the change and refresh,
// all in one place, so that a refused upgrade changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bridge/OrvMgr.h"
#include "kit/ChangeList.h"

enum class UpgradeCurrency { Gold, Gems };

// Why an upgrade was refused; None when it went through.
enum class UpgradeRefusal { None, Honor, Gold, Gems };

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

// The requirement checks alone, in their order; an amount equal to the balance is affordable.
UpgradeRefusal CheckUpgrade(double honorNeed, double price, UpgradeCurrency currency);

// Validates, then applies every step. A refusal shows the currency's shortage tip (and on gems opens the shop's
// gem tab) and changes nothing else.
UpgradeRefusal RunPaidUpgrade(const PaidUpgrade& upgrade);
