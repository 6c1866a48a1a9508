// Dormitories, check-in desks and their registry: beds opened by the seat number, which beds count, the order in
// which a desk fills its dormitories, the desk's bar and clerk, the registry's draws and figures, taps, and beds
// after a save and reload.
#include <set>

#include "academy/rooms/DormMgr.h"
#include "academy/rooms/RoomDesks.h"
#include "data/buildings/DataStaff.h"
#include "engine/kernel/Log.h"
#include "engine/values/Random.h"
#include "tests/academy/KindsFixture.h"

namespace kindtests {
namespace {

// Fixture for three layers: dormitories hold beds, a desk holds a list of dormitories, and the
// registry holds the desks. They are made in that order, because each layer is handed pointers to
// the one below.
class DormMgrTest : public KindsFixture {
 protected:
  // Beds stand at x = index but are numbered from 1. The number follows the building id in two
  // digits, so index 2 in building 11 has group id "1103".
  DormMgr* MakeDorm(int buildId, int beds = 4) {
    return MakeKind<DormMgr>(buildId, SoldierTreeName::GoDorm, 1, [&](DormMgr& dorm, engine::GameObject* obj) {
      dorm.groupIdHead = std::to_string(buildId);
      for (int i = 0; i < beds; ++i) dorm.roomItemControls.push_back(MakePlace<RoomBedControl>(obj, float(i), i + 1));
      dorm.viewLock = engine::GameObject::create("lock", obj);
      dorm.viewUnlock = engine::GameObject::create("unlock", obj);
    });
  }
  // The desk has one bar and one clerk however many lines it has. The order of dorms matters, as
  // it is the order in which beds are given out.
  DormCheckControl* MakeDesk(int buildId, std::vector<DormMgr*> dorms, int lines = 2) {
    return MakeKind<DormCheckControl>(buildId, SoldierTreeName::GoDorm, lines,
                                      [&](DormCheckControl& desk, engine::GameObject* obj) {
                                        for (auto* d : dorms) desk.dormList.emplace_back(d);
                                        desk.iProgress = MakeBar(obj);
                                        desk.skeletonAnim = MakeSkeleton(obj);
                                      });
  }
  DormCheckMgr* MakeRegistry(std::vector<DormCheckControl*> desks) {
    // The scope lasts until the function returns, so the list of desks is filled while it is still
    // open.
    engine::BuildScope scope;
    auto* reg = engine::GameObject::create("DormCheckMgr")->addComponent<DormCheckMgr>();
    for (auto* d : desks) reg->controls.emplace_back(d);
    return reg;
  }
  // Sets both halves of what makes beds count: the building stands and has seats. Tests that need
  // an unbuilt dormitory with seats set the seat number alone.
  static void Build(int buildId, int seats) {
    Chapter().SetBuilderHasBuilded(buildId, true);
    Chapter().SetHasSeatNumber(buildId, seats);
  }
};

TEST_F(DormMgrTest, TheSeatNumberOpensBedsAndZeroHidesThemAll) {
  Build(11, 2);
  auto* dorm = MakeDorm(11);
  Step(0.02);
  EXPECT_EQ(Open(dorm->roomItemControls), (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(dorm->viewUnlock->activeSelf());
  EXPECT_FALSE(dorm->viewLock->activeSelf());
  EXPECT_EQ(dorm->roomItemControls[2]->GroupId(), "1103");
  // Beds already owned when the scene starts are not presented as new; only the refresh after a
  // purchase shows the effect.
  EXPECT_TRUE(Effects("effNewAdorn").empty());
  Chapter().SetHasSeatNumber(11, 3);
  dorm->RefreshLvAdorn();
  ASSERT_EQ(Effects("effNewAdorn").size(), 1u);
  // The seat number went from 2 to 3, so the new bed is index 2 at x = 2.
  EXPECT_FLOAT_EQ(Effects("effNewAdorn")[0].x, 2);
  // Zero has to close beds that are already open, not just leave the rest shut.
  Chapter().SetHasSeatNumber(11, 0);
  dorm->RefreshLvAdorn();
  EXPECT_EQ(Open(dorm->roomItemControls), (std::vector<bool>(4, false)));
  EXPECT_FALSE(dorm->HasEmptyPlace());
}

TEST_F(DormMgrTest, BedsOfAnUnbuiltDormitoryCountAsNeitherFreeNorUsed) {
  // The seat number is set without building, so three beds are open by number and still must not
  // be counted.
  Chapter().SetHasSeatNumber(11, 3);
  auto* dorm = MakeDorm(11);
  Step(0.02);
  ASSERT_FALSE(dorm->IsBuild());
  EXPECT_EQ(dorm->GetAllPlaceCount(), 0);
  EXPECT_EQ(dorm->GetEmptyPlaceCount(), 0);
  EXPECT_EQ(dorm->GetUsePlaceCount(), 0);
  Chapter().SetBuilderHasBuilded(11, true);
  dorm->roomItemControls[1]->SetUse(true);
  dorm->roomItemControls[3]->SetUse(true);  // not open: never counted
  // Three beds are open and bed 1 is used, which gives 3 = 2 free + 1 used. Bed 3 is marked used
  // but lies beyond the seat number, so it changes neither figure.
  EXPECT_EQ(dorm->GetAllPlaceCount(), 3);
  EXPECT_EQ(dorm->GetEmptyPlaceCount(), 2);
  EXPECT_EQ(dorm->GetUsePlaceCount(), 1);
  EXPECT_EQ(dorm->GetRoom(), dorm->roomItemControls[0].get());
  // A lookup by index also returns a bed that is not open; only an index past the last bed gives
  // null.
  EXPECT_EQ(dorm->GetRoom(3, 11), dorm->roomItemControls[3].get());
  EXPECT_EQ(dorm->GetRoom(4, 11), nullptr);
}

TEST_F(DormMgrTest, ADeskFillsItsBuiltDormitoriesInListOrder) {
  Chapter().SetHasSeatNumber(11, 2);  // unbuilt
  Build(14, 2);
  Build(24, 1);
  auto* a = MakeDorm(11);
  auto* b = MakeDorm(14);
  auto* c = MakeDorm(24);
  auto* desk = MakeDesk(2, {a, b, c});
  Step(0.02);
  std::vector<RoomItemBase*> given;
  // Marking the bed used is what moves the loop on; without it GetRoom would keep giving the same
  // bed and the loop would not end. The assertion stops the test if HasEmptyPlace promises a bed
  // that GetRoom cannot find.
  while (desk->HasEmptyPlace()) {
    auto* bed = desk->GetRoom();
    ASSERT_NE(bed, nullptr);
    bed->SetUse(true);
    given.push_back(bed);
  }
  // Dormitory 11 comes first in the list but is not built, so filling starts with both beds of 14
  // and goes on to the single bed of 24.
  EXPECT_EQ(given, (std::vector<RoomItemBase*>{b->roomItemControls[0].get(), b->roomItemControls[1].get(),
                                               c->roomItemControls[0].get()}));
  EXPECT_EQ(desk->GetRoom(), nullptr);
  EXPECT_EQ(desk->GetRoom(1, 14), b->roomItemControls[1].get());  // a saved bed by its dormitory
  // No dormitory of this desk has id 99, so the lookup ends in null.
  EXPECT_EQ(desk->GetRoom(1, 99), nullptr);
  EXPECT_THROW(desk->GetPoint(), NotImplementedError);
  EXPECT_THROW(desk->GetPlayerIndex(nullptr), NotImplementedError);
}

TEST_F(DormMgrTest, TheDeskOpensLinesBySpaceNumberAndItsClerkLooksUpWhileServing) {
  Build(11, 1);
  auto* desk = MakeDesk(2, {MakeDorm(11)});
  Step(0.02);
  EXPECT_FALSE(RoomDesks::IsShown(*desk->iProgress));
  EXPECT_TRUE(desk->QueueMgr->IsUnlock(0));
  EXPECT_FALSE(desk->QueueMgr->IsUnlock(1));
  Chapter().SetHasSpaceNumber(2, 2);
  desk->RefreshLvAdorn();
  EXPECT_TRUE(desk->QueueMgr->IsUnlock(1));

  desk->SetActivityProgress(1, true);  // one bar whatever the line
  EXPECT_TRUE(RoomDesks::IsShown(*desk->iProgress));
  EXPECT_EQ(desk->skeletonAnim->currentName(0), "look");
  // A marker: if the second call started the clerk's animation again, the name would return to
  // "look".
  desk->skeletonAnim->setAnimation(0, "other", true);
  desk->SetActivityProgress(0, true);
  EXPECT_EQ(desk->skeletonAnim->currentName(0), "other");
  desk->SetProgress(0, 2, 8);
  EXPECT_FLOAT_EQ(desk->GetProgressFillAmount(1), 0.25f);
  desk->SetActivityProgress(0, false);
  EXPECT_EQ(desk->skeletonAnim->currentName(0), "read");
  // The time depends on the staff member's level, which is stored under the desk's own building
  // id, here 2.
  EXPECT_EQ(desk->GetCheckInTime(3), float(desk->StaffData->StaffServerTime(3, Chapter().GetStaffLv(2, 3))));
  EXPECT_GT(desk->GetCheckInTime(3), 0);
}

TEST_F(DormMgrTest, TheRegistryDrawsOnlyDesksWithABuiltDormitory) {
  auto* d11 = MakeDorm(11);
  auto* d14 = MakeDorm(14);
  auto* d24 = MakeDorm(24);
  auto* first = MakeDesk(2, {d11});
  auto* second = MakeDesk(1, {d14, d24});  // a second desk on another record
  auto* reg = MakeRegistry({first, second});
  Step(0.02);
  EXPECT_EQ(DormCheckMgr::Instance, reg);
  // Both desks exist, but none of their dormitories is built, so there is nothing to draw and the
  // result is null.
  EXPECT_EQ(reg->GetDormCheckControl(), nullptr);
  EXPECT_EQ(reg->GetUnlockDormCount(), 0);
  Build(24, 2);
  // A fixed seed makes the draws the same on each run, so the set collected from 50 draws below
  // cannot differ by chance.
  engine::Random::shared().setSeed(7);
  // Only dormitory 24 stands, and it belongs to the second desk. One built dormitory is enough for
  // a desk to be drawn, even with 14 still missing.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(reg->GetDormCheckControl(), second);
  Build(11, 1);
  std::set<DormCheckControl*> drawn;
  for (int i = 0; i < 50; ++i) drawn.insert(reg->GetDormCheckControl());
  EXPECT_EQ(drawn, (std::set<DormCheckControl*>{first, second}));
  EXPECT_EQ(reg->GetDormCheckControl(24), second);
  EXPECT_EQ(reg->GetDormCheckControl(14), second);  // by its dormitories, built or not
  // The argument is a dormitory id. 2 is the id of a desk, so nothing matches.
  EXPECT_EQ(reg->GetDormCheckControl(2), nullptr);
}

TEST_F(DormMgrTest, TheRegistryCountsBuiltDormitoriesAndTheirBedsPerDesk) {
  Build(11, 2);
  Build(14, 3);
  Chapter().SetHasSeatNumber(24, 4);  // unbuilt
  auto* d11 = MakeDorm(11);
  auto* d14 = MakeDorm(14);
  auto* d24 = MakeDorm(24);
  auto* desk = MakeDesk(2, {d11, d14, d24});
  auto* reg = MakeRegistry({desk});
  Step(0.02);
  d14->roomItemControls[0]->SetUse(true);
  // A used bed in the unbuilt dormitory, there to show that the use count leaves it out.
  d24->roomItemControls[0]->SetUse(true);
  EXPECT_EQ(reg->GetUnlockDormCount(), 2);
  EXPECT_EQ(reg->GetUnlockDormCount(2), 2);
  // 2 beds in 11 and 3 in 14 make 5; the 4 of dormitory 24 wait until it is built.
  EXPECT_EQ(reg->GetDormAllSpaceCount(2), 5);
  EXPECT_EQ(reg->GetDormUseCount(2), 1);
  EXPECT_EQ(reg->GetDormCheckQueueCount(2), 0);

  engine::Log::Capture log;  // a desk nobody has: logged, nothing counted
  EXPECT_EQ(reg->GetDormAllSpaceCount(77), 0);
  EXPECT_EQ(reg->GetDormCheckQueueCount(77), 0);
  // Both figures log an error for the unknown desk and return 0, so a caller gets a usable number.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
}

TEST_F(DormMgrTest, TapsAndQuestEntries) {
  auto* dorm = MakeDorm(11);
  auto* desk = MakeDesk(2, {dorm});
  Step(0.02);
  dorm->onTap();  // unbuilt: only the sound
  desk->onTap();
  // The desk opens its window without any building set as built, while the dormitory's tap gave
  // only its sound.
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"RegistrationWindow", {2}}}));
  EXPECT_EQ(sounds.count("clickbtn"), 2);
  Chapter().SetBuilderHasBuilded(11, true);
  dorm->onTap();
  guide.running = true;
  dorm->TaskOpen(3, 1, "");
  // The third sound is from the tap on the built dormitory. The entry refused during the guide
  // adds none.
  EXPECT_EQ(sounds.count("clickbtn"), 3);
  guide.running = false;
  dorm->TaskOpen(3, 1, "");
  EXPECT_EQ(windows.opened,
            (std::vector<OpenedWindow>{
                {"RegistrationWindow", {2}}, {"DormitoryWindow", {11}}, {"DormitoryWindow", {11, 3, 1}}}));
}

TEST_F(DormMgrTest, BedsAndTheirBoughtLevelsComeBackAfterASaveAndReload) {
  Build(11, 3);
  Chapter().SetFacilityLevel("1102", 1);
  manager->SaveBeanEntity();
  Restart();
  MakeEffects();
  auto* dorm = MakeDorm(11);
  auto* desk = MakeDesk(2, {dorm});
  Step(0.02);
  EXPECT_EQ(Open(dorm->roomItemControls), (std::vector<bool>{true, true, true, false}));
  // Index 1 is bed number 2, so its group id is "1102", the key whose level was saved.
  EXPECT_EQ(dorm->GetRoomItemLv(dorm->roomItemControls[1]->GroupId()), 1);
  EXPECT_EQ(desk->GetRoom(), dorm->roomItemControls[0].get());
  // The reloaded beds open in the first refresh and must not sparkle as if just bought.
  EXPECT_TRUE(Effects("effNewAdorn").empty());
}

}  // namespace
}  // namespace kindtests
