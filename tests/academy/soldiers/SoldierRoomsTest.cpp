// The rooms' side of the soldiers over the academy the game scene builds: the dressing-room count, the place a
// save names and the saved bed taken back after a restart.
#include "academy/soldiers/SoldierRooms.h"

#include "academy/build/BuildMgr.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/rooms/RoomManager.h"
#include "academy/soldiers/SoldierControl.h"
#include "engine/kernel/Log.h"
#include "tests/academy/WireFixture.h"

namespace soldierroomtests {

// Each test builds the academy itself, directly or through BuildWithDorm, because one of them has
// to look at the services before anything is built.
class SoldierRoomsTest : public wiretests::WireFixture {
 protected:
  // The academy built and started, with the first dormitory of the desk built.
  DormMgr* BuildWithDorm() {
    // The first step lets the built rooms start before the desk is asked for its dormitories. An
    // academy without desk 2, or a desk with an empty list, gives null, so callers must assert the
    // result before using it.
    BuildAcademy();
    Step(0.05);
    auto* desk = RoomOf<DormCheckControl>(2);
    if (!desk || desk->dormList.empty()) return nullptr;
    auto* dorm = desk->dormList[0].get();
    Chapter().SetBuilderHasBuilded(dorm->buildId, true);
    // The seat count is set to the full length of the item list so that no bed stays closed. Both
    // chapter values must be written before RefreshLvAdorn, which opens the beds from them.
    Chapter().SetHasSeatNumber(dorm->buildId, int(dorm->roomItemControls.size()));
    dorm->RefreshLvAdorn();
    Step(0.05);  // the beds it opened start
    return dorm;
  }

  // Gives a bare soldier with a nav agent and no trees. The agent is added first, so it is already
  // on the object when SoldierControl is added.
  SoldierControl* MakeSoldier() {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("tSoldier");
    obj->addComponent<engine::NavAgent2D>();
    return obj->addComponent<SoldierControl>();
  }

  ISoldierRooms& Rooms() { return *SoldierServices::Rooms(); }
  engine::Log::Capture log;  // soldiers without trees log that they carry none
};

TEST_F(SoldierRoomsTest, TheSceneInstallsItAndItCountsTheSoldiersChangingAgainstTheOpenBooths) {
  // Null before the build and the shared instance after it: this shows that building the scene is
  // what installs the service.
  EXPECT_EQ(SoldierServices::Rooms(), nullptr);
  BuildAcademy();
  ASSERT_EQ(SoldierServices::Rooms(), &SoldierRooms::Shared());
  Step(0.05);
  auto* dressing = RoomOf<DressingRoomManager>(3);
  ASSERT_NE(dressing, nullptr);
  // The count is static and would carry over from or into other tests, so it is zeroed here and
  // again at the end.
  DressingRoomManager::InDressingTreeCount = 0;
  int room = 0;
  // Soldiers are added until the booths are full. The cap of 100 ends the loop if HasEmptyPlace
  // ignores the count; the two checks below then tell a real limit from one that was there at once
  // or never came.
  while (dressing->HasEmptyPlace() && room < 100) {
    Rooms().AddInDressingTreeCount(1);
    ++room;
  }
  EXPECT_GT(room, 0);
  EXPECT_LT(room, 100);
  // One soldier fewer than the limit must open a place again, so the answer follows the count in
  // both directions.
  Rooms().AddInDressingTreeCount(-1);
  EXPECT_TRUE(dressing->HasEmptyPlace());
  DressingRoomManager::InDressingTreeCount = 0;
}

TEST_F(SoldierRoomsTest, APlaceIsNamedByItsIndexAndItsRoomAndAPlaceOutsideARoomByNothing) {
  auto* dorm = BuildWithDorm();
  ASSERT_NE(dorm, nullptr);
  ASSERT_GE(dorm->roomItemControls.size(), 2u);
  // The index is the position in the room's item list, starting from 0: item 1 of the dormitory
  // gives index 1 along with the dormitory's building number.
  auto ref = Rooms().FacilityRefOf(dorm->roomItemControls[1].get());
  ASSERT_TRUE(ref.has_value());
  EXPECT_EQ(ref->index, 1);
  EXPECT_EQ(ref->buildId, dorm->buildId);
  auto* classroom = RoomOf<RoomManager>(6);
  ASSERT_NE(classroom, nullptr);
  ref = Rooms().FacilityRefOf(classroom->roomItemControls[2].get());
  ASSERT_TRUE(ref.has_value());
  EXPECT_EQ(ref->index, 2);
  EXPECT_EQ(ref->buildId, 6);

  // This bed hangs under no room, so there is no building number to name it by. A null place is
  // accepted as well and gives the same empty result.
  auto* loose = engine::GameObject::create("loose")->addComponent<RoomBedControl>();
  EXPECT_FALSE(Rooms().FacilityRefOf(loose).has_value());
  EXPECT_FALSE(Rooms().FacilityRefOf(nullptr).has_value());
}

TEST_F(SoldierRoomsTest, ASavedBedIsTakenBackOnceAndUnknownOrHeldBedsAreRefused) {
  auto* dorm = BuildWithDorm();
  ASSERT_NE(dorm, nullptr);
  auto* bed = static_cast<RoomBedControl*>(dorm->roomItemControls[1].get());
  // The quilt is hidden while the bed is free, which makes its appearance after RestoreBed a real
  // change.
  ASSERT_TRUE(bed->objQuilt.alive());
  EXPECT_FALSE(bed->objQuilt->activeSelf());
  auto* a = MakeSoldier();
  // One successful call has to do all of it: link the soldier to the bed, mark the bed used, show
  // the quilt and raise the room's count of used places to 1.
  ASSERT_TRUE(Rooms().RestoreBed(*a, dorm->buildId, 1));
  EXPECT_EQ(a->GetBedFacility(), bed);
  EXPECT_TRUE(bed->IsUse());
  EXPECT_TRUE(bed->objQuilt->activeSelf());
  EXPECT_EQ(dorm->GetUsePlaceCount(), 1);

  auto* b = MakeSoldier();
  EXPECT_FALSE(Rooms().RestoreBed(*b, dorm->buildId, 1));  // held by a
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "already held"));
  EXPECT_FALSE(Rooms().RestoreBed(*b, 99, 0));                // no desk serves it
  EXPECT_FALSE(Rooms().RestoreBed(*b, dorm->buildId, 1000));  // no such bed
  // A refusal must leave no trace on either side: b still has no bed, and a keeps the one that b
  // asked for.
  EXPECT_EQ(b->GetBedFacility(), nullptr);
  EXPECT_EQ(a->GetBedFacility(), bed);
}

// A soldier asleep in its bed is saved with that bed and lies in it again after a restart.
TEST_F(SoldierRoomsTest, ASleepingSoldierSavedWithItsBedHoldsTheSameBedAfterARestart) {
  auto* dorm = BuildWithDorm();
  ASSERT_NE(dorm, nullptr);
  // Kept as a number because the dormitory is looked up anew by it after the restart.
  int dormId = dorm->buildId;
  auto* soldier = MakeSoldier();
  RoomItemBase* bed = dorm->roomItemControls[2].get();
  // The mark on the bed, the soldier's link to it and the useBed flag are three separate values,
  // and all are set by hand here because no tree runs to do it.
  bed->SetUse(true);
  soldier->SetBedFacility(bed);
  soldier->sBean.useBed = true;
  auto saved = soldier->GetSoldierSaveState();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->bedFacilityId, 2);
  EXPECT_EQ(saved->dormBuildId, dormId);
  EXPECT_EQ(saved->roomFacilityId, 2);  // no seat held: the bed
  EXPECT_EQ(saved->buildId, dormId);
  // The chapter data must reach the preferences before the restart; otherwise the dormitory would
  // not come back as built, which is asserted below.
  manager->SaveBeanEntity();
  prefs->save();

  Restart();
  AcademyKinds::Register();
  BuildAcademy();
  Step(0.05);
  auto* again = RoomOf<DormMgr>(dormId);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(again->IsBuild());
  // The rebuilt room starts with no bed in use, so occupancy comes back through the soldier's own
  // record and not through the room.
  EXPECT_EQ(again->GetUsePlaceCount(), 0);
  auto* back = MakeSoldier();
  back->LoadSoldierSave(*saved);
  ASSERT_NE(back->GetBedFacility(), nullptr);
  EXPECT_EQ(back->GetBedFacility(), again->roomItemControls[2].get());
  EXPECT_TRUE(back->GetBedFacility()->IsUse());
  EXPECT_FALSE(log.contains(engine::LogLevel::Error, "is not there"));
}

}  // namespace soldierroomtests
