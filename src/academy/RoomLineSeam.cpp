/*
 * Reads a line's index from its object's name and chooses the line with the fewest members.
 * SetQueueList sizes queues and hasUnlock together, and the other methods rely on both sharing one
 * index.
 */
#include "RoomLineSeam.h"

#include <charconv>

#include "GameObject.h"

int RoomLineSeam::GetQueueIndex() const {
  const std::string& name = gameObject()->name();
  auto cut = name.find('_');
  if (cut == std::string::npos) return -1;
  int n = 0;
  auto [ptr, ec] = std::from_chars(name.data() + cut + 1, name.data() + name.size(), n);
  // The rest of the name must be digits to its end: "Queue_3" gives 2, while "Queue_3b" and
  // "Queue_" give -1.
  if (ec != std::errc() || ptr != name.data() + name.size()) return -1;
  return n - 1;
}

void RoomLineSeam::Enqueue(PlayerBase* player, bool /*isToQueueLast*/, bool /*isLoad*/) { members.push_back(player); }

void RoomLinesSeam::SetQueueList(engine::GameObject* mySelf) {
  queues = mySelf->getComponentsInChildren<RoomLineSeam>(true);
  hasUnlock.assign(queues.size(), false);
  if (!hasUnlock.empty()) hasUnlock[0] = true;
}

void RoomLinesSeam::SetQueueUnlock(int registrationLv) {
  for (std::size_t i = 0; i < hasUnlock.size(); ++i) hasUnlock[i] = int(i) < registrationLv;
}

RoomLineSeam* RoomLinesSeam::GetEmptyQueue() const {
  if (queues.empty()) return nullptr;
  RoomLineSeam* best = queues[0];
  for (std::size_t i = 1; i < queues.size(); ++i)
    if (hasUnlock[i] && queues[i]->GetQueueCount() < best->GetQueueCount()) best = queues[i];
  return best;
}

RoomLineSeam* RoomLinesSeam::GetQueue(int queueIndex) const {
  return queueIndex >= 0 && queueIndex < GetQueueLength() ? queues[queueIndex] : nullptr;
}

bool RoomLinesSeam::IsUnlock(int queueIndex) const {
  return queueIndex >= 0 && queueIndex < int(hasUnlock.size()) && hasUnlock[queueIndex];
}
