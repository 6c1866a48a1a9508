// The one order of steps of every paid purchase: the guide event, then every check (honor, then the price), and
// only then pay, store, report, award honor, play the sound and run the window's steps (list the change, refresh,
// show the gain). A refused purchase changes nothing but its refusal tip.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bridge/OrvMgr.h"

enum class UpgradeCurrency { Gold, Gems };
using Currency = UpgradeCurrency;

// Currency codes of the table rows: 0 gold, 1 gems; any other code names no currency the player can pay in.
std::optional<Currency> CurrencyOfCode(int code);

struct Price {
  Currency currency = Currency::Gold;
  double amount = 0;
};

// Why an action was refused; None when it went through. The one kind of every game action:
// - Honor, Gold, Gems, SoldierSoul, Runes: the requirement or the price lies above the balance;
// - AtTop: nothing is left to buy (top level, every seat, the slot already staffed, the bag already expanded);
// - Closed (also read Locked, NotOffered): a condition of the table is not met (a building not standing or not
//   high enough, the facility before it locked, a slot out of turn, an action not offered in this state);
// - Unpriced: the table row names no currency the player can pay in.
enum class UpgradeRefusal {
  None,
  Honor,
  Gold,
  Gems,
  AtTop,
  Closed,
  Unpriced,
  SoldierSoul,
  Runes,
  Locked = Closed,
  NotOffered = Closed,
};
using PurchaseRefusal = UpgradeRefusal;

struct Purchase {
  int buildGroup = 0;
  // Sent to the guide before anything else ("ClickUpgrade"); empty for none.
  std::string guideEvent;

  double honorNeed = 0;
  double price = 0;
  UpgradeCurrency currency = UpgradeCurrency::Gold;
  ResType resType = ResType::course_upgrade;
  // While a guide step runs the price is not taken (the checks still apply).
  bool freeInGuide = false;
  // While a guide step runs neither the checks nor the price apply.
  bool uncheckedInGuide = false;
  // Whether the payment is reported to analytics.
  bool reportSpend = true;

  // Stores the new level or count through the chapter save's setter.
  std::function<void()> store;
  // Analytics and attribution, after the store.
  std::function<void()> report;
  // Honor the table grants for the new level.
  double honorAward = 0;
  // SoundName of the purchase; empty for none.
  std::string sound = "ui_upgrades";
  // Tells the player why a check failed; empty for the currency's shortage tip.
  std::function<void(UpgradeRefusal)> refused;
  // Runs once the purchase is decided, taken or refused, after every other step (a guide step hearing each press).
  std::function<void(UpgradeRefusal)> done;
};

// The window's own steps after a purchase went through, in this order.
struct PurchaseHooks {
  std::function<void()> listChange;
  std::function<void()> refresh;
  std::function<void()> floatIncome;
};

// The requirement checks alone, in their order; an amount equal to the balance is affordable.
UpgradeRefusal CheckUpgrade(double honorNeed, double price, UpgradeCurrency currency);
inline UpgradeRefusal CheckFunds(double honorNeed, Price price) {
  return CheckUpgrade(honorNeed, price.amount, price.currency);
}

// The shortage tip of a refusal; on gems it also opens the shop's gem tab.
void ShowShortage(UpgradeRefusal why);

// Sends the guide event, validates, then applies every step.
UpgradeRefusal RunPurchase(const Purchase& p, const PurchaseHooks& ui = {});
