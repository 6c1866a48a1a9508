// The desks, booths and halls that serve one soldier at a time: their service bars (an image whose fill shows the
// service done and whose parent object is shown while it runs) and the desks a room's space number opens.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"
#include "engine/values/Vector.h"

class RoomBase;

namespace RoomDesks {
using Bars = std::vector<engine::Handle<engine::Image>>;
using Objects = std::vector<engine::Handle<engine::GameObject>>;

// The bar at `index`; null with an error naming the room when there is none.
engine::Image* At(const Bars& bars, int index, const RoomBase& room);
// The object shown while the bar serves: the bar's parent, or the bar itself at the root.
engine::GameObject* Holder(engine::Image& bar);
bool IsShown(engine::Image& bar);
// Every bar empty and hidden.
void HideAll(const Bars& bars);
// Shows or hides bar `index`; false when there is no such bar or it already is so.
bool Change(const Bars& bars, int index, bool isShow, const RoomBase& room);
// fill = timer / timeMax; full when timeMax is not positive (a service of no length is done).
void SetFill(const Bars& bars, int index, float timer, float timeMax, const RoomBase& room);
float Fill(const Bars& bars, int index, const RoomBase& room);

// Opens the room's lines below its space number and shows exactly those desks; each desk that appears plays
// "ui_chest_open" and gets `newDesk` at its position.
void Refresh(RoomBase& room, const Objects& desks, const std::function<void(engine::Vec3)>& newDesk);

// The clerk, door or figure at `index`, null when there is none.
engine::Skeleton* SkeletonAt(const std::vector<engine::Handle<engine::Skeleton>>& list, int index);

// The quest go-to entry of most kinds is refused while any guide step runs or taps are filtered.
bool QuestEntryRefused();
}  // namespace RoomDesks
