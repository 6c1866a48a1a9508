// A room's set of waiting lines: opens lines as the room grows and picks the line a newcomer joins.
#pragma once

#include <vector>

#include "academy/rooms/QueueForDoPath.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"

class QueueBehaviour {
 public:
  std::vector<engine::Handle<QueueForDoPath>> queues;  // in the order of the scene hierarchy
  std::vector<bool> hasUnlock;                         // one per line; only line 0 open at first

  // Collects the lines below `mySelf` (inactive ones too); with at least one, only line 0 is open.
  void SetQueueList(engine::GameObject* mySelf);
  // Line i is open exactly when i < registrationLv.
  void SetQueueUnlock(int registrationLv);
  // Line 0 unless an open line holds strictly fewer members; ties go to the lower index. Null without lines.
  QueueForDoPath* GetEmptyQueue() const;
  // Null for an index out of range.
  QueueForDoPath* GetQueue(int queueIndex) const;
  int GetQueueLength() const { return int(queues.size()); }
  const std::vector<engine::Handle<QueueForDoPath>>& GetQueues() const { return queues; }
  // Members of that line minus one, never below 0 (0 for an unknown line).
  int GetQueueCount(int queueIndex) const;
  bool IsUnlock(int queueIndex) const;
};
