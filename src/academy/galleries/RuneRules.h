// The rune gallery's rules: runes are learned in table order (a rune can be learned once the one before it is),
// each level is bought with rune essence, and missing essence can be bought with gems (a fifth of a gem per
// essence, at least one gem) from the day's exchanges shared with the soldier-soul exchange.
#pragma once

#include <vector>

#include "academy/management/GameAction.h"

namespace RuneGallery {
// Rune groups in table order.
std::vector<int> Runes();
// The rune is learned, or it is the first one, or the one before it is learned.
bool InOrder(int rune);
// Essence for the next level; 0 at the top.
double Price(int rune);
}  // namespace RuneGallery

class LearnRune {
 public:
  explicit LearnRune(int rune) : rune_(rune) {}
  // NotOffered at the top or out of order; Runes when the essence is short outside a guide step (the guide's
  // level is free).
  Refusal Validate() const;
  // Sends "ClickHolywaterUnlock", stores the next level, pays (analytics affair_upgrade) unless a guide step runs,
  // and lists the rune for the close notification.
  Refusal Apply(ChangedGroups* changes = nullptr) const;

 private:
  int rune_;
};

class RuneExchange {
 public:
  explicit RuneExchange(int rune) : rune_(rune) {}
  // Whole essence missing for the next level.
  int Missing() const;
  int GemCost() const;
  // NotOffered unless the level is refused for essence alone; Runes with no exchange left today; Gems when short.
  Refusal Validate() const;
  // Pays the gems (analytics change_rune), takes one exchange, adds the missing essence and learns the level.
  Refusal Apply(ChangedGroups* changes = nullptr) const;

 private:
  int rune_;
};
