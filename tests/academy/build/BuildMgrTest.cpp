// The build manager: room registry, heartbeat, tap filter, camera lock and bounds, the advert icons' first
// appearance, and the presentation of builds and level-ups.
#include "academy/build/BuildLockCtr.h"
#include "core/effects/ZoomInOut.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataTeacher.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataAdvert.h"
#include "engine/kernel/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"
#include "tests/academy/AcademyFixture.h"

namespace {

// A test first makes the campus, then its rooms, then the manager, because the manager registers
// the rooms it finds when it is created. Changes are written to the chapter and announced through
// ChangeNotify; the manager answers with effects and camera movements that the tests follow by
// stepping time.
class BuildMgrTest : public AcademyFixture {
 protected:
  // A campus: the camera with its controller and focus, a touch mask, and `gameScene` holding the rooms.
  void MakeCampus() {
    auto* camObj = engine::GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->addComponent<engine::Camera>();
    camObj->addComponent<engine::TouchInputController>();
    // The touch camera and its input controller sit on the same object, which lets the tests reach
    // the controller through the camera.
    camera = camObj->addComponent<engine::TouchCamera>();
    zoom = camObj->addComponent<ZoomInOut>();
    zoom->Camera = camObj->getComponent<engine::Camera>();
    zoom->TouchCamera = camera;
    scene = engine::GameObject::create("Academy");
    mask = engine::GameObject::create("touchMask");
  }
  BuildMgr* MakeManager() {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("BuildMgr");
    auto* mgr = obj->addComponent<BuildMgr>();
    // The scene has to be assigned inside the build scope, as the manager collects its rooms from
    // the scene on creation.
    mgr->gameScene = scene;
    mgr->mtCamera = camera;
    mgr->touchMask = mask;
    // The manager's own campus area. The bounds tests compare it with the area already set on the
    // camera.
    mgr->boundaryMin = {-30, -20};
    mgr->boundaryMax = {30, 20};
    return mgr;
  }
  TestRoom* Room(int id, SoldierTreeName region) {
    auto* room = MakeRoom(id, region, scene);
    // The point the camera moves to for this room. A room without it gets no camera movement and
    // its waiter is called back at once.
    room->camLookPos = engine::GameObject::create("camLookPos", room->gameObject());
    return room;
  }
  // The focus has a live target once a presentation has moved the camera to a room, so this tells
  // whether one took place.
  bool Focused() const { return zoom->TargetTransform.alive(); }

  engine::TouchCamera* camera = nullptr;
  ZoomInOut* zoom = nullptr;
  engine::GameObject* scene = nullptr;
  engine::GameObject* mask = nullptr;
};

TEST_F(BuildMgrTest, RegistersTheRoomsActiveAtCreationAndFindsThemByGroupOrTree) {
  MakeCampus();
  auto* lobby = Room(1, SoldierTreeName::CheckIn);
  auto* classroom = Room(5, SoldierTreeName::S1Room1);
  auto* hidden = Room(6, SoldierTreeName::S1Room2);
  // The room is switched off before the manager exists, so it is left out of the registry and a
  // lookup of its id gives null.
  hidden->gameObject()->setActive(false);
  auto* mgr = MakeManager();
  EXPECT_EQ(BuildMgr::Instance, mgr);
  EXPECT_EQ(mgr->buildList.size(), 2u);
  EXPECT_EQ(mgr->GetBuild(1), lobby);
  EXPECT_EQ(mgr->GetBuild(SoldierTreeName::S1Room1), classroom);
  // An inactive room, an unknown id and a tree name without a room all give null, so callers of
  // GetBuild have to check the result.
  EXPECT_EQ(mgr->GetBuild(6), nullptr);
  EXPECT_EQ(mgr->GetBuild(99), nullptr);
  EXPECT_EQ(mgr->GetBuild(SoldierTreeName::DiningRoom), nullptr);
  EXPECT_NE(mgr->GameCamera(), nullptr);
}

TEST_F(BuildMgrTest, TheHeartbeatBeatsEverySecondFromOneSecondAfterStartAndANewManagerEmptiesIt) {
  MakeCampus();
  int stale = 0;
  // The signal is static, so this listener is still connected when the manager is made. The
  // manager has to empty the signal, or listeners from an earlier campus would go on being called.
  BuildMgr::ActionTimerRefreshForSecond().connect([&] { ++stale; });
  MakeManager();
  int beats = 0;
  // This listener is connected after the manager was made, since one connected earlier would be
  // dropped like the stale one.
  BuildMgr::ActionTimerRefreshForSecond().connect([&] { ++beats; });
  Step(0.95);
  EXPECT_EQ(beats, 0);
  Step(0.1);
  EXPECT_EQ(beats, 1);
  // 3.05 seconds have passed by now, so the beats fell at 1, 2 and 3 seconds.
  Step(2);
  EXPECT_EQ(beats, 3);
  EXPECT_EQ(stale, 0);
}

TEST_F(BuildMgrTest, AdvertIconsAreScheduledAtTheirEnterTimesOnlyOnceTheFirstGuideStepIsDone) {
  MakeCampus();
  MakeManager();
  // The same 200 seconds are enough for all three icons further down, so an empty list here is due
  // to the guide step and not to a short wait.
  Step(200);
  EXPECT_TRUE(adverts.shown.empty());

  // The guide step is looked at when a manager starts, so a second manager is needed for the new
  // value to count.
  engine::Prefs::current().setInt("Guide1", 1);
  MakeManager();
  double start = engine::Time::time();
  Step(200);
  const auto& table = *DatasManager::GetUserData<DataAdvert>();
  ASSERT_EQ(adverts.shown.size(), 3u);
  EXPECT_EQ(adverts.shown[0].first, AdvertType::Expand);
  EXPECT_EQ(adverts.shown[1].first, AdvertType::RewardCoin);
  EXPECT_EQ(adverts.shown[2].first, AdvertType::Speed);
  // The enter times count from the manager's start and are numbered from 1, while the list of
  // shown icons starts at 0. The tolerance covers the length of a frame.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(adverts.shown[i].second - start, table.GetAdvertEnterTime(i + 1), 0.05);
}

TEST_F(BuildMgrTest, TheTrainingSpeedUpFollowsItsBeginAndEndNotifications) {
  MakeCampus();
  auto* mgr = MakeManager();
  Step(0.05);
  mgr->TestSetSpeedUp();
  EXPECT_TRUE(BuildMgr::IsSpeedUpTraning);
  // A notification of another kind must not end the speed-up; it lasts until its own end
  // notification.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::GoldChange);
  EXPECT_TRUE(BuildMgr::IsSpeedUpTraning);
  mgr->TestSetSpeedDown();
  EXPECT_FALSE(BuildMgr::IsSpeedUpTraning);
}

TEST_F(BuildMgrTest, ALockedCameraShowsTheMaskAndTakesNoInput) {
  MakeCampus();
  auto* mgr = MakeManager();
  Step(0.05);
  EXPECT_FALSE(mask->activeSelf());
  mgr->LockCamera(true);
  EXPECT_TRUE(mask->activeSelf());
  // Both the camera and its input controller are switched off, and the unlock below has to bring
  // both back.
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(camera->getComponent<engine::TouchInputController>()->enabled());
  mgr->LockCamera(false);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(camera->getComponent<engine::TouchInputController>()->enabled());
}

TEST_F(BuildMgrTest, TheCampusAreaOnlyGrows) {
  MakeCampus();
  camera->boundaryMin = {-40, -5};
  camera->boundaryMax = {10, 50};
  auto* mgr = MakeManager();
  // Each side keeps the wider value. On x the minimum of -40 and -30 stays -40 and the maximum of
  // 10 and 30 becomes 30; on y the minimum of -5 and -20 becomes -20 and the maximum of 50 and 20
  // stays 50.
  mgr->SetCameraBound();
  EXPECT_EQ(camera->boundaryMin.x, -40);
  EXPECT_EQ(camera->boundaryMin.y, -20);
  EXPECT_EQ(camera->boundaryMax.x, 30);
  EXPECT_EQ(camera->boundaryMax.y, 50);
}

TEST_F(BuildMgrTest, TapsAreFilteredDuringAFightAndOverTheInterface) {
  MakeCampus();
  auto* mgr = MakeManager();
  Step(0.05);
  EXPECT_FALSE(BuildMgr::IsCantClick());
  mgr->onTap();
  // This accepted tap is the reference: the filtered tap below must leave the list of opened
  // windows at one entry.
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"GeneralInformationWindow", {1}}}));
  EXPECT_EQ(sounds.count("clickbtn"), 1);

  BuildMgr::IsFighting = true;
  EXPECT_TRUE(BuildMgr::IsCantClick());
  mgr->onTap();
  EXPECT_EQ(windows.opened.size(), 1u);
  // The fight flag is static. It is reset here so that the interface check below tests the panel
  // alone, and so that later tests do not start in a fight.
  BuildMgr::IsFighting = false;

  auto* canvas = engine::RectTransform::create("Canvas");
  canvas->gameObject()->addComponent<engine::Canvas>();
  auto* panel = engine::RectTransform::create("Panel", canvas->gameObject());
  // The panel is far larger than the pressed point's coordinates, so the press is sure to land on
  // it.
  panel->sizeDelta = {4000, 4000};
  panel->gameObject()->addComponent<engine::Image>();
  engine::Input::press(engine::Vec2{540, 960});
  // The press takes effect for the interface once a frame has processed it.
  Step(1.0 / 60);
  EXPECT_TRUE(BuildMgr::IsCantClick());
  engine::Input::release();
  Step(1.0 / 60);
}

TEST_F(BuildMgrTest, ALevelUpThatChangesNothingVisibleIsSkippedButADormitoryIsPresented) {
  MakeCampus();
  auto* classroom = Room(5, SoldierTreeName::S1Room1);
  auto* dorm = Room(11, SoldierTreeName::GoDorm);
  dorm->isDormOrDinning = true;
  Chapter().SetBuilderHasBuilded(11, true);
  MakeManager();
  Step(0.05);
  // This records the level the room is drawn with. The later notification is compared with that
  // record, so without it the test would not show a plain step from one level to the next.
  classroom->RefreshLvAdorn();
  Chapter().SetBuilderLevel(5, classroom->GetBuildLv() + 1);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{5});
  Step(3);
  // The classroom rose one level but looks the same, so there is no camera movement, no sound and
  // no lock, even after 3 seconds.
  EXPECT_FALSE(Focused());
  EXPECT_EQ(sounds.count("ui_chest_open"), 0);
  EXPECT_TRUE(camera->enabled());

  dorm->RefreshLvAdorn();
  Chapter().SetBuilderLevel(11, 2);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{11});
  EXPECT_FALSE(camera->enabled());  // locked while presenting
  // The sound and the redraw come 1 second after the notification: nothing at 0.9 seconds, both
  // done at 1.1.
  Step(0.9);
  EXPECT_EQ(sounds.count("ui_chest_open"), 0);
  Step(0.2);
  EXPECT_EQ(sounds.count("ui_chest_open"), 1);
  // The drawn level follows when the presentation reaches the room, not when the chapter's level
  // changes.
  EXPECT_EQ(dorm->LastBuildLv, 2);
  Step(0.5);
  // 1.6 seconds have passed, and the presentation of a level-up ends after 1.5.
  EXPECT_TRUE(camera->enabled());
}

TEST_F(BuildMgrTest, TheRallyBuildingRedrawsAtOnceOnEveryLevelUp) {
  MakeCampus();
  auto* rally = Room(10, SoldierTreeName::Battlefield);
  Chapter().SetBuilderHasBuilded(10, true);
  MakeManager();
  Step(0.05);
  rally->RefreshLvAdorn();
  Chapter().SetBuilderLevel(10, rally->GetBuildLv() + 1);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{10});
  // No time is stepped between the notification and this check, so the redraw happens within the
  // call itself, unlike the dormitory's delayed one.
  EXPECT_EQ(rally->LastBuildLv, rally->GetBuildLv());
  EXPECT_EQ(sounds.count("ui_chest_open"), 1);
  Step(3);
  EXPECT_EQ(sounds.count("ui_chest_open"), 1);  // nothing else changed: no presentation
}

TEST_F(BuildMgrTest, AFirstShownGemAdornmentSoundsOnceAndIsPresented) {
  MakeCampus();
  auto* classroom = Room(5, SoldierTreeName::S1Room1);
  classroom->gemAdorn = engine::GameObject::create("gem", classroom->gameObject());
  MakeManager();
  Step(0.05);
  // The room is drawn once while the skill is still locked, so the gem counts as newly shown when
  // the unlock arrives.
  classroom->RefreshLvAdorn();
  Chapter().SetBuildSpecialSkillUnLock(5, true);
  // The level itself has not changed here. The level-up notification also announces the unlocked
  // skill, and the gem is what makes the change visible.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{5});
  EXPECT_EQ(sounds.count("ui_chest_open"), 1);
  Step(2);
  // The gem has already sounded at once, so the presentation that follows must not play the same
  // sound a second time.
  EXPECT_EQ(sounds.count("ui_chest_open"), 1);
  EXPECT_TRUE(Focused());
}

TEST_F(BuildMgrTest, ANewRoomShowsItsBuildEffectAndHoldsTheCameraTwoSeconds) {
  MakeCampus();
  auto* room = Room(6, SoldierTreeName::S1Room2);
  room->effBuild = engine::GameObject::create("eff", room->gameObject());
  MakeManager();
  Step(0.05);
  Chapter().SetBuilderHasBuilded(6, true);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild, std::vector<int>{6});
  // The camera takes 1 second to reach the room; the effect and its sound start after that.
  Step(1.05);
  EXPECT_TRUE(Focused());
  EXPECT_TRUE(room->effBuild->activeSelf());
  EXPECT_EQ(sounds.count("firework"), 1);
  EXPECT_EQ(sounds.count("ui_chest_open"), 0);
  Step(1.9);
  // The effect holds the camera for 2 seconds from its start at 1 second. It is still locked at
  // 2.95 seconds and free at 3.15.
  EXPECT_FALSE(camera->enabled());
  Step(0.2);
  EXPECT_TRUE(camera->enabled());
}

// Two presentations overlap: the build's (2 s of effect) outlasts the level-up's; the camera stays locked until the
// later one ends, and a build presentation started meanwhile holds it too.
TEST_F(BuildMgrTest, OverlappingPresentationsKeepTheCameraLockedUntilTheLastEnds) {
  MakeCampus();
  auto* built = Room(6, SoldierTreeName::S1Room2);
  auto* dorm = Room(11, SoldierTreeName::GoDorm);
  // Marked as a dormitory so that its level-up is presented even without a visible difference.
  dorm->isDormOrDinning = true;
  auto* mgr = MakeManager();
  Step(0.05);
  Chapter().SetBuilderHasBuilded(6, true);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild, std::vector<int>{6});  // ends at 3 s
  Step(0.5);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{11});  // ends 1.5 s later
  mgr->BuildAnimation(built);                                                          // ends 1 s later
  // The manager counts the running presentations, and the camera is unlocked when the count
  // returns to 0. A simple on/off lock would be released by the first one to end.
  EXPECT_EQ(mgr->Presenting(), 3);
  // The clock now stands at 2.1 seconds. The build presentation ended at 1.5 and the level-up at
  // 2.0, while the first refresh runs until 3.0.
  Step(1.6);  // the level-up and the build presentation are over, the build's refresh still presents
  EXPECT_EQ(mgr->Presenting(), 1);
  EXPECT_FALSE(camera->enabled());
  EXPECT_TRUE(mask->activeSelf());
  Step(1.0);
  EXPECT_EQ(mgr->Presenting(), 0);
  EXPECT_TRUE(camera->enabled());
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_TRUE(camera->getComponent<engine::TouchInputController>()->enabled());
}

// A room without a focus point, or a scene without the camera focus, still answers its waiter.
TEST_F(BuildMgrTest, ACameraLookWithNothingToFocusCallsBackAtOnce) {
  MakeCampus();
  auto* withPoint = Room(5, SoldierTreeName::S1Room1);
  // Made with MakeRoom and not with Room, so this room has no camLookPos.
  auto* without = MakeRoom(6, SoldierTreeName::S1Room2, scene);
  Step(0.05);
  int calls = 0;
  without->SetCamLook(10, [&] { ++calls; });
  // The callback has to come within the call, since a presentation waiting for it would otherwise
  // hold its lock forever.
  EXPECT_EQ(calls, 1);
  engine::destroy(zoom);
  Step(0.05);
  // Makes sure the focus is really gone; with it still present, the next call would test an
  // ordinary camera movement.
  ASSERT_EQ(ZoomInOut::Instance, nullptr);
  withPoint->SetCamLook(10, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  Step(1);
  // One more second passes to show that no late second callback follows the immediate one.
  EXPECT_EQ(calls, 2);
}

TEST_F(BuildMgrTest, BuildingSixOffersTheRecruitmentGuideFromLevelTen) {
  MakeCampus();
  auto* room = Room(6, SoldierTreeName::S1Room2);
  Chapter().SetBuilderHasBuilded(6, true);
  MakeManager();
  Step(0.05);
  // Level 9 is just below the limit and level 10 is on it. The single entry in the final list
  // shows that 9 starts nothing.
  for (int level : {9, 10}) {
    room->RefreshLvAdorn();
    Chapter().SetBuilderLevel(6, level);
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderLvUp, std::vector<int>{6});
    // Gives each level-up time to finish before the next one is announced.
    Step(2);
  }
  EXPECT_EQ(guide.started, std::vector<GuideStep>{GuideStep::GuideRecruit});
}

TEST_F(BuildMgrTest, ATeacherUnlockedInTheRoomWindowAppearsWithItsRoom) {
  MakeCampus();
  Room(5, SoldierTreeName::S1Room1);
  MakeManager();
  Step(0.05);
  const auto& data = *DatasManager::GetUserData<DataBuilder>();
  // The teacher is found through the building's function type, not its id, in the same table the
  // game data uses.
  int teacher = DatasManager::GetUserData<DataTeacher>()->GetTheachersGroupOnBuildId(data.FuncBuildType(5));
  ASSERT_GT(teacher, 0);
  teachers.locked = {teacher};
  // The notification names the room, 5, and not the teacher, so the manager has to work out which
  // teacher belongs there.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TeacherUnlock, std::vector<int>{5});
  Step(1.1);
  EXPECT_EQ(teachers.shownTeachers, std::vector<int>{teacher});
  EXPECT_EQ(sounds.count("ui_chest_open"), 1);
}

TEST_F(BuildMgrTest, AGroupWithoutARoomIsSkippedAndOtherKindsAreIgnored) {
  MakeCampus();
  MakeManager();
  Step(0.05);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild, std::vector<int>{42});
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::RunesLvUp, std::vector<int>{5});
  Step(0.05);
  // A skipped group must not leave a lock behind: with no room to present, nothing would come
  // along later to release it.
  EXPECT_TRUE(camera->enabled());
  EXPECT_FALSE(Focused());
}

}  // namespace

namespace {

TEST_F(BuildMgrTest, TapsAreFilteredWhileTheCampusCameraIsDragged) {
  MakeCampus();
  auto* mgr = MakeManager();
  Step(0.05);
  engine::Input::press(engine::Vec2{300, 300});
  Step(1.0 / 60);
  EXPECT_FALSE(BuildMgr::IsCantClick());  // a press alone is still a tap
  // A move of 200 units with the finger down turns the press into a drag.
  engine::Input::moveTo(engine::Vec2{500, 300});
  Step(1.0 / 60);
  // Checked first, because the filter below would be tested without a reason if the move had not
  // counted as a drag.
  ASSERT_TRUE(camera->getComponent<engine::TouchInputController>()->isDragging());
  EXPECT_TRUE(BuildMgr::IsCantClick());
  mgr->onTap();
  EXPECT_TRUE(windows.opened.empty());
  engine::Input::release();
  Step(1.0 / 60);
}

}  // namespace

namespace {

TEST_F(BuildMgrTest, RefreshingEveryRoomLogsARoomsErrorAndGoesOn) {
  MakeCampus();
  Room(999, SoldierTreeName::S1Room8);  // no record in the chapter: its refresh fails
  auto* good = Room(6, SoldierTreeName::S1Room2);
  good->viewUnlock = engine::GameObject::create("viewUnlock", good->gameObject());
  // Hidden by hand, so that finding it active later proves the refresh reached this room.
  good->viewUnlock->setActive(false);
  Chapter().SetBuilderHasBuilded(6, true);
  auto* mgr = MakeManager();
  // The capture starts after the manager is made, so it holds just the errors of the refresh.
  engine::Log::Capture log;
  mgr->RefreshAllBuild();
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
  // The good room was made after the failing one, and it is refreshed all the same.
  EXPECT_TRUE(good->viewUnlock->activeSelf());
  EXPECT_EQ(sounds.count("firework"), 2);  // both rooms showed the effect before refreshing
}

}  // namespace

namespace {

TEST_F(BuildMgrTest, WarriorTwoUnlockedWidensTheCampusAtStartAndAShownRegionLockWidensItToo) {
  MakeCampus();
  camera->boundaryMin = {-10, -10};
  camera->boundaryMax = {10, 10};
  // The unlock is written before the manager is made and no notification is sent, so the wider
  // area has to come from the manager's start.
  DatasManager::GetUserData<BeanSolider>()->SetSoliderIsUnlock(2, true);
  MakeManager();
  Step(0.05);
  EXPECT_EQ(camera->boundaryMin.x, -30);
  EXPECT_EQ(camera->boundaryMax.y, 20);

  engine::GameObject* obj = nullptr;
  {
    engine::BuildScope scope;
    obj = engine::GameObject::create("RegionLock");
    auto* lock = obj->addComponent<RegionLockClr>();
    // Building 1 stands in a fresh chapter, so this build lock is shown on its first step, and
    // showing it is what widens the area.
    lock->lockBuilds = {{}, {"1"}, false, true};
    lock->isSetCamBound = true;
    lock->boundaryMin = {-5, -60};
    lock->boundaryMax = {45, 5};
    lock->buildLock = engine::GameObject::create("sign", obj);
  }
  Step(0.05);
  // The lock's -60 goes beyond the campus's -20, and its 45 goes beyond 30, so these two sides
  // move outward.
  EXPECT_EQ(camera->boundaryMin.y, -60);
  EXPECT_EQ(camera->boundaryMax.x, 45);
  EXPECT_EQ(camera->boundaryMin.x, -30);  // never shrinks
}

}  // namespace

namespace {

// A save made while the office's row still said "not built" gets the office once the campus starts; a building
// whose row does not stand from the start is left as the save has it.
TEST_F(BuildMgrTest, TheOfficeStandsFromTheStartWhenItsRowSaysSo) {
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  auto* tables = DatasManager::GetUserData<DataBuilder>();
  ASSERT_TRUE(chapter && tables);
  // The tables hand out read-only rows, so the cast is needed to give the office's row its new
  // default for this test.
  const_cast<Builder*>(tables->GetBuilder(17))->DefaultStatus = 1;
  // Puts the save into the older state: the row says the office stands, the record says it does
  // not.
  chapter->SetBuilderHasBuilded(17, false);
  // Building 18 is the control case. These checks make sure that neither its row nor its record
  // says it is built.
  ASSERT_EQ(tables->GetBuilder(18)->DefaultStatus, 0);
  ASSERT_FALSE(chapter->GetBuilderHasBuilded(18));
  MakeCampus();
  MakeManager();
  runtime->step(1.0 / 60);
  // The correction is made when the manager starts, so the row and the record were both prepared
  // before it was created.
  EXPECT_TRUE(chapter->GetBuilderHasBuilded(17));
  EXPECT_FALSE(chapter->GetBuilderHasBuilded(18));
}

}  // namespace
