// What the management actions share: why an action was refused, the toast kind of a shortage, and the change list
// a window reports when it closes. An action's Validate changes nothing; its Apply validates again and, when that
// passes, does every step in one place, so a refused action leaves the game as it was.
#pragma once

#include <algorithm>
#include <vector>

#include "academy/actions/Purchase.h"
#include "core/windows/GameTips.h"

// The one refusal kind of the paid actions; NotOffered: not offered in this state (top level reached, locked, out
// of order, already running).
using Refusal = UpgradeRefusal;

// The shortage toast of a refusal; NONE for one that is not a shortage.
inline InfoIconEnum ShortageIcon(Refusal r) {
  switch (r) {
    case Refusal::Honor:
      return InfoIconEnum::HONRO;
    case Refusal::Gold:
      return InfoIconEnum::COINS;
    case Refusal::Gems:
      return InfoIconEnum::GEMS;
    case Refusal::SoldierSoul:
      return InfoIconEnum::SOLIDERSOUL;
    case Refusal::Runes:
      return InfoIconEnum::RUNNS;
    default:
      return InfoIconEnum::NONE;
  }
}

// Groups changed while a window is open, each listed once, in the order of their first change.
struct ChangedGroups {
  std::vector<int> groups;
  void Add(int group) {
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
};
