// The purchases of the dormitories, dining halls and the tavern: a facility's next level, the next seat, the next
// service-time level and the tavern's bag expansion. Each is a paid action that plans afresh at every call, so one
// made before a change answers for the state after it.
#pragma once

#include <optional>

#include "academy/actions/PaidActions.h"

// The building's facility income: the sum of its unlocked facilities' level incomes, with the chapter's factor.
double FacilityIncome(int buildGroup);
// Facilities of the building with a level above 0.
int UnlockedFacilities(int buildGroup);

// The next level of one facility of a dormitory, dining hall or tavern, for gold under an honor requirement.
class FacilityLevelUp : public PaidAction {
 public:
  // These facilities never go above this level, whatever their price list holds.
  static constexpr int LevelCap = 3;
  // Without the bag expansion the tavern opens its first five facilities only.
  static constexpr int TavernBagSize = 5;

  FacilityLevelUp(int buildGroup, int facilityGroup) : build_(buildGroup), facility_(facilityGroup) {}

  int Level() const;
  // The level the purchases end at: the price list's length, at most LevelCap.
  int TopLevel() const;
  // Price and honor requirement of the next level; at the top those of the last level bought.
  Price NextPrice() const;
  double NextHonorNeed() const;
  // Whether the facility can be chosen at all: the one before it in the building's list has a level, and a tavern
  // facility beyond the bag's size needs the expansion.
  bool IsOffered() const;

  int ChangedGroup() const override { return build_; }

  // Set by Apply: whether the level bought was the first, and the income per minute it added over all seats (the
  // tavern: per collection cycle).
  bool Unlocked() const { return unlocked_; }
  double Gain() const { return gain_; }

 protected:
  // The tavern's level-ups are free and unchecked while a guide step runs; its guide step hears every press.
  void Replan() const override;

 private:
  bool IsTavern() const;
  int Entry() const;
  // Position in the building's facility list; -1 when it is not the building's.
  int Index() const;

  int build_;
  int facility_;
  mutable bool unlocked_ = false;
  mutable double gain_ = 0;
};

// The next seat of a dormitory (a bed) or a dining hall (a pair of places), for gold.
class SeatPurchase : public PaidAction {
 public:
  explicit SeatPurchase(int buildGroup) : build_(buildGroup) {}

  int Seats() const;
  int SeatCount() const;  // seats the table offers
  Price NextPrice() const;

  int ChangedGroup() const override { return build_; }
  // Set by Apply: the income per minute of the new seat.
  double Gain() const { return gain_; }

 protected:
  void Replan() const override;

 private:
  int build_;
  mutable double gain_ = 0;
};

// The next service-time level of a dormitory or a dining hall, for gold; it shortens one service.
class ServiceTimeUpgrade : public PaidAction {
 public:
  explicit ServiceTimeUpgrade(int buildGroup) : build_(buildGroup) {}

  int Level() const;
  int TopLevel() const;  // of the stage that holds the current level
  Price NextPrice() const;
  double ServiceSeconds() const;  // of one service at the current level

  // Not listed: a faster service alone changes nothing the rooms draw.
  // Set by Apply: the extra income per minute over all seats.
  double Gain() const { return gain_; }

 protected:
  void Replan() const override;

 private:
  int build_;
  mutable double gain_ = 0;
};

// The tavern's one bag expansion per chapter, in the currency and amount its building row names; offered once the
// bag is full.
class TavernExpansion : public PaidAction {
 public:
  explicit TavernExpansion(int buildGroup) : build_(buildGroup) {}

  bool Expanded() const;
  // None when the row names no expansion or no currency the player can pay in.
  std::optional<Price> ExpandPrice() const;

 protected:
  void Replan() const override;

 private:
  int build_;
};
