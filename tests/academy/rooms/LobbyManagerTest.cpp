// The registration lobby and the dressing room: desks opened by the space number, their bars and clerk or door
// animations, the dressing room's capacity, taps and quest entries.
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/LobbyManager.h"
#include "engine/kernel/Log.h"
#include "tests/academy/KindsFixture.h"

namespace kindtests {
namespace {

// Fixture for two rooms that work alike: the space number decides how many desks or booths are
// shown and how many queue lines are open. One builder makes both, so the tests differ only in
// effects, animations and capacity.
class LobbyManagerTest : public KindsFixture {
 protected:
  // The count is static and outlives the test, so a value left by the capacity cases would make
  // the dressing room look full in later tests.
  ~LobbyManagerTest() override { DressingRoomManager::InDressingTreeCount = 0; }

  // Builds either room with one item, bar and skeleton per desk. The rooms keep their skeletons in
  // members of different names, so the choice is made at compile time: an ordinary if would need
  // both members in both classes.
  template <class Room>
  Room* MakeDesks(int buildId, SoldierTreeName region, int desks) {
    return MakeKind<Room>(buildId, region, desks, [&](Room& room, engine::GameObject* obj) {
      for (int i = 0; i < desks; ++i) {
        // Starts hidden, as in the scene. A refresh presents a desk when it goes from hidden to
        // shown, so this is why even the first one gets an effect.
        room.itemLv.push_back(MakeAt(obj, float(i), /*active=*/false));
        room.i_progress.push_back(MakeBar(obj));
        if constexpr (std::is_same_v<Room, LobbyManager>)
          room.skeletonQt.push_back(MakeSkeleton(obj));
        else
          room.skeletonHuanZhuangShi.push_back(MakeSkeleton(obj));
      }
    });
  }
  LobbyManager* MakeLobby(int desks = 3) { return MakeDesks<LobbyManager>(1, SoldierTreeName::CheckIn, desks); }
  DressingRoomManager* MakeDressing(int booths = 3) {
    return MakeDesks<DressingRoomManager>(3, SoldierTreeName::DressingRoom, booths);
  }

  // Asks the queue itself for each line, so the tests can check that the open lines match the
  // desks shown.
  static std::vector<bool> OpenLines(RoomBase& room) {
    std::vector<bool> out;
    for (int i = 0; i < room.QueueMgr->GetQueueLength(); ++i) out.push_back(room.QueueMgr->IsUnlock(i));
    return out;
  }
};

TEST_F(LobbyManagerTest, TheSpaceNumberOpensDesksAndLinesAndEachNewDeskGetsItsEffect) {
  auto* lobby = MakeLobby();
  Step(0.02);
  // The rest of the test counts from one open desk, so it stops here if a new game's record says
  // otherwise.
  ASSERT_EQ(Chapter().GetHasSpaceNumber(1), 1);  // a new game has one desk
  EXPECT_TRUE(lobby->IsInit);
  EXPECT_EQ(Shown(lobby->itemLv), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(OpenLines(*lobby), (std::vector<bool>{true, false, false}));
  // The scene starts the desk hidden, so the first refresh presents it too.
  ASSERT_EQ(Effects("effNewStaff").size(), 1u);
  EXPECT_FLOAT_EQ(Effects("effNewStaff")[0].y, 0.45f);
  EXPECT_EQ(sounds.count("ui_chest_open"), 1);

  Chapter().SetHasSpaceNumber(1, 3);
  lobby->RefreshLvAdorn();
  EXPECT_EQ(Shown(lobby->itemLv), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(OpenLines(*lobby), (std::vector<bool>{true, true, true}));
  auto shown = Effects("effNewStaff");
  // One effect from the first refresh plus two for the desks at x = 1 and x = 2.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FLOAT_EQ(shown[1].x, 1);
  EXPECT_FLOAT_EQ(shown[2].x, 2);
  lobby->RefreshLvAdorn();  // nothing new
  EXPECT_EQ(Effects("effNewStaff").size(), 3u);
  EXPECT_EQ(sounds.count("ui_chest_open"), 3);

  // Lowering the number hides desks again, so the refresh works in both directions.
  Chapter().SetHasSpaceNumber(1, 1);
  lobby->RefreshLvAdorn();
  EXPECT_EQ(Shown(lobby->itemLv), (std::vector<bool>{true, false, false}));
}

TEST_F(LobbyManagerTest, TheDressingRoomShowsItsOwnBoothEffect) {
  auto* dressing = MakeDressing();
  Step(0.02);
  Chapter().SetHasSpaceNumber(3, 2);
  dressing->RefreshLvAdorn();
  EXPECT_EQ(Shown(dressing->itemLv), (std::vector<bool>{true, true, false}));
  // Booth 0 is presented by the first refresh and booth 1 by the second. The lobby's effect must
  // not appear for either.
  EXPECT_EQ(Effects("effNewDressRoom").size(), 2u);
  EXPECT_TRUE(Effects("effNewStaff").empty());
}

TEST_F(LobbyManagerTest, BarsStartEmptyAndHiddenAndFollowTheServiceTimer) {
  auto* lobby = MakeLobby();
  // No frame has run yet, so the bars must already be empty and hidden once the room is made.
  for (auto& bar : lobby->i_progress) {
    EXPECT_FALSE(RoomDesks::IsShown(*bar));
    EXPECT_EQ(bar->fillAmount(), 0);
  }
  lobby->SetProgress(1, 1.5f, 6);
  // 1.5 of 6 seconds is 0.25, and the neighbouring bar keeps its 0.
  EXPECT_FLOAT_EQ(lobby->GetProgressFillAmount(1), 0.25f);
  EXPECT_EQ(lobby->GetProgressFillAmount(0), 0);
  lobby->SetProgress(1, 3, 0);  // a desk time of nothing is done at once, never a division by zero
  EXPECT_FLOAT_EQ(lobby->GetProgressFillAmount(1), 1);

  engine::Log::Capture log;
  // With three desks the valid indexes are 0 to 2. 7, -1 and 3 are each logged as an error and
  // otherwise ignored, and the read returns 0.
  lobby->SetProgress(7, 1, 2);
  EXPECT_EQ(lobby->GetProgressFillAmount(-1), 0);
  lobby->SetActivityProgress(3, true);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
}

TEST_F(LobbyManagerTest, TheClerkWritesWhileTheDeskServesAndIsToldOnlyOnAChange) {
  auto* lobby = MakeLobby();
  Step(0.02);
  auto& clerk = *lobby->skeletonQt[0];
  lobby->SetActivityProgress(0, true);
  EXPECT_TRUE(RoomDesks::IsShown(*lobby->i_progress[0]));
  EXPECT_EQ(clerk.currentName(0), "xiezi");
  // A marker: a call that changes nothing must leave it in place, otherwise the clerk would
  // restart its writing whenever progress is reported.
  clerk.setAnimation(0, "other", true);
  lobby->SetActivityProgress(0, true);  // already shown: nothing
  EXPECT_EQ(clerk.currentName(0), "other");
  lobby->SetActivityProgress(0, false);
  EXPECT_FALSE(RoomDesks::IsShown(*lobby->i_progress[0]));
  EXPECT_EQ(clerk.currentName(0), "daiji");
  EXPECT_TRUE(clerk.current(0)->loop);
  // The second clerk was never told anything, so it has no animation at all.
  EXPECT_EQ(lobby->skeletonQt[1]->currentName(0), "");
}

TEST_F(LobbyManagerTest, TheBoothDoorClosesWhileASoldierChangesAndOpensAfter) {
  auto* dressing = MakeDressing();
  Step(0.02);
  auto& door = *dressing->skeletonHuanZhuangShi[1];
  dressing->SetActivityProgress(1, true);
  // The closing plays once, and the changing loop is queued behind it.
  EXPECT_EQ(door.currentName(0), "guanmen");
  Step(0.02);  // the closing ends and the changing loop follows
  EXPECT_EQ(door.currentName(0), "huanzhuang");
  EXPECT_TRUE(door.current(0)->loop);
  dressing->SetActivityProgress(1, false);
  EXPECT_EQ(door.currentName(0), "kaimen");
  Step(0.02);
  EXPECT_EQ(door.currentName(0), "kaizhe");
  // The open door is held and not looped, unlike the changing animation.
  EXPECT_FALSE(door.current(0)->loop);
  // The bar is already hidden, so this must do nothing; a restart would show "kaimen" again.
  dressing->SetActivityProgress(1, false);
  EXPECT_EQ(door.currentName(0), "kaizhe");
}

TEST_F(LobbyManagerTest, TheDressingRoomTakesSoldiersUpToTheLimitsOfItsOpenLines) {
  auto* dressing = MakeDressing();
  Step(0.02);
  // Gives the second line a limit unlike the others, so the cases can tell a sum of limits from a
  // line count times one limit.
  dressing->QueueMgr->GetQueue(1)->queueLimit = 3;
  struct Case {
    int space, inDressing;
    bool room;
  };
  // The room has space while the count is below the summed limits of the open lines. These are 5
  // for one line, 5 + 3 = 8 for two and 8 + 5 = 13 for three, and each total is tried one below
  // and exactly at the limit.
  for (const Case& c : {Case{1, 4, true}, Case{1, 5, false}, Case{2, 7, true}, Case{2, 8, false}, Case{3, 12, true},
                        Case{3, 13, false}}) {
    SCOPED_TRACE(testing::Message() << c.space << " lines, " << c.inDressing << " changing");
    Chapter().SetHasSpaceNumber(3, c.space);
    // The limits are summed over open lines, and it is the refresh that opens or closes them for
    // the new space number.
    dressing->RefreshLvAdorn();
    DressingRoomManager::InDressingTreeCount = c.inDressing;
    EXPECT_EQ(dressing->HasEmptyPlace(), c.room);
  }
}

TEST_F(LobbyManagerTest, TheLobbyAcceptsEverySoldierAndRefusesWhatIsNotItsJob) {
  auto* lobby = MakeLobby();
  auto* dressing = MakeDressing();
  Step(0.02);
  EXPECT_TRUE(lobby->HasEmptyPlace());
  EXPECT_THROW(lobby->GetRoom(), NotImplementedError);
  EXPECT_THROW(lobby->GetPlayerIndex(nullptr), NotImplementedError);
  EXPECT_THROW(dressing->GetRoom(0, 3), NotImplementedError);
  EXPECT_THROW(dressing->ActivityAdvanced(), NotImplementedError);
  // The dressing room answers 0 for a null player, where the lobby throws for the same call.
  EXPECT_EQ(dressing->GetPlayerIndex(nullptr), 0);
  EXPECT_EQ(LobbyManager::instance, lobby);
  EXPECT_EQ(DressingRoomManager::instance, dressing);
}

TEST_F(LobbyManagerTest, TapsOpenTheWindowsBuiltOrNotAndTheLobbyTellsTheGuide) {
  auto* lobby = MakeLobby();
  auto* dressing = MakeDressing();
  Step(0.02);
  // These rooms open their windows without being built, unlike the dormitories and the dining
  // hall.
  Chapter().SetBuilderHasBuilded(1, false);
  lobby->onTap();
  dressing->onTap();
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"RegistrationWindow", {1}}, {"DressingRoomWindow", {3}}}));
  // One event for two taps: the lobby reports to the guide and the dressing room does not.
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickRegion"});
  EXPECT_EQ(sounds.count("clickbtn"), 2);
  // During a fight the tap is dropped, so the window count stays at two.
  BuildMgr::IsFighting = true;
  lobby->onTap();
  EXPECT_EQ(windows.opened.size(), 2u);
}

TEST_F(LobbyManagerTest, QuestEntriesAreRefusedDuringEveryGuideStep) {
  auto* lobby = MakeLobby();
  auto* dressing = MakeDressing();
  Step(0.02);
  guide.running = true;  // Guide1 too
  lobby->TaskOpen(4, 2, "");
  dressing->TaskOpen(4, 2, "");
  EXPECT_TRUE(windows.opened.empty());
  // A refused entry is silent as well; the two sounds counted at the end belong to the accepted
  // ones.
  EXPECT_EQ(sounds.count("clickbtn"), 0);
  guide.running = false;
  lobby->TaskOpen(4, 2, "");
  dressing->TaskOpen(5, 1, "");
  EXPECT_EQ(windows.opened,
            (std::vector<OpenedWindow>{{"RegistrationWindow", {1, 4, 2}}, {"DressingRoomWindow", {3, 5, 1}}}));
  EXPECT_EQ(sounds.count("clickbtn"), 2);
}

TEST_F(LobbyManagerTest, OpenedDesksComeBackAfterASaveAndReload) {
  Chapter().SetHasSpaceNumber(1, 2);
  manager->SaveBeanEntity();
  Restart();
  MakeEffects();
  auto* lobby = MakeLobby();
  Step(0.02);
  // The first refresh after the reload works from the saved number 2, not from a new game's single
  // desk.
  EXPECT_EQ(Shown(lobby->itemLv), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(OpenLines(*lobby), (std::vector<bool>{true, true, false}));
  // The lobby goes on: a third desk opens from the reloaded record.
  Chapter().SetHasSpaceNumber(1, 3);
  lobby->RefreshLvAdorn();
  EXPECT_EQ(OpenLines(*lobby), (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace kindtests
