/*
 * Runs the service bars and desks of a room through free functions that keep no state of their
 * own; the caller's lists and the scene objects hold it. The bar functions that take an index go
 * through At, so a bad index or an empty handle logs an error and has no further effect.
 * Visibility is switched on the Holder object while the fill is set on the image, so the two
 * change independently.
 */
#include "academy/rooms/RoomDesks.h"

#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyServices.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"

namespace RoomDesks {

engine::Image* At(const Bars& bars, int index, const RoomBase& room) {
  engine::Image* bar = index >= 0 && index < int(bars.size()) ? bars[index].get() : nullptr;
  if (!bar)
    engine::Log::error("the room of building " + std::to_string(room.buildId) + " has no service bar " +
                       std::to_string(index));
  return bar;
}

engine::GameObject* Holder(engine::Image& bar) {
  auto* obj = bar.gameObject();
  return obj->parent() ? obj->parent() : obj;
}

// Reads the holder's own flag, so a bar inside a hidden room can still count as shown.
bool IsShown(engine::Image& bar) { return Holder(bar)->activeSelf(); }

void HideAll(const Bars& bars) {
  for (auto& h : bars)
    if (auto* bar = h.get()) {
      bar->setFillAmount(0);
      Holder(*bar)->setActive(false);
    }
}

bool Change(const Bars& bars, int index, bool isShow, const RoomBase& room) {
  auto* bar = At(bars, index, room);
  if (!bar || IsShown(*bar) == isShow) return false;
  Holder(*bar)->setActive(isShow);
  return true;
}

void SetFill(const Bars& bars, int index, float timer, float timeMax, const RoomBase& room) {
  // A timer of 3 out of 12 gives 0.25; the test also keeps a zero length from dividing.
  if (auto* bar = At(bars, index, room)) bar->setFillAmount(timeMax > 0 ? timer / timeMax : 1);
}

float Fill(const Bars& bars, int index, const RoomBase& room) {
  auto* bar = At(bars, index, room);
  return bar ? bar->fillAmount() : 0;
}

void Refresh(RoomBase& room, const Objects& desks, const std::function<void(engine::Vec3)>& newDesk) {
  int n = room.Bean->GetHasSpaceNumber(room.buildId);
  room.QueueMgr->SetQueueUnlock(n);
  for (int i = 0; i < int(desks.size()); ++i) {
    auto* desk = desks[i].get();
    if (!desk) continue;
    // Must come before setActive below: the desk's flag still holds the old state, so only a desk
    // going from hidden to shown gets the effect. With n = 2 and three desks, 0 and 1 show and 2
    // hides.
    if (i < n && !desk->activeSelf()) {
      GameServices::PlayEffect("ui_chest_open");
      newDesk(desk->transform().position());
    }
    desk->setActive(i < n);
  }
}

engine::Skeleton* SkeletonAt(const std::vector<engine::Handle<engine::Skeleton>>& list, int index) {
  return index >= 0 && index < int(list.size()) ? list[index].get() : nullptr;
}

bool QuestEntryRefused() { return GuideServices::IsRunGuide() || BuildMgr::IsCantClick(); }

}  // namespace RoomDesks
