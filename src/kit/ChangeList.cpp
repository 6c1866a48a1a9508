#include "kit/ChangeList.h"

#include <algorithm>

void ChangeList::Add(int group) {
  if (!Contains(group)) groups_.push_back(group);
}

bool ChangeList::Contains(int group) const { return std::find(groups_.begin(), groups_.end(), group) != groups_.end(); }

bool ChangeList::SendAndClear(ChangeNotifys kind) {
  if (groups_.empty()) return false;
  // The list is emptied before the subscribers run, so they get a copy.
  std::vector<int> copy;
  copy.swap(groups_);
  ChangeNotify::OnDataModifyHandle(kind, copy);
  return true;
}
