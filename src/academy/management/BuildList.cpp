/*
 * Reads the classrooms from the building table, decides from the chapter record which one is next,
 * and carries out the purchase. BuildRoom keeps the list it was given as its chain and puts it
 * through ChainOpen in Validate, which Apply repeats before paying. GoToRoom stands apart from the
 * purchase: it works on the room objects of the scene and changes no gold or record here.
 */
#include "academy/management/BuildList.h"

#include <algorithm>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "bridge/OrvMgr.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"

namespace {
const DataBuilder& Buildings() { return *DatasManager::GetUserData<DataBuilder>(); }
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
// The camera size of a go-to, as the main quest's go-to frames a room.
constexpr float kGoToSize = 8;
}  // namespace

namespace BuildList {

// The table order is kept because ChainOpen reads the list as the order of construction; sorting
// it would change which room opens next.
std::vector<int> TrainingRooms() {
  std::vector<int> rooms;
  for (const auto& b : Buildings().GetAllBuilder())
    if (b.BuildType == int(BuildType::ClassRoom)) rooms.push_back(b.Group);
  return rooms;
}

int BuiltCount(const std::vector<int>& rooms) {
  auto& chapter = Chapter();
  return int(std::count_if(rooms.begin(), rooms.end(), [&](int g) { return chapter.GetBuilderHasBuilded(g); }));
}

// Walks the list until it meets the room or an unbuilt one before it. With rooms 11, 12, 13 and
// only 11 built, 12 is open, while 13 is refused at 12.
bool ChainOpen(int buildId, const std::vector<int>& rooms) {
  auto& chapter = Chapter();
  for (int g : rooms) {
    if (g == buildId) return true;
    if (!chapter.GetBuilderHasBuilded(g)) return false;
  }
  return true;
}

void GoToRoom(int buildId) {
  auto* room = BuildMgr::Instance ? BuildMgr::Instance->GetBuild(buildId) : nullptr;
  if (!room) return;
  // The camera move may finish after the room has gone, so the callback holds a handle and asks it
  // again instead of keeping the raw pointer.
  engine::Handle<RoomBase> h(room);
  room->SetCamLook(kGoToSize, [h] {
    if (auto* r = h.get()) r->OnClick();
  });
}

}  // namespace BuildList

Refusal BuildRoom::Validate() const {
  if (buildId_ == 0 || Chapter().GetBuilderHasBuilded(buildId_) || !BuildList::ChainOpen(buildId_, chain_))
    return Refusal::NotOffered;
  // Honor is tested before gold, so a player short of both is told about honor. Having exactly the
  // required amount is enough for either.
  if (Buildings().BuilderNeedHonor(buildId_) > DatasManager::PlayerHonor()) return Refusal::Honor;
  if (Buildings().BuilderBuildCost(buildId_) > DatasManager::PlayerGold()) return Refusal::Gold;
  return Refusal::None;
}

Refusal BuildRoom::Apply(ChangedGroups* changes) const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  const double price = Buildings().BuilderBuildCost(buildId_);
  // Only gold is taken; honor is a threshold and isn't deducted here.
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() - price);
  OrvMgr::Event_coin_use(ResType::room_build, price, buildId_);
  Chapter().SetBuilderHasBuilded(buildId_, true);
  if (changes) changes->Add(buildId_);
  return Refusal::None;
}
