/*
 * Collects a room's lines from the scene, keeps one open flag per line, and balances newcomers by
 * comparing member counts. SetQueueList has to run first, since the flags are sized from the lines
 * it finds.
 */
#include "academy/rooms/QueueBehaviour.h"

#include <algorithm>

void QueueBehaviour::SetQueueList(engine::GameObject* mySelf) {
  queues.clear();
  if (!mySelf) return;
  for (auto* q : mySelf->getComponentsInChildren<QueueForDoPath>(true)) queues.emplace_back(q);
  if (!queues.empty()) {
    hasUnlock.assign(queues.size(), false);
    hasUnlock[0] = true;
  }
}

void QueueBehaviour::SetQueueUnlock(int registrationLv) {
  hasUnlock.resize(queues.size());
  for (std::size_t i = 0; i < hasUnlock.size(); ++i) hasUnlock[i] = int(i) < registrationLv;
}

bool QueueBehaviour::IsUnlock(int queueIndex) const {
  return queueIndex >= 0 && queueIndex < int(hasUnlock.size()) && hasUnlock[std::size_t(queueIndex)];
}

QueueForDoPath* QueueBehaviour::GetEmptyQueue() const {
  if (queues.empty()) return nullptr;
  // Line 0 whatever its flag; a closed line other than 0 is never chosen.
  int best = 0;
  for (int i = 1; i < int(queues.size()); ++i) {
    if (!IsUnlock(i) || !queues[std::size_t(i)].alive()) continue;
    int bestCount = queues[std::size_t(best)].alive() ? queues[std::size_t(best)]->GetQueueCount() : 0;
    if (queues[std::size_t(i)]->GetQueueCount() < bestCount) best = i;
  }
  return queues[std::size_t(best)].get();
}

QueueForDoPath* QueueBehaviour::GetQueue(int queueIndex) const {
  if (queueIndex < 0 || queueIndex >= int(queues.size())) return nullptr;
  return queues[std::size_t(queueIndex)].get();
}

int QueueBehaviour::GetQueueCount(int queueIndex) const {
  auto* q = GetQueue(queueIndex);
  // The head is left out here, unlike in RoomBase::GetQueueCount: 4 members give 3.
  return q ? std::max(0, q->GetQueueCount() - 1) : 0;
}
