// The groups a building window changed while open, each listed once in the order of its first change, and sent
// as one list notification when the window starts to close.
#pragma once

#include <vector>

#include "data/economy/ChangeNotify.h"

class ChangeList {
 public:
  // Adds the group unless it is listed already.
  void Add(int group);
  bool Contains(int group) const;
  bool Empty() const { return groups_.empty(); }
  const std::vector<int>& Groups() const { return groups_; }
  // Sends `kind` with a copy of the list when it is not empty, then empties it; true when something was sent.
  bool SendAndClear(ChangeNotifys kind);
  void Clear() { groups_.clear(); }

 private:
  std::vector<int> groups_;
};
