// The training rooms built one after the other from the management window's build list (and the statistics
// rows, which run the same construction): the list in table order, which of them can be built now, the
// construction itself, and the go-to that shows a built room.
#pragma once

#include <vector>

#include "academy/management/GameAction.h"

namespace BuildList {
// Building groups of the classroom rows, in table order.
std::vector<int> TrainingRooms();
int BuiltCount(const std::vector<int>& rooms);
// A room can be built only once every room before it in `rooms` is built; a room outside the list has no such
// condition.
bool ChainOpen(int buildId, const std::vector<int>& rooms);
// The honor requirement is shown from 100 on.
inline constexpr int ShownHonorFrom = 100;
// Focuses the camera on the room and then opens its window as a tap on it does; nothing for a room that is not
// in the scene.
void GoToRoom(int buildId);
}  // namespace BuildList

// Constructs one training room: honor, then gold; pays (analytics room_build), marks it built (level 1, its honor
// award and the main-task check come with that) and lists it for the close notification.
class BuildRoom {
 public:
  explicit BuildRoom(int buildId, std::vector<int> chain = BuildList::TrainingRooms())
      : buildId_(buildId), chain_(std::move(chain)) {}
  // NotOffered for building 0, a built room or one whose predecessors stand unbuilt.
  Refusal Validate() const;
  Refusal Apply(ChangedGroups* changes = nullptr) const;

 private:
  int buildId_;
  std::vector<int> chain_;
};
