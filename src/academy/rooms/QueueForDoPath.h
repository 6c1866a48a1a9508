// One visible waiting line along a path laid out in the scene, from the head (desk or door) backwards. It walks
// its members along the path and tells each, through the member's own flags, when it reached the tail, when it
// stands first at the head and when it was turned away because the line was full.
#pragma once

#include <vector>

#include "core/effects/GameSceneMgr.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/nav/NavGeometry.h"
#include "engine/values/Vector.h"

class PlayerBase;

class QueueForDoPath : public WaitingLine {
 public:
  // Within this distance a reloaded member counts as standing on its place.
  static constexpr float PlaceTolerance = 0.05f;
  // Delay before the line closes up behind a member that left.
  static constexpr double CloseUpDelay = 0.15;

  QueueForDoPath() = default;
  QueueForDoPath(const QueueForDoPath& o);

  // Fields in the order the game declares them; the scene may override the defaults per line.
  int _index = 0;  // from the object's name: the part after the first "_", minus 1
  int queueLimit = 5;
  float queueSpaceFirst = 0.55f;
  float queueSpace = 0.35f;
  engine::Handle<engine::GameObject> transBackPoint;
  engine::WaypointPath _pathTweenPath;
  std::vector<engine::Handle<PlayerBase>> _queue;  // head first
  int queueGroup = 0;
  engine::Handle<engine::GameObject> fullIcon;

  void SetPath(engine::WaypointPath path) { _pathTweenPath = std::move(path); }

  // Joins the member; see the class comment. `isToQueueLast` walks to the path's end first; `isLoad` puts a
  // reloaded member back on its place without the limit or the patience countdown.
  void Enqueue(PlayerBase* playerBase, bool isToQueueLast, bool isLoad);
  // The member leaves; the line closes up 0.15 s later.
  void RemoveItem(PlayerBase* item);
  // The head leaves and the line closes up at once; null for an empty line.
  PlayerBase* Dequeue();
  // Every member that reached the tail walks to the place of its current index.
  void RefreshQueuePositions();

  bool IsFirst(const PlayerBase* member) const;
  bool IsQueueFull(const PlayerBase* member) const { return GetItemIndex(member) >= queueLimit; }
  // 0 when absent.
  int GetItemIndex(const PlayerBase* member) const;
  int GetQueueCount() const override { return int(_queue.size()); }
  // Empties the list without touching the members.
  void Clear() { _queue.clear(); }
  int GetQueueIndex() const { return _index; }
  int QueueGroup() const { return queueGroup; }
  const std::vector<engine::Handle<PlayerBase>>& Members() const { return _queue; }

  double GetPathLength() const { return _pathTweenPath.length(); }
  // Place 0 is the path's start; place i >= 1 lies queueSpaceFirst + queueSpace * i along it.
  engine::Vec2 GetPathPos(int index) const;
  engine::Vec2 GetPathLastPos() const { return _pathTweenPath.end(); }
  engine::Vec2 GetBackPoint() const;

  void SetRoomFullMeme(bool isFull);

 protected:
  void onCreated() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  int IndexOf(const PlayerBase* member) const;  // -1 when absent
  // Walks the member to its own place; on arrival it is marked as reached when it is first then.
  void MoveToOwnPlace(PlayerBase* member);
};
