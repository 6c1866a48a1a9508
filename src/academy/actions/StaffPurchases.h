// The staff desks of the base buildings (the registration desk 1, the check-in desks, the dressing room 3): hiring
// the clerk of the next locked slot and raising a hired clerk's level, and the customers per minute the working
// clerks serve, which the recruitment office compares its rate with.
#pragma once

#include "academy/actions/PaidActions.h"

// Customers per minute over the working clerks of the building's slots.
double StaffThroughput(int buildGroup);

// One staff slot of a building, by its 0-based position.
class StaffSlot {
 public:
  static constexpr int Registration = 1;
  static constexpr int DressingRoom = 3;

  StaffSlot(int buildGroup, int slot) : build_(buildGroup), slot_(slot) {}

  int StaffGroup() const;  // the staff type serving the slot; -1 when the building has no such slot
  bool Exists() const;
  bool IsHired() const;  // the slots open by count, in slot order
  int Level() const;
  int TopLevel() const;

 protected:
  int build_;
  int slot_;
};

// Hires the clerk of the first locked slot; the slots open in their order. Never free.
class StaffHire : public PaidAction, public StaffSlot {
 public:
  using StaffSlot::StaffSlot;

  Price HirePrice() const;
  double HireHonorNeed() const;

  int ChangedGroup() const override { return build_; }
  // Set by Apply: the income per minute the new clerk brings (the floating label).
  double Gain() const { return gain_; }

 protected:
  void Replan() const override;

 private:
  mutable double gain_ = 0;
};

// Raises a hired clerk one level; a shorter service. The registration and check-in desks' levels are free while a
// guide step runs, the dressing room's never.
class StaffLevelUp : public PaidAction, public StaffSlot {
 public:
  using StaffSlot::StaffSlot;

  Price LevelPrice() const;
  double LevelHonorNeed() const;

  double Gain() const { return gain_; }

 protected:
  void Replan() const override;

 private:
  mutable double gain_ = 0;
};
