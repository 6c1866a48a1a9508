// The academy in the game scene: the layout loader's checks, the shipped layout against the building table, and
// the whole start-up reaching a game scene with the build manager and its rooms.
#include <set>

#include "AcademyFixture.h"
#include "AcademyLayout.h"
#include "AcademyScene.h"
#include "BuildLockCtr.h"
#include "DataBuilder.h"
#include "GameScenes.h"
#include "Log.h"
#include "QueueForDoPath.h"
#include "RoomItemBase.h"
#include "Scenes.h"

namespace {

// Reading a node is what marks it as used. Asking for Room_1 also covers its parents, as the
// report names neither Academy nor Rooms, just the node no one asked for.
TEST(AcademyLayout, MissingNamesAreErrorsAndUnreadNodesWarnings) {
  auto layout = AcademyLayout::Parse(R"({"nodes": [{"name": "Academy", "children": [
      {"name": "Rooms", "pos": [1, 2], "children": [{"name": "Room_1", "size": [6, 5], "id": 3,
        "points": [[0, 0], [0, -3]]}]},
      {"name": "Typo"}]}]})",
                                     "layout/Test.json");
  const LayoutNode* room = layout.Require("Academy/Rooms/Room_1");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->path, "Academy/Rooms/Room_1");
  EXPECT_EQ(room->id, 3);
  ASSERT_TRUE(room->size.has_value());
  EXPECT_EQ(room->size->x, 6);
  EXPECT_EQ(room->points.size(), 2u);
  EXPECT_EQ(layout.Optional("Academy/Rooms/Room_2"), nullptr);  // not a fault
  // Looks below a given node, yet the report further down expects the full path from the top.
  EXPECT_EQ(layout.Require(*room, "camLookPos"), nullptr);
  // The capture starts after the failed lookups, so both log lines it must hold are written by
  // Finish, not at the time of the lookup.
  engine::Log::Capture log;
  auto report = layout.Finish();
  EXPECT_EQ(report.missing, std::vector<std::string>{"Academy/Rooms/Room_1/camLookPos"});
  EXPECT_EQ(report.unread, std::vector<std::string>{"Academy/Typo"});
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "layout/Test.json: no node Academy/Rooms/Room_1/camLookPos"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "layout/Test.json: nobody reads Academy/Typo"));
}

// Each case pairs a text with a piece the error message must contain. Positions count from 0, so
// children[1] is the second node named B.
TEST(AcademyLayout, AMalformedFileIsAnErrorNamingTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* where;
  };
  // In order: a position with one number, a child without a name, an unknown field, two siblings
  // of the same name, a slash inside a name, which would clash with the path separator, and text
  // that is not complete JSON.
  for (const Case& c : {Case{R"({"nodes": [{"name": "A", "pos": [1]}]})", "layout/Bad.json: $.nodes[0].pos"},
                        Case{R"({"nodes": [{"name": "A", "children": [{"pos": [1, 2]}]}]})",
                             "$.nodes[0].children[0].name"},
                        Case{R"({"nodes": [{"name": "A", "colour": 1}]})", "$.nodes[0].colour: unknown field"},
                        Case{R"({"nodes": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
                             "$.nodes[0].children[1]: a second node named \"B\""},
                        Case{R"({"nodes": [{"name": "a/b"}]})", "$.nodes[0].name"}, Case{R"([1, 2)", "$"}}) {
    SCOPED_TRACE(c.text);
    try {
      AcademyLayout::Parse(c.text, "layout/Bad.json");
      // Reached only if Parse accepts the text; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const LayoutError& e) {
      // A substring match, so the wording around the place may change. The first case is the one
      // that also checks the file name.
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
  // This test has no fixture to set the asset root, and the lookup below should fail for the
  // missing file and not for a missing root.
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  EXPECT_THROW(AcademyLayout::Load("layout/NoSuchLayout"), LayoutError);
}

class AcademySceneTest : public AcademyFixture {
 protected:
  engine::GameObject* BuildAcademy() {
    auto* ui = engine::GameObject::create("UIManager");
    engine::RectTransform::create("Canvas", ui);
    {
      // The whole academy is created as one batch, and the inner braces close that batch before
      // the lookup below.
      engine::BuildScope scope;
      AcademyScene::Build(*ui);
    }
    return engine::GameObject::findGlobal("Academy");
  }
};

TEST_F(AcademySceneTest, TheShippedLayoutHoldsEveryRoomOfTheBuildingTableAndNothingElse) {
  engine::Log::Capture log;
  ASSERT_NE(BuildAcademy(), nullptr);
  const auto& report = AcademyScene::LastReport();
  // The message part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(report.missing.empty()) << report.missing.front();
  EXPECT_TRUE(report.unread.empty()) << report.unread.front();
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);

  ASSERT_NE(BuildMgr::Instance, nullptr);
  const auto& data = *DatasManager::GetUserData<DataBuilder>();
  std::set<SoldierTreeName> classroomTrees;
  int rooms = 0;
  for (const ::Builder& row : data.GetAllBuilder()) {
    auto role = AcademyScene::RoleOf(row.Group);
    // Rows without a role stand for no room in the scene and are left out of the count compared at
    // the end.
    if (!role) continue;
    ++rooms;
    SCOPED_TRACE(row.Group);
    RoomBase* room = BuildMgr::Instance->GetBuild(row.Group);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->roomRegion, role->region);
    EXPECT_NE(room->CamLookPos(), nullptr);
    // Offices and battlefields may have no queue at all; other kinds need at least one.
    bool lineless = role->kind == RoomKind::Office || role->kind == RoomKind::Battlefield;
    EXPECT_GE(room->QueueMgr->GetQueueLength(), lineless ? 0 : 1);
    for (int i = 0; i < room->QueueMgr->GetQueueLength(); ++i) {
      // A queue's own index must equal its position in the manager, and its path must have some
      // length.
      EXPECT_EQ(room->QueueMgr->GetQueue(i)->GetQueueIndex(), i);
      EXPECT_GT(room->QueueMgr->GetQueue(i)->GetPathLength(), 0);
    }
    if (role->kind == RoomKind::Classroom) {
      // A set keeps distinct regions, so classrooms sharing one count once; the check after the
      // loop expects eight different ones.
      classroomTrees.insert(room->roomRegion);
      // The scene may hold more seats than the table asks for, but not fewer.
      EXPECT_GE(int(room->gameObject()->getComponentsInChildren<RoomItemControl>(true).size()),
                data.FuncBuilderSeatNumber(row.Group));
    }
    if (role->kind == RoomKind::Lobby || role->kind == RoomKind::DressingRoom || role->kind == RoomKind::DormCheck) {
      // For these kinds the number of lines is exact: a table value of 3 needs three queues,
      // neither two nor four.
      EXPECT_EQ(room->QueueMgr->GetQueueLength(), data.BaseBuilderHasSpace(row.Group));
    }
    // The lock control exists just for rooms that the table does not mark as built from the start.
    EXPECT_EQ(room->buildLockCtr.alive(), !data.BuilderInitBuilded(row.Group));
  }
  // The loop has shown that each expected room is there; equal counts then rule out extra ones.
  EXPECT_EQ(int(BuildMgr::Instance->buildList.size()), rooms);
  EXPECT_EQ(classroomTrees.size(), 8u);
  EXPECT_NE(engine::GameObject::findGlobal("Academy/Points/transSpawnP"), nullptr);
  EXPECT_NE(BuildMgr::Instance->GameCamera(), nullptr);
}

TEST_F(AcademySceneTest, ARoomBuiltFromItsFlagInTheSceneIsPresentedAndShowsItsBuiltLook) {
  BuildAcademy();
  // A short run before the first look at the room, so that it has had time to set up its locked
  // view.
  Step(0.05);
  RoomBase* room = BuildMgr::Instance->GetBuild(6);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->viewLock->activeSelf());
  EXPECT_FALSE(room->viewUnlock->activeSelf());
  // Exactly the price, which shows that an equal amount is enough and makes the expected rest 0.
  DatasManager::SetPlayerGold(DatasManager::GetUserData<DataBuilder>()->BuilderBuildCost(6));
  room->buildLockCtr->btBuildClick->onClick.invoke();
  // The room counts as built right after the click, whereas its look is checked only after the 1.2
  // seconds that follow.
  EXPECT_TRUE(room->IsBuild());
  Step(1.2);
  EXPECT_FALSE(room->viewLock->activeSelf());
  EXPECT_TRUE(room->viewUnlock->activeSelf());
  EXPECT_TRUE(room->effBuild->activeSelf());
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
}

TEST(AcademySceneStart, TheStartUpReachesAGameSceneWithTheBuildManagerAndItsRoomsTwice) {
  auto& prefs = engine::Prefs::useMemory();
  (void)prefs;
  std::optional<engine::Runtime> runtime;
  runtime.emplace();
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  ChangeNotify::Reset();
  RecordingHost host;
  // Registrations outlive a single test, so they are cleared before the scene adds its own, and
  // again at the end.
  GameScenes::ClearExtensions();
  AcademyScene::Register();
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  // Waits for both the scene name and the build manager, with a limit of 20 seconds so that a
  // stuck start fails instead of hanging.
  ASSERT_TRUE(runtime->runUntil(20, [] { return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance; }));
  std::size_t rooms = BuildMgr::Instance->buildList.size();
  EXPECT_GT(rooms, 4u);
  EXPECT_NE(BuildMgr::Instance->GetBuild(1), nullptr);
  int beats = 0;
  BuildMgr::ActionTimerRefreshForSecond().connect([&] { ++beats; });
  // The condition is never true, so this just lets 2.5 seconds pass: long enough for two beats of
  // the one-second timer, too short for a third.
  runtime->runUntil(2.5, [] { return false; });
  EXPECT_EQ(beats, 2);

  // A second load of the game scene refills the registry instead of adding to it.
  engine::Scenes::load("Game_0");
  runtime->runUntil(1, [] { return false; });
  ASSERT_NE(BuildMgr::Instance, nullptr);
  // The same number as after the first load; a registry that kept the old rooms would hold twice
  // as many.
  EXPECT_EQ(BuildMgr::Instance->buildList.size(), rooms);
  EXPECT_EQ(int(engine::GameObject::findAllWithTag("MainCamera").size()), 1);
  // Ends the runtime while the host is still alive. Left to scope exit, the host would go first,
  // because it is declared later.
  runtime.reset();
  GameScenes::ClearExtensions();
  ChangeNotify::Reset();
}

}  // namespace

namespace {

// One run of the game up to its running game scene, on the store installed by the caller.
struct GameRun {
  GameRun() {
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    ChangeNotify::Reset();
    GameScenes::ClearExtensions();
    AcademyScene::Register();
    GameScenes::Register({.isSkipGuide = true});
    engine::Scenes::load("Star");
    // The result is stored for the test to check, because a fatal googletest assertion cannot be
    // used in a constructor.
    started = runtime->runUntil(20, [] { return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance; });
    runtime->runUntil(0.1, [] { return false; });
  }
  ~GameRun() {
    // Needed for the order of destruction: members die in reverse, so the host would otherwise be
    // gone before the runtime.
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
  }
  std::optional<engine::Runtime> runtime;
  RecordingHost host;
  bool started = false;
};

TEST(AcademySceneStart, ARoomBuiltInOneRunStandsBuiltInTheNextWithItsPriceStillPaid) {
  engine::Prefs::useMemory();
  double goldAfter = 0;
  {
    // Lives in its own block so that the first run is fully shut down before the second starts.
    GameRun run;
    ASSERT_TRUE(run.started);
    RoomBase* room = BuildMgr::Instance->GetBuild(6);
    ASSERT_NE(room, nullptr);
    double cost = DatasManager::GetUserData<DataBuilder>()->BuilderBuildCost(6);
    // Five more than the price, so that the rest is not 0 and a lost save or a second charge would
    // show in the next run.
    DatasManager::SetPlayerGold(cost + 5);
    room->buildLockCtr->btBuildClick->onClick.invoke();
    goldAfter = DatasManager::PlayerGold();
    EXPECT_EQ(goldAfter, 5);
    run.runtime->runUntil(2, [] { return false; });
    run.runtime->focus(false);  // the game saves when it loses focus
  }
  // A new process on what reached the disk.
  auto& old = static_cast<engine::MemoryPrefs&>(engine::Prefs::current());
  // The saved data is read from the old store before the new one replaces it; the reference to the
  // old store must not be used after this.
  engine::Prefs::install(std::make_unique<engine::MemoryPrefs>(old.saved()));
  GameRun next;
  ASSERT_TRUE(next.started);
  RoomBase* room = BuildMgr::Instance->GetBuild(6);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->IsBuild());
  // Loading a built room must not charge for it again.
  EXPECT_EQ(DatasManager::PlayerGold(), goldAfter);
  EXPECT_FALSE(room->viewLock->activeSelf());  // the placeholder's first refresh shows the built look
  // Pressing the stale flag again takes nothing.
  DatasManager::SetPlayerGold(1e9);
  // With this much gold the price could be met many times over, so an unchanged balance means the
  // click was refused because the room is built.
  room->buildLockCtr->btBuildClick->onClick.invoke();
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
}

}  // namespace
