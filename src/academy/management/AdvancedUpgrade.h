// One level of an advancement hall's model: more experience per advancement, a shorter advancement, or one more
// place. The levels belong to the hall (the chapter record keeps an experience level, a time level and a place
// count per hall); the model says which of the three it raises and what each step costs in gold.
#pragma once

#include <optional>

#include "academy/management/GameAction.h"

// What a model raises. The purchase goes by the model id (1 and 4 experience, 2 and 5 time, 3 and 6 places, the
// two halls' models), as the chapter records were written by it.
enum class AdvancedKind { None, Exp, Time, Places };
AdvancedKind AdvancedKindOfModel(int modelId);

class AdvancedUpgrade {
 public:
  AdvancedUpgrade(int hall, int modelId) : hall_(hall), model_(modelId) {}

  AdvancedKind Kind() const { return AdvancedKindOfModel(model_); }
  // The hall's level of this model's kind (for places, the number of places); 0 for no kind.
  int Level() const;
  // The model's top level, and never past the end of its price list: the entry for level L is the price of
  // L -> L + 1, so a list of n prices reaches level n + 1 at most.
  int TopLevel() const;
  bool AtTop() const { return Level() >= TopLevel(); }
  // Gold for the next level; none at the top.
  std::optional<double> Price() const;

  // NotOffered at the top or for a model of no kind; Gold when the price exceeds the gold, except for a time
  // model while a guide step runs (the guide's upgrade is free).
  Refusal Validate() const;
  // Sends "ClickAdvancedUpgrade" for a time model, pays (analytics advanced_upgrade), stores the next level, and
  // lists the hall in `changes` after a place upgrade (the simulation opens the new place on the close
  // notification).
  Refusal Apply(ChangedGroups* changes = nullptr) const;

 private:
  bool FreeInGuide() const;
  int hall_;
  int model_;
};
