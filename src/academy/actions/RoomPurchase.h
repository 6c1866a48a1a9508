// What a room's purchase is below the windows: a check that changes nothing (Validate) and the change itself
// (Apply), with the steps every purchase shares: the currency a table row names, honor tested before the price,
// the payment with its analytics report and the honor award. A window runs one through RunPurchase and only
// draws the result, so a refused purchase changes nothing wherever it is asked from.
#pragma once

#include <optional>
#include <string_view>

#include "bridge/OrvMgr.h"

enum class Currency { Gold, Gems };

// Currency codes of the table rows: 0 gold, 1 gems; any other code names no currency the player can pay in.
std::optional<Currency> CurrencyOfCode(int code);

struct Price {
  Currency currency = Currency::Gold;
  double amount = 0;
};

// Why a purchase cannot go through; None when it can.
enum class PurchaseRefusal {
  None,
  Honor,    // the honor requirement lies above the player's honor
  Gold,     // the price lies above the gold
  Gems,     // the price lies above the gems
  AtTop,    // nothing left to buy: top level, every seat, the slot already staffed, the bag already expanded
  Locked,   // not offered yet (the facility before it is locked, the tavern bag is full, a slot out of turn)
  Unpriced  // the table row names no currency the player can pay in
};

// Honor first, then the price; an amount equal to the balance is affordable.
PurchaseRefusal CheckFunds(double honorNeed, Price price);
// Takes the price from its currency.
void TakePrice(Price price);
// Takes the price and reports it with the building group.
void PayPrice(Price price, ResType type, int buildGroup);
// Honor the table grants: the honor, its star-up event and the flying icon; nothing for an award of 0 or less.
void AwardHonor(double award, int buildGroup);

class RoomPurchase {
 public:
  virtual ~RoomPurchase() = default;
  // Reads the tables and the save; changes nothing.
  virtual PurchaseRefusal Validate() const = 0;
  // The purchase itself; only after Validate has answered None.
  virtual void Apply() = 0;
  // The building the window's change list gets once the purchase went through; 0 for none.
  virtual int ChangedGroup() const { return 0; }
  // Runs once the purchase is decided, taken or refused (the guide's events).
  virtual void Done(PurchaseRefusal) {}
};

// Validates; a refusal shows its shortage tip (the gem tip also opens the shop on its gem tab) and changes nothing,
// otherwise applies. Then Done, either way.
PurchaseRefusal RunPurchase(RoomPurchase& purchase);
