// A character's links to the seat and the bed it holds: taking, freeing, what the save names, and the facing a
// place asks for.
#include "academy/rooms/RoomItemBase.h"
#include "academy/soldiers/PlayerBase.h"

namespace {
// The place's facing; an X of 0 (a place authored without one) keeps the body's current side instead of
// flattening it to scale 0.
engine::Vec2 FacingOf(const PlayerBase& p, const RoomItemBase& place) {
  int x = place.trainingData.flipX;
  return {float(x == 0 ? p.GetBodyScaleX() : x), float(place.trainingData.flipY)};
}
}  // namespace

void PlayerBase::SetFacility(RoomItemBase* facility) { AppointFacility = facility; }

void PlayerBase::ClearFacility() {
  if (auto* f = AppointFacility.get()) f->SetUse(false);
  AppointFacility.reset();
}

void PlayerBase::SetBedFacility(RoomItemBase* facility) { AppointBedFacility = facility; }

void PlayerBase::ClearBedFacility() {
  if (auto* f = AppointBedFacility.get()) f->SetUse(false);
  AppointBedFacility.reset();
}

RoomItemBase* PlayerBase::GetSaveFacility() const {
  if (auto* seat = AppointFacility.get()) return seat;
  return AppointBedFacility.get();
}

void PlayerBase::SetToFacilityDir() {
  if (auto* seat = AppointFacility.get()) SetPlayerDir2(FacingOf(*this, *seat));
}

void PlayerBase::SetToBedFacilityDir() {
  auto* bed = AppointBedFacility.get();
  if (!bed) return;
  SetPlayerDir2(FacingOf(*this, *bed));
  SetSkeletonAnimation(PlayerAnimEnum::Sleep, true);
}
