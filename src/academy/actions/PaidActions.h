// The paid actions of the game: Validate() says why one cannot go through (changing nothing) and Apply() runs it
// in the purchase order of Purchase.h. Windows, the shop and the battle make one, pass their own steps (list the
// change, refresh, show the gain) and apply it. Most read the save and the tables once, when made; an action that
// lives across purchases (a window's row) plans again at each call.
#pragma once

#include <string>

#include "academy/actions/Purchase.h"

class PaidAction {
 public:
  PaidAction() = default;
  PaidAction(const PaidAction&) = default;
  PaidAction& operator=(const PaidAction&) = default;
  // Actions may be held by their base (a shop's list of offers).
  virtual ~PaidAction() = default;

  // Why the action cannot run now: its state (AtTop, Closed, Unpriced) first, then the purchase checks. Changes
  // nothing.
  UpgradeRefusal Validate() const;
  // Refused by its state, sends only the closed event (if any) and runs `done`; otherwise runs the purchase.
  UpgradeRefusal Apply(const PurchaseHooks& ui = {}) const;

  // Nothing is left to buy.
  bool AtTop() const {
    Replan();
    return state_ == UpgradeRefusal::AtTop;
  }
  const Purchase& Plan() const {
    Replan();
    return purchase_;
  }
  // The building a window's change list gets once the action went through; 0 for none.
  virtual int ChangedGroup() const { return 0; }

 protected:
  // Fills purchase_ and state_ from the save and the tables as they are now: an action that reads them afresh at
  // every call overrides it; the others fill both once, in their constructor.
  virtual void Replan() const {}

  mutable Purchase purchase_;
  mutable UpgradeRefusal state_ = UpgradeRefusal::None;
  // Sent to the guide when the action is refused by its state; empty for none.
  std::string closedEvent_;
};

// Applies the action with no window steps: the form of a caller that draws the result itself.
inline UpgradeRefusal RunPurchase(const PaidAction& action) { return action.Apply(); }

// The classroom's next level; a level that opens a facility unlocks it, grants its honor and reveals the skills
// the new level reaches.
class LevelUpAction : public PaidAction {
 public:
  explicit LevelUpAction(int build);
  int Level() const { return level_; }
  // The facility this level-up unlocks, or 0.
  int Unlocks() const { return unlocks_; }
  // The skill index this level-up reveals (the highest reached), or 0.
  int Reveals() const { return reveals_; }

 private:
  int level_ = 0, unlocks_ = 0, reveals_ = 0;
};

// One more seat in the classroom.
class AddSeatAction : public PaidAction {
 public:
  explicit AddSeatAction(int build);
};

// The classroom's next service-time level (a shorter study).
class ServiceTimeAction : public PaidAction {
 public:
  explicit ServiceTimeAction(int build);
  int Level() const { return level_; }

 private:
  int level_ = 0;
};

// Hiring a teacher in the office (level 0 to 1). Closed until its classroom stands and the honor is reached
// (silently) or while the classroom is below the teacher's first level (sending "ClickTeacher").
class HireTeacherAction : public PaidAction {
 public:
  explicit HireTeacherAction(int teacherGroup);
};

// Raising a hired teacher from the office. Closed while the classroom is below the next level's need.
class RaiseTeacherAction : public PaidAction {
 public:
  RaiseTeacherAction(int teacherGroup, int build);
};

// Raising the classroom's teacher from its teacher tab; at level 0 this hires it and lists the classroom among
// the teachers' rooms.
class ClassTeacherAction : public PaidAction {
 public:
  explicit ClassTeacherAction(int build);
};

// The classroom's special skill, bought once in gems or gold. A shortage of gems opens the shop's gem tab, one of
// gold shows "key_136"; the price is reported only when paid in gems.
class SpecialSkillAction : public PaidAction {
 public:
  explicit SpecialSkillAction(int build);
  bool InGems() const { return purchase_.currency == UpgradeCurrency::Gems; }
};

// The facility the classroom's level card shows: the one before the first listed facility still locked (past the
// first), or the last one; 0 for none.
int CurrentFacility(int build);
