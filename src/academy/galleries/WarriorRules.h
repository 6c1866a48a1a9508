// Soldier types in the gallery: when a star-up is due, what it costs in soldier soul, the exchange of gems for the
// missing soul (one gem per soul, from the day's exchanges shared with the rune exchange), and the first success
// of a type that unlocks it.
#pragma once

#include "academy/management/GameAction.h"

// The star-up figures of one type now.
struct WarriorStar {
  int group = 0;
  int level = 0;
  int star = 0;
  int cap = 0;         // the current star stage's top level
  double cost = 0;     // soldier soul of the next star-up
  int lack = 0;        // whole soul missing for it, 0 when the stock suffices
  bool atTop = false;  // every star and level reached
  bool AtCap() const { return level == cap; }
  // The gallery card's arrow: the stage's cap is reached and the type is not at its top.
  bool Due() const { return !atTop && AtCap(); }
};
WarriorStar WarriorStarOf(int group);

// Daily exchanges left, shared by the soul and the rune exchanges.
int ExchangesLeftToday();

class StarUpWarrior {
 public:
  explicit StarUpWarrior(int group) : group_(group) {}
  // NotOffered for a locked type, below the stage's cap or at the top; SoldierSoul when the soul is short.
  Refusal Validate() const;
  // Pays the soul (analytics role_advanced) and stores the next star.
  Refusal Apply() const;

 private:
  int group_;
};

// Buys the missing soul for gems and then runs the star-up.
class SoulExchange {
 public:
  explicit SoulExchange(int group) : group_(group) {}
  // The gems it costs: one per whole soul missing.
  int GemCost() const;
  // NotOffered unless a star-up is due and short of soul, or with no exchange left today; Gems when short.
  Refusal Validate() const;
  Refusal Apply() const;

 private:
  int group_;
};

// A soldier promoted to a type for the first time: marks its first success and unlocks it. False for a type whose
// first success is already marked.
bool AnnounceFirstSuccess(int group);
