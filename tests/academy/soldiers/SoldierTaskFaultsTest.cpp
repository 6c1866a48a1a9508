// Soldier tasks that find no room, line, seat or point report failure, so that a tree takes its other branch
// instead of walking on as if served.
#include <string>

#include "academy/rooms/QueueForDoPath.h"
#include "academy/soldiers/SoldierTasks.h"
#include "core/effects/GameSceneMgr.h"
#include "core/effects/OpeningAnimMgr.h"
#include "engine/kernel/Log.h"
#include "engine/nav/NavGeometry.h"
#include "tests/academy/SoldierFixture.h"

namespace soldiertaskfaults {

using soldiertests::SoldierFixture;

// One task under test in the S1Room1 tree: on success the soldier switches to Victory, on failure to Dead (both
// idle trees here), so the running tree tells the outcome. The tree's "room" variable is the fixture's room.
class SoldierTaskFaultsTest : public SoldierFixture {
 protected:
  SoldierTaskFaultsTest() {
    SoldierTasks::Register();
    OpeningAnimMgr::IsRunOpeningAnim = true;
    engine::Trees::setResolver([this](engine::Variable& v, const nlohmann::json&, engine::GameObject*) {
      if (v.type() != typeid(SharedRoomBase)) return false;
      static_cast<engine::TypedVariable<SharedRoomBase>&>(v).value = SharedRoomBase(room);
      return room != nullptr;
    });
  }
  ~SoldierTaskFaultsTest() override {
    engine::Trees::setResolver(nullptr);
    OpeningAnimMgr::IsRunOpeningAnim = false;
  }

  // The outcome of `task` (a JSON node that may use {"var": "room"}) for a fresh rank-0 soldier.
  SoldierTreeName Outcome(const std::string& task, double seconds = 0.5) {
    engine::Trees::loadText(R"({"name":"S1Room1","variables":{"room":{"type":"SharedRoomBase","ref":{"buildId":5}}},
        "root":{"task":"Selector","children":[
          {"task":"Sequence","children":[)" +
                                task + R"(,{"task":"SetSoldierTree","fields":{"treeName":"Victory"}}]},
          {"task":"SetSoldierTree","fields":{"treeName":"Dead"}}]}})",
                            "S1Room1.json");
    if (!mgr) {
      mgr = MakeManager();
      Step();
    }
    soldier = mgr->CreateSoldier(engine::Vec3{3, 3, 0}, SoldierRank::Rank0, false, false);
    StepSeconds(seconds);
    return soldier->CurrentTree;
  }

  SoldierManager* mgr = nullptr;
  RoomBase* room = nullptr;
  engine::Handle<SoldierControl> soldier;
};

TEST_F(SoldierTaskFaultsTest, AnAdvancementPlaceTaskThatFindsNoSeatFails) {
  room = MakeRoom(9, SoldierTreeName::S1Advanced);  // a room whose every seat is taken: GetRoom gives none
  engine::Log::Capture log;
  EXPECT_EQ(Outcome(R"({"task":"AllocAdvanced","fields":{"roomBase":{"var":"room"}}})"), SoldierTreeName::Dead);
  EXPECT_EQ(soldier->AppointFacility.get(), nullptr);
  EXPECT_TRUE(log.contains("found no free seat in building 9"));
}

TEST_F(SoldierTaskFaultsTest, AQueueTaskThatJoinsNoLineFails) {
  struct Case {
    const char* what;
    SoldierTreeName region;
    int lines;
  };
  for (const Case& c : {Case{"a classroom without lines", SoldierTreeName::S1Room1, 0},
                        Case{"a dining hall without lines", SoldierTreeName::DiningRoom, 0},
                        Case{"a region that has no line to join", SoldierTreeName::Leave, 1}}) {
    SCOPED_TRACE(c.what);
    room = MakeRoom(5, c.region, nullptr, c.lines);
    if (c.lines > 0)
      room->gameObject()->find("Queue_1")->getComponent<QueueForDoPath>()->SetPath(
          engine::WaypointPath({{0, 0}, {0, -3}}));
    engine::Log::Capture log;
    const std::string region(EnumName(c.region));
    EXPECT_EQ(
        Outcome(R"({"task":"AddSoldierToQueue","fields":{"Region":")" + region + R"(","roomManager":{"var":"room"}}})"),
        SoldierTreeName::Dead);
    EXPECT_TRUE(log.contains("joined no line of region " + region));
    engine::destroy(soldier->gameObject());
    engine::destroy(room->gameObject());
    Step();
  }
}

TEST_F(SoldierTaskFaultsTest, AQueueTaskWithALineStillWaitsThere) {
  auto* classroom = MakeRoom(5, SoldierTreeName::S1Room1);
  classroom->freePlace = false;
  classroom->gameObject()->find("Queue_1")->getComponent<QueueForDoPath>()->SetPath(
      engine::WaypointPath({{0, 0}, {0, -3}}));
  room = classroom;
  Outcome(R"({"task":"AddSoldierToQueue","fields":{"Region":"S1Room1","roomManager":{"var":"room"}}})");
  EXPECT_EQ(soldier->CurrentTree, SoldierTreeName::S1Room1) << "waiting, neither served nor refused";
  EXPECT_TRUE(soldier->IsInQueue());
}

TEST_F(SoldierTaskFaultsTest, APaymentWithoutARoomFailsAndPaysNothing) {
  room = nullptr;
  DatasManager::SetPlayerGold(100);
  const double paid0 = GameSceneMgr::TotalPayIncome;
  engine::Log::Capture log;
  EXPECT_EQ(Outcome(R"({"task":"Payment","fields":{"roomBase":{"var":"room"}}})"), SoldierTreeName::Dead);
  EXPECT_EQ(DatasManager::PlayerGold(), 100);
  EXPECT_EQ(GameSceneMgr::TotalPayIncome, paid0);
  EXPECT_TRUE(log.contains("has no room: nothing is paid"));
}

TEST_F(SoldierTaskFaultsTest, APaymentWithItsRoomPaysTheRoomsFeeOnceAndSucceeds) {
  room = MakeRoom(1, SoldierTreeName::CheckIn);
  const double fee = room->GetBuildInCome();
  ASSERT_GT(fee, 0);
  const double gold0 = DatasManager::PlayerGold();
  EXPECT_EQ(Outcome(R"({"task":"Payment","fields":{"roomBase":{"var":"room"}}})"), SoldierTreeName::Victory);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold0 + fee);
}

TEST_F(SoldierTaskFaultsTest, AWalkToARegionWithoutAPointFailsAtOnceInsteadOfWalkingToTheOrigin) {
  // No lobby, dressing room or exit in this scene, and the classroom regions have no walking target at all.
  for (const char* region : {"S1Room1", "GoDorm", "CheckIn"}) {
    SCOPED_TRACE(region);
    engine::Log::Capture log;
    EXPECT_EQ(Outcome(std::string(R"({"task":"SetSoldierDestination","fields":{"Region":")") + region + "\"}}", 0.1),
              SoldierTreeName::Dead);
    EXPECT_FALSE(soldier->NavAgent()->hasPath());
    EXPECT_EQ(soldier->transform().position().x, 3.f) << "it has not moved";
    EXPECT_TRUE(log.contains(std::string("no point to walk to for region ") + region));
    engine::destroy(soldier->gameObject());
    Step();
  }
}

}  // namespace soldiertaskfaults
