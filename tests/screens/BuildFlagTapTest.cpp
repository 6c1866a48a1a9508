// The build flags over unbuilt rooms are tapped on the map, through the input like every other tap of a player.
#include <gtest/gtest.h>

#include "academy/build/BuildLockCtr.h"
#include "academy/rooms/RoomBase.h"
#include "core/windows/WindowRegistry.h"
#include "engine/presentation/Camera.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

class BuildFlagTapTest : public GameWindowsFixture {
 protected:
  static RoomBase* Room(int id) { return BuildMgr::Instance->GetBuild(id); }
  // The first unbuilt room whose flag asks for honor, or null.
  static RoomBase* HonorGatedRoom() {
    for (auto& h : BuildMgr::Instance->buildList)
      if (auto* r = h.get(); r && !r->IsBuild() && r->buildLockCtr && r->buildLockCtr->NeedHonor() > 0) return r;
    return nullptr;
  }
  // The camera over the flag, then a tap on it.
  void TapFlag(RoomBase* room) {
    auto* flag = room->buildLockCtr->gameObject();
    auto& cam = engine::Camera::main()->gameObject()->transform();
    const auto at = flag->transform().position();
    cam.setPosition({at.x, at.y, cam.position().z});
    engine::Input::tap(flag);
    runtime->step(1.0 / 60);
  }
  // Gold and honor, and a frame so that the flags show their looks for them.
  void Hold(double gold, double honor) {
    DatasManager::SetPlayerGold(gold);
    DatasManager::SetPlayerHonor(honor);
    runtime->step(1.0 / 60);
  }
};

TEST_F(BuildFlagTapTest, ATapOnAnAffordableFlagBuildsTheRoomAndChargesItsCostOnce) {
  ASSERT_TRUE(started);
  RoomBase* room = Room(6);
  ASSERT_NE(room, nullptr);
  ASSERT_FALSE(room->IsBuild());
  const double cost = room->buildLockCtr->BuildCost();
  ASSERT_GT(cost, 0);
  Hold(cost + 5, room->buildLockCtr->NeedHonor());
  TapFlag(room);
  EXPECT_TRUE(room->IsBuild());
  EXPECT_EQ(DatasManager::PlayerGold(), 5);
  // The flag goes with the build look; a second tap at the same place builds nothing more.
  runtime->step(2);
  TapFlag(room);
  EXPECT_EQ(DatasManager::PlayerGold(), 5);
}

// Refusals change nothing and sound the error: one gold short, or one honor short.
TEST_F(BuildFlagTapTest, AFlagOneGoldOrOneHonorShortRefusesTheTapAndChangesNothing) {
  ASSERT_TRUE(started);
  RoomBase* room = HonorGatedRoom();
  ASSERT_NE(room, nullptr) << "the shipped chapter has an honor-gated room";
  const double cost = room->buildLockCtr->BuildCost(), honor = room->buildLockCtr->NeedHonor();
  struct Case {
    double gold, honor;
  };
  for (Case c : {Case{cost - 1, honor}, Case{cost, honor - 1}}) {
    runtime->step(5);  // the last refusal's tip has gone
    Hold(c.gold, c.honor);
    const int errors = sounds.count("clickError");
    TapFlag(room);
    EXPECT_FALSE(room->IsBuild()) << c.gold << " gold, " << c.honor << " honor";
    EXPECT_EQ(DatasManager::PlayerGold(), c.gold);
    EXPECT_EQ(sounds.count("clickError"), errors + 1);
  }
}

// A window open over the map takes the tap: the flag under it stays unbuilt.
TEST_F(BuildFlagTapTest, ATapOnAFlagCoveredByAnOpenWindowDoesNotBuild) {
  ASSERT_TRUE(started);
  RoomBase* room = Room(6);
  ASSERT_NE(room, nullptr);
  Hold(room->buildLockCtr->BuildCost(), room->buildLockCtr->NeedHonor());
  Open({5});
  ASSERT_FALSE(WindowRegistry::ShownWindows().empty());
  TapFlag(room);
  EXPECT_FALSE(room->IsBuild());
}

}  // namespace
