#include "academy/rooms/QueueForDoPath.h"

#include <algorithm>
#include <charconv>

#include "academy/soldiers/PlayerBase.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"

using engine::Handle;
using engine::Vec2;

QueueForDoPath::QueueForDoPath(const QueueForDoPath& o)
    : WaitingLine(o),
      _index(o._index),
      queueLimit(o.queueLimit),
      queueSpaceFirst(o.queueSpaceFirst),
      queueSpace(o.queueSpace),
      transBackPoint(o.transBackPoint),
      _pathTweenPath(o._pathTweenPath),
      queueGroup(o.queueGroup),
      fullIcon(o.fullIcon) {}  // a copied line starts empty

const engine::MethodTable* QueueForDoPath::methodTable() const {
  static const auto table =
      engine::MethodTable::of<QueueForDoPath>({{"RefreshQueuePositions", &QueueForDoPath::RefreshQueuePositions}});
  return &table;
}

void QueueForDoPath::onCreated() {
  // The line's number follows the first "_" of its object's name ("Queue_2" is line 1).
  const std::string& name = gameObject()->name();
  auto cut = name.find('_');
  int number = 0;
  bool ok = false;
  if (cut != std::string::npos) {
    auto rest = std::string_view(name).substr(cut + 1);
    rest = rest.substr(0, rest.find('_'));
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    ok = ec == std::errc() && end == rest.data() + rest.size() && !rest.empty();
  }
  if (ok)
    _index = number - 1;
  else
    engine::Log::error("QueueForDoPath: the line \"" + name + "\" carries no number after \"_\"; it is line 0");
  SetRoomFullMeme(false);
}

Vec2 QueueForDoPath::GetPathPos(int index) const {
  double length = _pathTweenPath.length();
  if (length <= 0) return _pathTweenPath.pointAt(0);
  double along = index <= 0 ? 0.0 : double(queueSpaceFirst) + double(queueSpace) * index;
  return _pathTweenPath.pointAt(along / length);
}

Vec2 QueueForDoPath::GetBackPoint() const {
  auto* p = transBackPoint.get();
  return p ? p->transform().position().xy() : Vec2{};
}

int QueueForDoPath::IndexOf(const PlayerBase* member) const {
  for (std::size_t i = 0; i < _queue.size(); ++i)
    if (_queue[i] == member && member) return int(i);
  return -1;
}

int QueueForDoPath::GetItemIndex(const PlayerBase* member) const { return std::max(0, IndexOf(member)); }

bool QueueForDoPath::IsFirst(const PlayerBase* member) const {
  return !_queue.empty() && member && _queue.front() == member;
}

void QueueForDoPath::MoveToOwnPlace(PlayerBase* member) {
  Handle<QueueForDoPath> line(this);
  Handle<PlayerBase> who(member);
  member->SetQueuePosition(GetPathPos(GetItemIndex(member)), [line, who](bool) {
    auto* q = line.get();
    auto* p = who.get();
    if (q && p && q->IsFirst(p)) {
      p->isQueueReached = true;
      p->QueueChanged();
    }
  });
}

void QueueForDoPath::Enqueue(PlayerBase* playerBase, bool isToQueueLast, bool isLoad) {
  if (!playerBase) return;
  playerBase->OnEnqueue(this);
  playerBase->isAngerCuntDown = false;
  playerBase->isQueueFull = false;  // a refusal by another line says nothing about this one
  playerBase->QueueChanged();
  _queue.emplace_back(playerBase);

  if (isLoad) {
    // A reloaded member goes straight back to its place: no limit, no patience countdown.
    playerBase->isTailReached = true;
    Vec2 place = GetPathPos(GetItemIndex(playerBase));
    Vec2 at = playerBase->transform().position().xy();
    if (Vec2::distance(at, place) <= PlaceTolerance) {
      if (IsFirst(playerBase)) {
        playerBase->isQueueReached = true;
        playerBase->QueueChanged();
      }
    } else {
      MoveToOwnPlace(playerBase);
    }
    return;
  }

  Vec2 approach = isToQueueLast ? GetPathLastPos() : GetPathPos(GetItemIndex(playerBase) + 1);
  Handle<QueueForDoPath> line(this);
  Handle<PlayerBase> who(playerBase);
  playerBase->SetQueuePosition(approach, [line, who](bool) {
    auto* q = line.get();
    auto* p = who.get();
    // A member that left the line meanwhile is no longer the line's to move.
    if (!q || !p || p->GetQueue() != q) return;
    p->isTailReached = true;
    if (q->GetItemIndex(p) >= q->queueLimit) {
      q->RemoveItem(p);
      p->isQueueFull = true;  // after leaving, which clears it: the waiting task reads the refusal next
      p->QueueChanged();
      return;
    }
    p->isAngerCuntDown = true;
    p->QueueChanged();
    q->MoveToOwnPlace(p);
  });
}

// Members may sleep on this line: what they hold is gone.
void QueueForDoPath::onDestroyed() { PlayerBase::WakeQueueWatches(); }

void QueueForDoPath::RemoveItem(PlayerBase* item) {
  if (!item) return;
  item->OnDequeue();
  std::erase_if(_queue, [item](const Handle<PlayerBase>& h) { return h == item; });
  invoke("RefreshQueuePositions", CloseUpDelay);
}

PlayerBase* QueueForDoPath::Dequeue() {
  // Members destroyed while in line are dropped from the head without being returned.
  while (!_queue.empty() && !_queue.front().alive()) _queue.erase(_queue.begin());
  if (_queue.empty()) return nullptr;
  PlayerBase* head = _queue.front().get();
  _queue.erase(_queue.begin());
  RefreshQueuePositions();
  head->OnDequeue();
  return head;
}

void QueueForDoPath::RefreshQueuePositions() {
  auto members = _queue;  // a move's false completion must not disturb the walk over the list
  for (auto& h : members) {
    auto* p = h.get();
    if (!p || !p->isTailReached || p->GetQueue() != this) continue;
    MoveToOwnPlace(p);
  }
}

void QueueForDoPath::SetRoomFullMeme(bool isFull) {
  auto* icon = fullIcon.get();
  if (!icon || icon->activeSelf() == isFull) return;
  icon->setActive(isFull);
}
