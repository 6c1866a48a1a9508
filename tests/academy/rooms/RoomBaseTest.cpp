// The room base: built look and level adornments, taps and quest entries, desk times, income, lesson odds and
// direct entry.
#include <functional>

#include "academy/rooms/DiningMgr.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/LobbyManager.h"
#include "academy/scene/AcademyScene.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataStaff.h"
#include "engine/ui/Input.h"
#include "engine/values/Random.h"
#include "tests/academy/AcademyFixture.h"
#include "tests/support/Shown.h"

namespace {

class RoomBaseTest : public AcademyFixture {};

TEST_F(RoomBaseTest, AdornmentsFollowTheTenLevelBandAndTheOverrideStopsAtItsLast) {
  auto* room = MakeRoom(5, SoldierTreeName::S1Room1);
  auto* root = room->gameObject();
  // Three adornments against two overrides, so that the higher levels run past the end of both
  // lists.
  for (int i = 0; i < 3; ++i) room->lvAdorns.emplace_back(engine::GameObject::create("adorn", root));
  for (int i = 0; i < 2; ++i) room->overrideLvAdorns.emplace_back(engine::GameObject::create("over", root));
  room->viewLock = engine::GameObject::create("lock", root);
  room->viewUnlock = engine::GameObject::create("unlock", root);
  struct Case {
    int level;
    std::vector<bool> adorns, overrides;
  };
  // The band is the level divided by ten, rounded down. Adornments add up to and including their
  // band, so level 25 (band 2) shows all three. Of the overrides just one is shown, at the band or
  // at the last index: band 2 stops at 1.
  for (const Case& c : {Case{0, {true, false, false}, {true, false}}, Case{9, {true, false, false}, {true, false}},
                        Case{10, {true, true, false}, {false, true}}, Case{25, {true, true, true}, {false, true}},
                        Case{40, {true, true, true}, {false, true}}}) {
    SCOPED_TRACE(c.level);
    // Setting the level does not touch the look by itself; RefreshLvAdorn reads it and records it
    // in LastBuildLv.
    Chapter().SetBuilderLevel(5, c.level);
    room->RefreshLvAdorn();
    EXPECT_EQ(Shown(room->lvAdorns), c.adorns);
    EXPECT_EQ(Shown(room->overrideLvAdorns), c.overrides);
    EXPECT_EQ(room->LastBuildLv, c.level);
  }
  EXPECT_FALSE(room->viewLock->activeSelf());  // building 5 stands in a new game
  EXPECT_TRUE(room->viewUnlock->activeSelf());
  // Building 6 is not built in a new game, which gives the opposite state of the two views.
  auto* unbuilt = MakeRoom(6, SoldierTreeName::S1Room2);
  unbuilt->viewLock = engine::GameObject::create("lock", unbuilt->gameObject());
  unbuilt->viewUnlock = engine::GameObject::create("unlock", unbuilt->gameObject());
  unbuilt->RefreshLvAdorn();
  EXPECT_TRUE(unbuilt->viewLock->activeSelf());
  EXPECT_FALSE(unbuilt->viewUnlock->activeSelf());
}

TEST_F(RoomBaseTest, TheGemAdornmentShowsExactlyWhileTheSpecialSkillIsUnlocked) {
  auto* room = MakeRoom(5, SoldierTreeName::S1Room1);
  room->gemAdorn = engine::GameObject::create("gem", room->gameObject());
  // The gem is hidden by this refresh too, without RefreshGemAdorn being called.
  room->RefreshLvAdorn();
  EXPECT_FALSE(room->gemAdorn->activeSelf());
  Chapter().SetBuildSpecialSkillUnLock(5, true);
  room->RefreshGemAdorn();
  EXPECT_TRUE(room->gemAdorn->activeSelf());
}

TEST_F(RoomBaseTest, ATapOpensTheRoomWindowOnlyWhenBuiltAndBuildingFiveAlwaysTellsTheGuide) {
  auto* first = MakeRoom(5, SoldierTreeName::S1Room1);
  auto* second = MakeRoom(6, SoldierTreeName::S1Room2);
  first->onTap();
  second->onTap();  // not built in a new game
  // Two taps but one window: the unbuilt room opens none.
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"TrainingRoomWindow", {5}}}));
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickRoom1"});
  // The click sound does not depend on the building being built, so both taps are heard.
  EXPECT_EQ(sounds.count("clickbtn"), 2);

  Chapter().SetBuilderHasBuilded(5, false);
  first->onTap();
  EXPECT_EQ(windows.opened.size(), 1u);
  EXPECT_EQ(guide.events.size(), 2u);  // sent while unbuilt too
}

TEST_F(RoomBaseTest, TapsAreIgnoredDuringAFight) {
  auto* room = MakeRoom(5, SoldierTreeName::S1Room1);
  // The fight flag is shared by all rooms and is tested before anything else in the tap, so not
  // even the click sound plays.
  BuildMgr::IsFighting = true;
  room->onTap();
  EXPECT_TRUE(windows.opened.empty());
  EXPECT_TRUE(sounds.played.empty());
}

TEST_F(RoomBaseTest, AQuestEntryIsAcceptedDuringTheFirstGuideStepAndRefusedDuringAnyOther) {
  auto* room = MakeRoom(5, SoldierTreeName::S1Room1);
  guide.running = true;
  guide.step = GuideStep::Guide1;
  room->TaskOpen(3, 2, "");
  // The window gets the building id first, followed by the two numbers of the quest entry.
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"TrainingRoomWindow", {5, 3, 2}}}));
  // The guide still runs, but at another step, so the entry is dropped without an error. Once the
  // guide stops, entries are accepted again whatever step is left over.
  guide.step = GuideStep::GuideBar;
  room->TaskOpen(3, 2, "");
  EXPECT_EQ(windows.opened.size(), 1u);
  guide.running = false;
  room->TaskOpen(4, 0, "");
  EXPECT_EQ(windows.opened.size(), 2u);
  // Three entries were tried and two accepted; the refused one makes no sound.
  EXPECT_EQ(sounds.count("clickbtn"), 2);
}

TEST_F(RoomBaseTest, RegistrationAndCheckInPayTheFixedFeeAndAClassroomPaysByItsLevel) {
  auto* lobby = MakeRoom(1, SoldierTreeName::CheckIn);
  auto* desk = MakeRoom(2, SoldierTreeName::GoDorm);
  auto* classroom = MakeRoom(5, SoldierTreeName::S1Room1);
  const auto& data = *DatasManager::GetUserData<DataBuilder>();
  double fee = data.BaseBuilderInitIncome(1);
  EXPECT_GT(fee, 0);
  for (int level : {1, 7, 30}) {
    // The lobby's level is raised along with the classroom's to show that its fee stays the same
    // while the classroom's income follows.
    Chapter().SetBuilderLevel(1, level);
    Chapter().SetBuilderLevel(5, level);
    EXPECT_EQ(lobby->GetBuildInCome(), fee);
    EXPECT_EQ(classroom->GetBuildInCome(), DatasManager::FuncBuilderStudyCost(5, level));
  }
  EXPECT_EQ(desk->GetBuildInCome(), data.BaseBuilderInitIncome(2));
  // The loop ends at level 30, so this compares with the next level and proves that the price
  // really rises. With a flat price the equality checks above would pass for any level.
  EXPECT_LT(classroom->GetBuildInCome(), DatasManager::FuncBuilderStudyCost(5, 31));
}

TEST_F(RoomBaseTest, DeskTimeAndLessonLengthComeFromTheStaffAndServiceTimeLevels) {
  auto* lobby = MakeRoom(1, SoldierTreeName::CheckIn);
  auto* classroom = MakeRoom(5, SoldierTreeName::S1Room1);
  const auto& staff = *DatasManager::GetUserData<DataStaff>();
  // Takes the first staff group of building 1; the desk time depends on the level of that group.
  int group = DatasManager::GetUserData<DataBuilder>()->BaseBuilderStaffGroup(1, 0);
  EXPECT_FLOAT_EQ(lobby->GetCheckInTime(group), float(staff.StaffServerTime(group, Chapter().GetStaffLv(1, group))));
  int lv = Chapter().GetLearnTimeLv(5);
  // The lesson length goes by the separate service-time level, not by the level of the building.
  EXPECT_FLOAT_EQ(classroom->GetLearnTime(),
                  float(DatasManager::GetUserData<DataBuilder>()->FuncBuilderUsingTime(5, lv)));
  EXPECT_GT(classroom->GetLearnTime(), 0);
}

TEST_F(RoomBaseTest, ALessonSucceedsWhenTheOddsBeatTheDrawAndTheSpeedUpDoublesThem) {
  auto* room = MakeRoom(5, SoldierTreeName::S1Room1);
  for (int facility : {501, 502, 503, 504}) Chapter().SetFacilityIsUnlock(facility, true);  // each adds difficulty
  double odds = DatasManager::FuncBuilderStudySuccessOdds(5, room->GetBuildLv());
  // The failures expected below without the speed-up need odds under 100; otherwise the case would
  // prove nothing.
  ASSERT_LT(odds, 100);
  for (bool speedUp : {false, true}) {
    SCOPED_TRACE(speedUp);
    BuildMgr::IsSpeedUpTraning = speedUp;
    int successes = 0, failures = 0;
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
      // The shared generator and a private one get the same seed, so r is the very number that
      // IsStudySucc draws. This holds as long as it takes its draw first; another draw before it
      // would break the comparison.
      engine::Random::shared().setSeed(seed);
      float r = engine::Random(seed).value();
      bool succ = room->IsStudySucc();
      // With odds of 60 and r = 0.7, for example, 60 > 70 fails, while the speed-up makes it 120 >
      // 70 and the lesson succeeds.
      EXPECT_EQ(succ, odds * (speedUp ? 2 : 1) > r * 100) << seed;
      (succ ? successes : failures)++;
    }
    EXPECT_GT(successes, 0);
    // This also requires odds of roughly 50 or more, since only then does doubling lift them above
    // every draw.
    EXPECT_EQ(failures > 0, !speedUp);  // doubled odds above 100 never fail
  }
}

TEST_F(RoomBaseTest, DirectEntryNeedsAFreePlaceAndOneOpenEmptyLine) {
  auto* one = MakeRoom(5, SoldierTreeName::S1Room1, nullptr, 1);
  EXPECT_TRUE(one->IsQueuesEmpty());
  // The line is still empty, so the refusal comes from the missing place alone.
  one->freePlace = false;
  EXPECT_FALSE(one->IsQueuesEmpty());
  one->freePlace = true;
  one->EnqueueGuest(MakeWalker(), true, false);
  // The room counts every member here, so one guest gives 1, unlike QueueBehaviour's count, which
  // leaves one out.
  EXPECT_EQ(one->GetQueueCount(0), 1);
  EXPECT_FALSE(one->IsQueuesEmpty());

  auto* two = MakeRoom(1, SoldierTreeName::CheckIn, nullptr, 2);
  two->QueueMgr->SetQueueUnlock(2);
  // Having more than one open line rules out direct entry, even when nobody waits in them.
  EXPECT_FALSE(two->IsQueuesEmpty());  // two empty, open lines and a free place
}

TEST_F(RoomBaseTest, AGuestJoinsTheLeastOccupiedOpenLineOrTheLineItWasSavedIn) {
  auto* lobby = MakeRoom(1, SoldierTreeName::CheckIn, nullptr, 3);
  lobby->QueueMgr->SetQueueUnlock(2);  // line 2 stays closed
  for (int i = 0; i < 3; ++i) lobby->EnqueueGuest(MakeWalker(), true, false);
  EXPECT_EQ(lobby->GetQueueCount(0), 2);
  EXPECT_EQ(lobby->GetQueueCount(1), 1);
  EXPECT_EQ(lobby->GetQueueCount(2), 0);
  lobby->EnqueueGuest(MakeWalker(), 2, true, true);
  EXPECT_EQ(lobby->GetQueueCount(2), 1);
  lobby->EnqueueGuest(MakeWalker(), 7, true, true);  // no such line: nobody joins
  EXPECT_EQ(lobby->GetQueueCount(0) + lobby->GetQueueCount(1) + lobby->GetQueueCount(2), 4);
}

TEST_F(RoomBaseTest, TheOfficeListsItsTeachersAndRefusesWhatItHasNot) {
  auto* office = MakeRoom<OfficeRoomMgr>(4, SoldierTreeName::OfficeRoom);
  office->onTap();
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickTeacher"});
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"TeacherListWindow", {4}}}));
  EXPECT_EQ(sounds.count("clickbtn"), 1);
  EXPECT_THROW(office->HasEmptyPlace(), NotImplementedError);
  EXPECT_THROW(office->GetRoom(), NotImplementedError);
  // Not every operation the office lacks raises: SetPlayer is accepted and does nothing.
  EXPECT_NO_THROW(office->SetPlayer(nullptr));
}

TEST_F(RoomBaseTest, AnOperationAKindLeavesOutRaisesNamingTheKindWhileSilentAnswersStay) {
  auto* office = MakeRoom<OfficeRoomMgr>(4, SoldierTreeName::OfficeRoom);
  auto* lobby = MakeRoom<LobbyManager>(1, SoldierTreeName::CheckIn);
  auto* dressing = MakeRoom<DressingRoomManager>(3, SoldierTreeName::DressingRoom);
  auto* dining = MakeRoom<DiningMgr>(12, SoldierTreeName::DiningRoom);
  auto* desk = MakeRoom<DormCheckControl>(2, SoldierTreeName::GoDorm);
  auto* placeholder = MakeRoom<PlaceholderRoom>(20, SoldierTreeName::Battlefield);
  // The message names the operation, the class and the building id, so a wrong call can be traced
  // to its room. The text is compared in full, and changing the wording means changing these
  // cases.
  struct Case {
    RoomBase* room;
    std::function<void(RoomBase&)> call;
    std::string message;
  };
  const std::vector<Case> cases{
      {office, [](RoomBase& r) { r.HasEmptyPlace(); },
       "HasEmptyPlace is not implemented on OfficeRoomMgr (the room of building 4)"},
      {office, [](RoomBase& r) { r.ActivityAdvanced(); },
       "ActivityAdvanced is not implemented on OfficeRoomMgr (the room of building 4)"},
      {lobby, [](RoomBase& r) { r.GetPoint(); },
       "GetPoint is not implemented on LobbyManager (the room of building 1)"},
      {lobby, [](RoomBase& r) { r.GetRoom(0, 1); },
       "GetRoom is not implemented on LobbyManager (the room of building 1)"},
      {dressing, [](RoomBase& r) { r.SetPlayer(nullptr); },
       "SetPlayer is not implemented on DressingRoomManager (the room of building 3)"},
      {dining, [](RoomBase& r) { r.GetPlayerIndex(nullptr); },
       "GetPlayerIndex is not implemented on DiningMgr (the room of building 12)"},
      {desk, [](RoomBase& r) { r.GetPoint(); },
       "GetPoint is not implemented on DormCheckControl (the room of building 2)"},
      {placeholder, [](RoomBase& r) { r.GetRoom(); },
       "GetRoom is not implemented on PlaceholderRoom (the room of building 20)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.call(*c.room);
      // Reached only if the call returned normally. An exception of another type is not caught
      // below and fails the whole test.
      ADD_FAILURE() << "no error raised";
    } catch (const NotImplementedError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Kinds that answer an operation silently keep doing so.
  EXPECT_NO_THROW(office->SetPlayer(nullptr));
  // Whether an operation raises depends on the kind: ActivityAdvanced raises on the office but is
  // silent on the lobby, and GetPlayerIndex raises on the dining room but gives 0 on the dressing
  // room.
  EXPECT_NO_THROW(lobby->ActivityAdvanced());
  EXPECT_NO_THROW(desk->SetPlayer(nullptr));
  EXPECT_EQ(dressing->GetPlayerIndex(nullptr), 0);
  EXPECT_FALSE(placeholder->HasEmptyPlace());
}

TEST_F(RoomBaseTest, TheBuildEffectPlaysItsSoundsAndShowsTheEffectHiddenAtStart) {
  auto* room = MakeRoom(6, SoldierTreeName::S1Room2);
  room->effBuild = engine::GameObject::create("eff", room->gameObject());
  // The effect is created visible and gets hidden once the room has run, so time has to pass
  // before the first check.
  Step(0.1);
  EXPECT_FALSE(room->effBuild->activeSelf());
  room->ShowBuildEffect();
  EXPECT_TRUE(room->effBuild->activeSelf());
  // Both sounds belong to one call, and the build sound comes first.
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"ui_build_up", "firework"}));
}

}  // namespace
