// The academy in the game scene: the layout loader's checks, the shipped layout against the building table, and
// the whole start-up reaching a game scene with the build manager and its rooms.
#include <set>

#include "academy/build/BuildLockCtr.h"
#include "academy/rooms/AdvancedS1Manager.h"
#include "academy/rooms/DiningMgr.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/LobbyManager.h"
#include "academy/rooms/QueueForDoPath.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/rooms/RoomManager.h"
#include "academy/scene/AcademyLayout.h"
#include "academy/scene/AcademyScene.h"
#include "core/startup/GameScenes.h"
#include "data/buildings/DataBuilder.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Scenes.h"
#include "tests/academy/AcademyFixture.h"
#include "tests/academy/WireFixture.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

TEST(AcademyLayout, MissingNamesAreErrorsAndUnreadNodesWarnings) {
  auto layout = AcademyLayout::Parse(R"({"nodes": [{"name": "Academy", "children": [
      {"name": "Rooms", "pos": [1, 2], "children": [{"name": "Room_1", "size": [6, 5], "id": 3,
        "points": [[0, 0], [0, -3]]}]},
      {"name": "Typo"}]}]})",
                                     "layout/Test.json");
  // A path names nodes from the root, joined by slashes. Asking for a node marks it as read, and
  // so are the parents passed on the way: Academy and Rooms do not show up in the unread list
  // below.
  const LayoutNode* room = layout.Require("Academy/Rooms/Room_1");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->path, "Academy/Rooms/Room_1");
  EXPECT_EQ(room->id, 3);
  ASSERT_TRUE(room->size.has_value());
  EXPECT_EQ(room->size->x, 6);
  EXPECT_EQ(room->points.size(), 2u);
  EXPECT_EQ(layout.Optional("Academy/Rooms/Room_2"), nullptr);  // not a fault
  // The lookup starts at the given node, yet the report names the full path from the root.
  EXPECT_EQ(layout.Require(*room, "camLookPos"), nullptr);
  engine::Log::Capture log;
  // Finish writes the log lines as well as returning the report, so the capture has to be in place
  // before it.
  auto report = layout.Finish();
  EXPECT_EQ(report.missing, std::vector<std::string>{"Academy/Rooms/Room_1/camLookPos"});
  // Typo was never asked for. Room_2 was asked for through Optional and so is missing from both
  // lists.
  EXPECT_EQ(report.unread, std::vector<std::string>{"Academy/Typo"});
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "layout/Test.json: no node Academy/Rooms/Room_1/camLookPos"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "layout/Test.json: nobody reads Academy/Typo"));
}

TEST(AcademyLayout, AMalformedFileIsAnErrorNamingTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The cases are a position with one number, a child without a name, an unknown field, two
  // siblings with one name, a name holding the slash that separates paths, and text that breaks
  // off. The last has no node to point at, so the place is the root, $.
  for (const Case& c :
       {Case{R"({"nodes": [{"name": "A", "pos": [1]}]})", "layout/Bad.json: $.nodes[0].pos"},
        Case{R"({"nodes": [{"name": "A", "children": [{"pos": [1, 2]}]}]})", "$.nodes[0].children[0].name"},
        Case{R"({"nodes": [{"name": "A", "colour": 1}]})", "$.nodes[0].colour: unknown field"},
        Case{R"({"nodes": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
             "$.nodes[0].children[1]: a second node named \"B\""},
        Case{R"({"nodes": [{"name": "a/b"}]})", "$.nodes[0].name"}, Case{R"([1, 2)", "$"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT([&] { AcademyLayout::Parse(c.text, "layout/Bad.json"); }, ThrowsMentioning<LayoutError>(c.where));
  }
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  // A layout that does not exist raises the same error type as a malformed one, so a caller needs
  // one handler for both.
  EXPECT_THROW(AcademyLayout::Load("layout/NoSuchLayout"), LayoutError);
}

class AcademySceneTest : public wiretests::WireFixture {};

TEST_F(AcademySceneTest, TheShippedLayoutHoldsEveryRoomOfTheBuildingTableAndNothingElse) {
  engine::Log::Capture log;
  ASSERT_NE(BuildAcademy(), nullptr);
  const auto& report = AcademyScene::LastReport();
  // The message after << is evaluated only when the check fails, so front() is not called on an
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
    // A table row without a role has no room in the scene and is passed over.
    if (!role) continue;
    // Counted to compare with the build list after the loop: together with the lookup of each row,
    // equal numbers mean the scene holds no further room.
    ++rooms;
    SCOPED_TRACE(row.Group);
    RoomBase* room = BuildMgr::Instance->GetBuild(row.Group);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->roomRegion, role->region);
    EXPECT_NE(room->CamLookPos(), nullptr);
    // Offices and battlefields may stand without a queue; every other kind needs at least one.
    bool lineless = role->kind == RoomKind::Office || role->kind == RoomKind::Battlefield;
    EXPECT_GE(room->QueueMgr->GetQueueLength(), lineless ? 0 : 1);
    for (int i = 0; i < room->QueueMgr->GetQueueLength(); ++i) {
      // A queue's own index has to equal its position in the list, or a soldier sent to queue i
      // could line up in another one.
      EXPECT_EQ(room->QueueMgr->GetQueue(i)->GetQueueIndex(), i);
      EXPECT_GT(room->QueueMgr->GetQueue(i)->GetPathLength(), 0);
    }
    if (role->kind == RoomKind::Classroom) {
      classroomTrees.insert(room->roomRegion);
      // With fewer stations than the table has seats, a seat could be gained that opens nothing.
      EXPECT_GE(int(room->gameObject()->getComponentsInChildren<RoomItemControl>(true).size()),
                data.FuncBuilderSeatNumber(row.Group));
    }
    if (role->kind == RoomKind::Lobby || role->kind == RoomKind::DressingRoom || role->kind == RoomKind::DormCheck) {
      // For these kinds the match is exact, one queue for each space in the table, because each
      // queue leads to its own place.
      EXPECT_EQ(room->QueueMgr->GetQueueLength(), data.BaseBuilderHasSpace(row.Group));
    }
    // A flag for building stands just at the rooms that the table does not count as built from the
    // beginning.
    EXPECT_EQ(room->buildLockCtr.alive(), !data.BuilderInitBuilded(row.Group));
  }
  EXPECT_EQ(int(BuildMgr::Instance->buildList.size()), rooms);
  // The set holds each region once, so two classrooms sharing a region would make this number
  // smaller.
  EXPECT_EQ(classroomTrees.size(), 8u);
  EXPECT_NE(engine::GameObject::findGlobal("Academy/Points/transSpawnP"), nullptr);
  EXPECT_NE(BuildMgr::Instance->GameCamera(), nullptr);
}

// Every room stands as its kind, holding the places, desks and bars the scene built under it.
TEST_F(AcademySceneTest, EveryRoomStandsAsItsKindWiredToWhatTheSceneBuiltUnderIt) {
  engine::Log::Capture log;
  BuildAcademy();
  const auto& data = *DatasManager::GetUserData<DataBuilder>();
  std::vector<int> dorms;
  for (const ::Builder& row : data.GetAllBuilder()) {
    auto role = AcademyScene::RoleOf(row.Group);
    if (!role) continue;
    SCOPED_TRACE(row.Group);
    RoomBase* room = BuildMgr::Instance->GetBuild(row.Group);
    ASSERT_NE(room, nullptr);
    // Compared in both directions: a battlefield must be a placeholder, and no other kind may be
    // left as one.
    EXPECT_EQ(dynamic_cast<PlaceholderRoom*>(room) != nullptr, role->kind == RoomKind::Battlefield);
    auto* obj = room->gameObject();
    auto count = [&](const char* prefix) {
      int n = 0;
      // rfind with position 0 tests whether the name starts with the prefix, so Desk_1 counts for
      // "Desk_". Only direct children are looked at.
      for (int i = 0; i < obj->childCount(); ++i) n += obj->child(i)->name().rfind(prefix, 0) == 0;
      return n;
    };
    // An empty list gives false, so a room that was wired to no bars at all fails instead of
    // passing unnoticed.
    auto allBars = [](const RoomDesks::Bars& bars) {
      for (auto& b : bars)
        if (!b) return false;
      return !bars.empty();
    };
    switch (role->kind) {
      case RoomKind::Lobby: {
        auto* r = dynamic_cast<LobbyManager*>(room);
        ASSERT_NE(r, nullptr);
        // The wired list is compared with the nodes standing under the room, which catches a desk
        // that was built but not connected.
        EXPECT_EQ(int(r->itemLv.size()), count("Desk_"));
        EXPECT_EQ(r->i_progress.size(), r->itemLv.size());
        EXPECT_TRUE(allBars(r->i_progress));
        EXPECT_FALSE(RoomDesks::Holder(*r->i_progress[0])->activeSelf());  // hidden at creation
        EXPECT_TRUE(r->enterPoints.alive());
        break;
      }
      case RoomKind::DressingRoom: {
        auto* r = dynamic_cast<DressingRoomManager*>(room);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(int(r->itemLv.size()), count("Booth_"));
        EXPECT_TRUE(allBars(r->i_progress));
        EXPECT_TRUE(r->enterPoint.alive());
        break;
      }
      case RoomKind::Classroom: {
        auto* r = dynamic_cast<RoomManager*>(room);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(int(r->roomItemControls.size()), count("Station_"));
        EXPECT_GT(r->roomItemControls.size(), 0u);
        break;
      }
      case RoomKind::AdvancedHall: {
        auto* r = dynamic_cast<AdvancedS1Manager*>(room);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(int(r->roomItemControls.size()), count("Seat_"));
        // The hall shows one bar for the whole room, not one per seat.
        EXPECT_EQ(r->i_progress.size(), 1u);
        EXPECT_TRUE(allBars(r->i_progress));
        break;
      }
      case RoomKind::Dormitory: {
        auto* r = dynamic_cast<DormMgr*>(room);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(int(r->roomItemControls.size()), count("Bed_"));
        // The head is the room's number as text; the ids of its places are built on it, which
        // keeps them apart between rooms.
        EXPECT_EQ(r->groupIdHead, std::to_string(row.Group));
        dorms.push_back(row.Group);
        break;
      }
      case RoomKind::Dining: {
        auto* r = dynamic_cast<DiningMgr*>(room);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(int(r->roomItemControls.size()), count("Place_"));
        EXPECT_EQ(r->groupIdHead, std::to_string(row.Group));
        break;
      }
      case RoomKind::DormCheck: {
        auto* r = dynamic_cast<DormCheckControl*>(room);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->iProgress.alive());
        break;
      }
      case RoomKind::Office:
        EXPECT_NE(dynamic_cast<OfficeRoomMgr*>(room), nullptr);
        break;
      case RoomKind::Battlefield:
        break;
    }
  }
  // The registry lists the desk, which serves every dormitory in the table's order.
  ASSERT_NE(DormCheckMgr::Instance, nullptr);
  // This has to be an ASSERT, because the next lines read element 0.
  ASSERT_EQ(DormCheckMgr::Instance->controls.size(), 1u);
  std::vector<int> served;
  for (auto& d : DormCheckMgr::Instance->controls[0]->dormList) served.push_back(d->buildId);
  // The order is compared as well as the content, since the desk hands out beds in the order of
  // this list.
  EXPECT_EQ(served, dorms);
  EXPECT_GE(dorms.size(), 2u);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

// The rooms work as the soldiers will use them: stations open with the seat number, a built dormitory's beds are
// handed out through the desk, the hall's bar fills.
TEST_F(AcademySceneTest, TheWiredRoomsOpenTheirPlacesAndTheDeskHandsOutBedsOfItsBuiltDormitoriesInOrder) {
  engine::Log::Capture log;
  BuildAcademy();
  // The rooms open their places in their first refresh, so the stations are read only after some
  // time has passed.
  Step(0.05);
  auto* classroom = RoomOf<RoomManager>(5);
  ASSERT_NE(classroom, nullptr);
  int seats = Chapter().GetHasSeatNumber(5);
  ASSERT_GT(seats, 0);
  for (int i = 0; i < int(classroom->roomItemControls.size()); ++i) {
    // With 3 seats, indexes 0 to 2 are open and the rest closed.
    EXPECT_EQ(classroom->roomItemControls[i]->IsUnlock(), i < seats) << i;
    EXPECT_EQ(classroom->roomItemControls[i]->GetRoomBase(), classroom);
  }
  EXPECT_EQ(classroom->GetRoom(), classroom->roomItemControls[0].get());

  auto* desk = RoomOf<DormCheckControl>(2);
  ASSERT_NE(desk, nullptr);
  auto* dorm = RoomOf<DormMgr>(desk->dormList[0]->buildId);
  auto* second = RoomOf<DormMgr>(desk->dormList[1]->buildId);
  ASSERT_NE(dorm, nullptr);
  ASSERT_NE(second, nullptr);
  // The records are written directly, without paying, so the rooms have to be refreshed by hand to
  // open their beds.
  for (auto* d : {dorm, second}) {
    Chapter().SetBuilderHasBuilded(d->buildId, true);
    Chapter().SetHasSeatNumber(d->buildId, 2);
    d->RefreshLvAdorn();
  }
  ASSERT_GT(dorm->GetAllPlaceCount(), 0);
  // The id joins the room's number and a two-digit place number that counts from 1: index 0 of a
  // room numbered 7 would give 701.
  EXPECT_EQ(dorm->roomItemControls[0]->GroupId(), std::to_string(dorm->buildId) + "01");
  // The first dormitory's beds go first, then the second's.
  std::vector<RoomItemBase*> taken;
  // GetRoom only finds a free bed and does not reserve it. Without SetUse the same bed would come
  // back each time.
  while (RoomItemBase* bed = desk->GetRoom()) {
    bed->SetUse(true);
    taken.push_back(bed);
    // Ends the loop if the desk never runs out of beds, so that a fault shows as a failed count
    // and not as a hanging test.
    if (taken.size() > 64) break;
  }
  // The sum covers just the two dormitories built above, so a bed given twice or taken from
  // elsewhere would break it.
  ASSERT_EQ(int(taken.size()), dorm->GetAllPlaceCount() + second->GetAllPlaceCount());
  EXPECT_EQ(taken.front()->GetRoomBase(), dorm);
  EXPECT_EQ(taken.back()->GetRoomBase(), second);
  EXPECT_FALSE(desk->HasEmptyPlace());
  EXPECT_EQ(DormCheckMgr::Instance->GetDormUseCount(2), int(taken.size()));

  auto* hall = RoomOf<AdvancedS1Manager>(9);
  ASSERT_NE(hall, nullptr);
  hall->SetProgress(0, 2, 8);
  // 2 of 8 fills a quarter of the bar.
  EXPECT_FLOAT_EQ(hall->GetProgressFillAmount(0), 0.25f);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(AcademySceneTest, ARoomBuiltFromItsFlagInTheSceneIsPresentedAndShowsItsBuiltLook) {
  BuildAcademy();
  Step(0.05);
  RoomBase* room = BuildMgr::Instance->GetBuild(6);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->viewLock->activeSelf());
  EXPECT_FALSE(room->viewUnlock->activeSelf());
  // The gold is exactly the price: this must be enough to build, and the 0 at the end shows that
  // the price was taken once.
  DatasManager::SetPlayerGold(DatasManager::GetUserData<DataBuilder>()->BuilderBuildCost(6));
  room->buildLockCtr->btBuildClick->onClick.invoke();
  // The room counts as built at once, while the change of its look is checked after the
  // presentation has had 1.2 seconds to play.
  EXPECT_TRUE(room->IsBuild());
  Step(1.2);
  EXPECT_FALSE(room->viewLock->activeSelf());
  EXPECT_TRUE(room->viewUnlock->activeSelf());
  EXPECT_TRUE(room->effBuild->activeSelf());
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
}

// Honor alone, with the gold already enough, switches a flag from its lacking-honor look to its build look.
TEST_F(AcademySceneTest, AFlagWhoseHonorNeedIsReachedByHonorAloneShowsItsBuildLookAtOnce) {
  auto* academy = BuildAcademy();
  Step(0.05);
  // So much gold leaves honor as the one need that can hold a flag back.
  DatasManager::SetPlayerGold(1e15);
  std::vector<BuildLockCtr*> gated;
  for (auto* flag : academy->getComponentsInChildren<BuildLockCtr>(true))
    if (flag->NeedHonor() > 0) gated.push_back(flag);
  ASSERT_FALSE(gated.empty());
  for (auto* flag : gated) {
    SCOPED_TRACE(flag->BuildId());
    // Each flag is first put one point below its own need, so the order of the flags and the honor
    // left by the one before do not matter.
    DatasManager::SetPlayerHonor(flag->NeedHonor() - 1);
    EXPECT_TRUE(flag->viewLackHoner->activeSelf());
    EXPECT_FALSE(flag->viewCanBuild->activeSelf());
    // No time is stepped between this and the checks, so the change of honor itself has to update
    // the flag.
    DatasManager::SetPlayerHonor(flag->NeedHonor());
    EXPECT_FALSE(flag->viewLackHoner->activeSelf());
    EXPECT_TRUE(flag->viewCanBuild->activeSelf());
    EXPECT_TRUE(flag->skeletonBuild->activeSelf());
  }
}

TEST(AcademySceneStart, TheStartUpReachesAGameSceneWithTheBuildManagerAndItsRoomsTwice) {
  auto& prefs = engine::Prefs::useMemory();
  (void)prefs;
  std::optional<engine::Runtime> runtime;
  runtime.emplace();
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  ChangeNotify::Reset();
  RecordingHost host;
  // Registrations are global and outlast a runtime, so they are cleared before the academy and the
  // scenes are registered anew.
  GameScenes::ClearExtensions();
  AcademyScene::Register();
  GameScenes::Register({.isSkipGuide = true});
  engine::Scenes::load("Star");
  // Both conditions are needed: the scene's name alone does not show that the build manager has
  // come up.
  ASSERT_TRUE(runtime->runUntil(20, [] { return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance; }));
  std::size_t rooms = BuildMgr::Instance->buildList.size();
  EXPECT_GT(rooms, 4u);
  EXPECT_NE(dynamic_cast<LobbyManager*>(BuildMgr::Instance->GetBuild(1)), nullptr);
  EXPECT_NE(dynamic_cast<DormCheckControl*>(BuildMgr::Instance->GetBuild(2)), nullptr);
  EXPECT_NE(DormCheckMgr::Instance, nullptr);
  int beats = 0;
  BuildMgr::ActionTimerRefreshForSecond().connect([&] { ++beats; });
  // The beats come once a second, so 2.5 seconds hold two of them, with half a second to spare on
  // either side.
  runtime->runUntil(2.5, [] { return false; });
  EXPECT_EQ(beats, 2);

  // A second load of the game scene refills the registry instead of adding to it.
  engine::Scenes::load("Game_0");
  // The wait lets the new scene replace the old one before the registry is read.
  runtime->runUntil(1, [] { return false; });
  ASSERT_NE(BuildMgr::Instance, nullptr);
  EXPECT_EQ(BuildMgr::Instance->buildList.size(), rooms);
  // A camera left over from the first scene would make this 2.
  EXPECT_EQ(int(engine::GameObject::findAllWithTag("MainCamera").size()), 1);
  runtime.reset();
  GameScenes::ClearExtensions();
  ChangeNotify::Reset();
}

}  // namespace

namespace {

// One run of the game up to its running game scene, on the store installed by the caller.
struct GameRun {
  // The caller has to install the store before creating a run, because the game reads its records
  // while it starts.
  GameRun() {
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    ChangeNotify::Reset();
    GameScenes::ClearExtensions();
    AcademyScene::Register();
    GameScenes::Register({.isSkipGuide = true});
    engine::Scenes::load("Star");
    // The result is kept for the test to check, since ASSERT macros cannot be used in a
    // constructor.
    started = runtime->runUntil(20, [] { return engine::Scenes::activeName() == "Game_0" && BuildMgr::Instance; });
    // A short extra run gives the rooms time for their first refresh, which sets their looks.
    runtime->runUntil(0.1, [] { return false; });
  }
  ~GameRun() {
    // The runtime ends before the registrations and listeners are cleared, so that nothing in the
    // scene outlives what it was connected to.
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
    // The block ends this run before the next begins, so two runtimes never exist side by side.
    GameRun run;
    ASSERT_TRUE(run.started);
    RoomBase* room = BuildMgr::Instance->GetBuild(6);
    ASSERT_NE(room, nullptr);
    double cost = DatasManager::GetUserData<DataBuilder>()->BuilderBuildCost(6);
    // The 5 left over shows that exactly the price was taken, and gives the next run a sum to
    // recognise that is not 0.
    DatasManager::SetPlayerGold(cost + 5);
    room->buildLockCtr->btBuildClick->onClick.invoke();
    goldAfter = DatasManager::PlayerGold();
    EXPECT_EQ(goldAfter, 5);
    run.runtime->runUntil(2, [] { return false; });
    // Must come after the purchase and the wait, as the next run starts from what is saved here.
    run.runtime->focus(false);  // the game saves when it loses focus
  }
  // A new process on what reached the disk.
  auto& old = static_cast<engine::MemoryPrefs&>(engine::Prefs::current());
  // saved() is read while the old store is still installed; install then replaces it, and the
  // reference must not be used after this line. The cast holds because the test began with
  // useMemory.
  engine::Prefs::install(std::make_unique<engine::MemoryPrefs>(old.saved()));
  GameRun next;
  ASSERT_TRUE(next.started);
  RoomBase* room = BuildMgr::Instance->GetBuild(6);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->IsBuild());
  // The price is neither given back nor taken a second time when the built room is loaded.
  EXPECT_EQ(DatasManager::PlayerGold(), goldAfter);
  EXPECT_FALSE(room->viewLock->activeSelf());  // the placeholder's first refresh shows the built look
  // Pressing the stale flag again takes nothing.
  DatasManager::SetPlayerGold(1e9);
  room->buildLockCtr->btBuildClick->onClick.invoke();
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
}

}  // namespace
