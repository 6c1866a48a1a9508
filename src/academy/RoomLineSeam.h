// Stand-in for a room's waiting lines until the line components exist: a line object below the room ("Queue_1")
// with its path and served desk, and the room's set of lines with the choice of the least occupied open line.
// Only what the room itself asks of its lines lives here.
#pragma once

#include <string>
#include <vector>

#include "Component.h"
#include "NavGeometry.h"

class PlayerBase;

class RoomLineSeam : public engine::Component {
 public:
  engine::WaypointPath path;
  int queueGroup = 0;
  std::vector<PlayerBase*> members;  // head first

  // "<x>_<n>" gives index n - 1; -1 when the name carries no number.
  int GetQueueIndex() const;
  int GetQueueCount() const { return int(members.size()); }
  void Enqueue(PlayerBase* player, bool isToQueueLast, bool isLoad);
};

class RoomLinesSeam {
 public:
  // Collects the lines below the room's object, in hierarchy order; only line 0 is open.
  void SetQueueList(engine::GameObject* mySelf);
  void SetQueueUnlock(int registrationLv);
  // Line 0 whatever its flag, then any open line with strictly fewer members.
  RoomLineSeam* GetEmptyQueue() const;
  RoomLineSeam* GetQueue(int queueIndex) const;
  int GetQueueLength() const { return int(queues.size()); }
  bool IsUnlock(int queueIndex) const;

  std::vector<RoomLineSeam*> queues;
  std::vector<bool> hasUnlock;
};
