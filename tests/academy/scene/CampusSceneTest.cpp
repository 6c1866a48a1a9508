// The campus beside the rooms in the game scene: the recruitment office, the timed facilities, teachers,
// administrators, region locks and the road block placed from the shipped layout, and a play of the game scene as
// the runner builds it with those buildings built.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "academy/facilities/DrinkMgr.h"
#include "academy/facilities/FacilityBuildLook.h"
#include "academy/facilities/HolyWaterMgr.h"
#include "academy/facilities/MagicTreeMgr.h"
#include "academy/facilities/RecruitMgr.h"
#include "academy/facilities/SceneShopMgr.h"
#include "academy/rooms/DiningMgr.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/rooms/RoomManager.h"
#include "academy/scene/CampusScene.h"
#include "academy/scene/GameSkeletons.h"
#include "academy/soldiers/SoldierScene.h"
#include "academy/staff/AdminCtr.h"
#include "academy/staff/TeacherMgr.h"
#include "core/startup/GameScenes.h"
#include "data/buildings/DataBuilder.h"
#include "data/records/BeanSolider.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Scenes.h"
#include "tests/academy/WireFixture.h"
#include "tests/support/StartAcademyGame.h"

namespace campus_scene_test {

class CampusSceneTest : public wiretests::WireFixture {};

TEST_F(CampusSceneTest, TheFacilitiesStaffAndLocksStandFromTheShippedLayoutWithoutAFault) {
  engine::Log::Capture log;
  auto* academy = BuildAcademy();
  ASSERT_NE(academy, nullptr);
  Step(0.05);
  const auto& report = AcademyScene::LastReport();
  EXPECT_TRUE(report.missing.empty()) << report.missing.front();
  EXPECT_TRUE(report.unread.empty()) << report.unread.front();
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << log.lines().front().text;

  // The office is a sibling of the build manager; building 4 is no room, building 17 is the teachers' office.
  auto* office = academy->find("RecruitMgr");
  ASSERT_NE(office, nullptr);
  EXPECT_NE(office->getComponent<RecruitMgr>(), nullptr);
  EXPECT_EQ(office->parent(), BuildMgr::Instance->gameObject()->parent());
  EXPECT_EQ(BuildMgr::Instance->GetBuild(4), nullptr);
  EXPECT_NE(dynamic_cast<OfficeRoomMgr*>(BuildMgr::Instance->GetBuild(17)), nullptr);
  EXPECT_TRUE(BuildMgr::Instance->GetBuild(17)->buildLockCtr.alive());

  ASSERT_NE(DrinkMgr::Instance, nullptr);
  EXPECT_NE(DrinkMgr::Instance->CamLookPos(), nullptr);
  ASSERT_NE(HolyWaterMgr::Instance(), nullptr);
  EXPECT_NE(HolyWaterMgr::Instance()->CamLookPos(), nullptr);
  ASSERT_NE(MagicTreeMgr::Instance, nullptr);
  ASSERT_NE(SceneShopMgr::Instance, nullptr);
  // First start: the tree and the carriage are ready.
  Step(1.1);
  EXPECT_TRUE(MagicTreeMgr::Instance->CanGetRewarde());
  EXPECT_TRUE(MagicTreeMgr::Instance->viewRewarde->activeSelf());
  EXPECT_TRUE(SceneShopMgr::Instance->CanGetRewarde());

  // One teacher per teacher group, each serving its classroom's tree; none bought in a new game.
  ASSERT_NE(TeacherMgr::Instance, nullptr);
  const auto& files = TeacherMgr::Instance->teacherFiles;
  ASSERT_EQ(files.size(), 8u);
  std::map<int, SoldierTreeName> served;
  for (const auto& f : files) {
    ASSERT_TRUE(f.teacherControl.alive());
    served[f.groupId] = f.teacherControl->forRoom;
    EXPECT_TRUE(TeacherMgr::Instance->IsTeacherLock(f.groupId)) << f.groupId;
    EXPECT_GE(f.teacherControl->patrolPoints.size(), 2u);
  }
  EXPECT_EQ(served[1], SoldierTreeName::S1Room1);
  EXPECT_EQ(served[2], SoldierTreeName::S1Room2);
  auto admins = academy->getComponentsInChildren<AdminCtr>();
  EXPECT_EQ(admins.size(), 2u);

  // Stations carry their device with a name per band and a lesson bar that knows the speed-up look; dining halls
  // carry their decorations.
  auto* classroom = RoomOf<RoomManager>(5);
  ASSERT_NE(classroom, nullptr);
  auto* station = classroom->roomItemControls[0].get();
  EXPECT_TRUE(station->skeletonFacilityAnimation.alive());
  EXPECT_EQ(station->skeletonAnimIdle.size(), std::size_t(GameSkeletons::StationBands));
  auto* bar = station->trainingData.iProgress.get();
  ASSERT_NE(bar, nullptr);
  // The speed-up begins before the bar's first lesson: the bar shows its rainbow look once the lesson starts.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin);
  station->SetProgress(true);
  Step(0.05);
  EXPECT_EQ(bar->sprite, "progress_rainbow");
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedEnd);
  EXPECT_EQ(bar->sprite, "progress_normal");
  station->SetProgress(false);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin);  // heard while hidden too
  EXPECT_EQ(bar->sprite, "progress_rainbow");
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedEnd);
  auto* dining = RoomOf<DiningMgr>(12);
  ASSERT_NE(dining, nullptr);
  EXPECT_EQ(dining->adornControls.size(), 4u);
  EXPECT_EQ(dining->adornControls[0]->groupId, "1201");
  EXPECT_NE(classroom->gameObject()->find("Boss")->getComponent<RoomBossCtr>(), nullptr);

  // A new game: the gate of the rally ground and the wall stay hidden, the road block stands.
  auto locks = academy->getComponentsInChildren<RegionLockClr>();
  ASSERT_EQ(locks.size(), CampusScene::RegionLocks().size());
  for (auto* lock : locks) EXPECT_FALSE(lock->buildLock->activeSelf());
  EXPECT_TRUE(academy->find("RoadBlock")->activeSelf());
}

// In a new game the tavern, the tree and the fountain stand unbuilt behind their build flags and earn nothing; a
// flag builds its facility, which then shows its own look.
TEST_F(CampusSceneTest, AnUnbuiltFacilityShowsItsFlagEarnsNothingAndIsBuiltFromTheFlag) {
  auto* academy = BuildAcademy();
  Step(61);
  std::vector<FacilityBuildLook*> looks = academy->getComponentsInChildren<FacilityBuildLook>();
  ASSERT_EQ(looks.size(), 3u);
  for (auto* look : looks) {
    SCOPED_TRACE(look->buildId);
    EXPECT_TRUE(look->viewLock->activeSelf());
    EXPECT_FALSE(look->viewUnlock->activeSelf());
    ASSERT_TRUE(look->buildLockCtr.alive());
  }
  EXPECT_EQ(DrinkMgr::Instance->Earning(), 0);
  EXPECT_FALSE(DrinkMgr::Instance->iGetGold->activeSelf());
  DrinkMgr::Instance->onTap();
  EXPECT_EQ(windows.opened.back(), (OpenedWindow{"TavernWindow", {13}}));

  FacilityBuildLook* tavern = DrinkMgr::Instance->gameObject()->getComponent<FacilityBuildLook>();
  ASSERT_NE(tavern, nullptr);
  const auto& data = *DatasManager::GetUserData<DataBuilder>();
  DatasManager::SetPlayerHonor(data.BuilderNeedHonor(13));
  DatasManager::SetPlayerGold(data.BuilderBuildCost(13) - 1);
  EXPECT_TRUE(tavern->buildLockCtr->viewCanBuild->activeSelf());  // the flag follows the currencies
  EXPECT_FALSE(tavern->buildLockCtr->skeletonBuild->activeSelf());
  DatasManager::SetPlayerGold(data.BuilderBuildCost(13) + 5);
  EXPECT_TRUE(tavern->buildLockCtr->skeletonBuild->activeSelf());
  tavern->buildLockCtr->btBuildClick->onClick.invoke();
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(13));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), 5);
  EXPECT_FALSE(tavern->viewLock->activeSelf());
  EXPECT_TRUE(tavern->viewUnlock->activeSelf());
  EXPECT_EQ(guide.started, (std::vector<GuideStep>{GuideStep::GuideBar}));
}

// The fountain and the tree are built from their flags on the map as a player taps them; the fountain then fills at
// its first level's rate (not the unbuilt one's nothing), and both collect buttons take taps on the map.
TEST_F(CampusSceneTest, FountainAndTreeBuiltByTapsYieldAndAreCollectedByTapsOnTheMap) {
  BuildAcademy();
  Step(0.05);
  engine::Prefs::current().setInt("GuideHolywater", 1);
  const auto& data = *DatasManager::GetUserData<DataBuilder>();
  DatasManager::SetPlayerHonor(std::max(data.BuilderNeedHonor(27), data.BuilderNeedHonor(28)));
  DatasManager::SetPlayerGold(data.BuilderBuildCost(27) + data.BuilderBuildCost(28));
  auto flagOf = [](engine::Component* facility) {
    auto* look = facility->getComponent<FacilityBuildLook>();
    return look ? look->buildLockCtr.get() : nullptr;
  };

  HolyWaterMgr* fountain = HolyWaterMgr::Instance();
  ASSERT_NE(fountain, nullptr);
  ASSERT_NE(flagOf(fountain), nullptr);
  engine::Input::tap(flagOf(fountain)->gameObject());
  Step(0.05);
  ASSERT_TRUE(Chapter().GetBuilderHasBuilded(28));
  const double perMinute = data.SpecialBuildGetNumber(28, 1);
  ASSERT_GT(perMinute, 0);
  Step(62);  // a minute's production, a step a second
  EXPECT_NEAR(fountain->Earning(), perMinute, perMinute / 20);
  EXPECT_TRUE(fountain->iGetRewarde->activeInHierarchy());
  Step(std::ceil(60 / perMinute));  // a whole rune
  const auto whole = std::int64_t(fountain->Earning());
  ASSERT_GE(whole, 1);
  const double runes = DatasManager::PlayerRunes();
  engine::Input::tap(fountain->iGetRewarde.get());
  Step(0.05);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerRunes(), runes + double(whole));
  EXPECT_FALSE(fountain->iGetRewarde->activeSelf());

  MagicTreeMgr* tree = MagicTreeMgr::Instance;
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(flagOf(tree), nullptr);
  engine::Input::tap(flagOf(tree)->gameObject());
  Step(1.1);
  ASSERT_TRUE(Chapter().GetBuilderHasBuilded(27));
  ASSERT_TRUE(tree->CanGetRewarde());
  auto* collect = tree->viewRewarde->find("collect");
  ASSERT_NE(collect, nullptr);
  ASSERT_TRUE(collect->activeInHierarchy());
  const double soul = DatasManager::PlayerSoliderSoul();
  windows.opened.clear();
  engine::Input::tap(collect);
  Step(0.05);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerSoliderSoul(), soul + tree->GetRewardeValue());
  EXPECT_FALSE(tree->CanGetRewarde());
  EXPECT_TRUE(windows.opened.empty());  // the collect button, not the tree under it
  // The tree itself still opens its window.
  engine::Input::tap(tree->gameObject());
  Step(0.05);
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"SpecialWindow", {27}}}));
}

// A teacher bought in the training-room window appears with its room's presentation and starts its round; a tap on
// an administrator holds it for two seconds.
TEST_F(CampusSceneTest, ABoughtTeacherAppearsThroughTheBuildManagerAndATappedAdministratorWaits) {
  auto* academy = BuildAcademy();
  Step(0.05);
  ASSERT_NE(TeacherMgr::Instance, nullptr);
  ASSERT_TRUE(TeacherMgr::Instance->IsTeacherLock(2));
  Chapter().SetBuilderHasBuilded(6, true);
  Chapter().SetTeacherUnLock(2, true);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TeacherUnlock, std::vector<int>{6});
  Step(1.6);
  EXPECT_FALSE(TeacherMgr::Instance->IsTeacherLock(2));
  TeacherControl* teacher = TeacherMgr::Instance->teacherFiles[1].teacherControl.get();
  ASSERT_EQ(teacher->groupId, 2);
  ASSERT_NE(teacher->Tree(), nullptr);
  EXPECT_TRUE(teacher->Tree()->isRunning());
  const auto start = teacher->transform().position();
  Step(8);
  const auto moved = teacher->transform().position() - start;
  EXPECT_GT(std::abs(moved.x) + std::abs(moved.y), 0.5f);

  auto* admin = academy->getComponentsInChildren<AdminCtr>()[0];
  admin->onTap();
  EXPECT_TRUE(admin->waitAnim);
  const auto held = admin->transform().position();
  Step(1.9);
  EXPECT_TRUE(admin->waitAnim);
  EXPECT_EQ(admin->transform().position().xy(), held.xy());
  Step(0.2);
  EXPECT_FALSE(admin->waitAnim);
}

// A decoration bought in a dining hall appears when the hall refreshes; the wall shows once its head is built and
// hides when a room behind it is built.
TEST_F(CampusSceneTest, DecorationsAndRegionLocksFollowWhatIsBoughtAndBuilt) {
  auto* academy = BuildAcademy();
  Step(0.05);
  auto* dining = RoomOf<DiningMgr>(12);
  ASSERT_NE(dining, nullptr);
  Chapter().SetBuilderHasBuilded(12, true);
  Chapter().SetFacilityLevel("1202", 2);
  dining->RefreshLvAdorn();
  auto* decor = dining->adornControls[1].get();
  EXPECT_TRUE(decor->gameObject()->activeSelf());
  EXPECT_FALSE(decor->lvAdorns[0]->activeSelf());
  EXPECT_TRUE(decor->lvAdorns[1]->activeSelf());
  EXPECT_FALSE(dining->adornControls[0]->gameObject()->activeSelf());

  auto locks = academy->getComponentsInChildren<RegionLockClr>();
  ASSERT_EQ(locks.size(), 2u);
  auto announce = [] { ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild); };
  Chapter().SetBuilderHasBuilded(6, true);
  announce();
  EXPECT_TRUE(locks[0]->buildLock->activeSelf());
  Chapter().SetBuilderHasBuilded(10, true);
  announce();
  EXPECT_FALSE(locks[0]->buildLock->activeSelf());
  EXPECT_TRUE(locks[1]->buildLock->activeSelf());
  EXPECT_LE(BuildMgr::Instance->mtCamera->boundaryMin.y, -40);  // the gate widens the campus to the battlefield
}

// The game scene as the runner builds it, on a save in which the tavern, the fountain, the magic tree and the
// teachers' office stand built and the first teacher is bought.
struct GameRun {
  explicit GameRun(FakeWindows* windows) {
    runtime.emplace();
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    started = StartAcademyGame(*runtime);
    runtime->runUntil(0.1, [] { return false; });
    // In place of the scene's window registry: the port records what is asked of it.
    AcademyServices::InstallWindows(windows);
  }
  ~GameRun() {
    runtime.reset();
    AcademyServices::InstallWindows(nullptr);
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
  }
  std::optional<engine::Runtime> runtime;
  RecordingHost host;
  bool started = false;
};

TEST(CampusScenePlay, TheBuiltFacilitiesEarnTheStaffWalkAndTheOfficesOpenTheirWindows) {
  engine::Prefs::useMemory();
  FakeWindows windows;
  {
    GameRun setup(&windows);
    ASSERT_TRUE(setup.started);
    auto& chapter = *DatasManager::GetUserData<BeanChapter>();
    for (int g : {13, 17, 27, 28}) chapter.SetBuilderHasBuilded(g, true);
    chapter.SetBuilderLevel(28, 1);
    chapter.SetBuilderLevel(27, 1);
    auto tavern = chapter.GetFacilityAttrsByBuild(13);
    ASSERT_TRUE(tavern && !tavern->empty());
    chapter.SetFacilityLevel(tavern->front()->FacilityGroup, 1);
    chapter.SetTeacherUnLock(1, true);
    engine::Prefs::current().setInt("GuideHolywater", 1);
    DatasManager::Instance->SaveBeanEntity();
    engine::Prefs::current().save();
  }
  auto& old = static_cast<engine::MemoryPrefs&>(engine::Prefs::current());
  engine::Prefs::install(std::make_unique<engine::MemoryPrefs>(old.saved()));
  engine::Log::Capture log;
  GameRun run(&windows);
  ASSERT_TRUE(run.started);
  auto* academy = engine::GameObject::findGlobal("Academy");
  ASSERT_NE(academy, nullptr);

  // The first teacher stands at its post and walks its patrol; the others stay hidden.
  ASSERT_NE(TeacherMgr::Instance, nullptr);
  EXPECT_FALSE(TeacherMgr::Instance->IsTeacherLock(1));
  EXPECT_TRUE(TeacherMgr::Instance->IsTeacherLock(2));
  TeacherControl* teacher = TeacherMgr::Instance->teacherFiles[0].teacherControl.get();
  ASSERT_EQ(teacher->groupId, 1);
  auto admins = academy->getComponentsInChildren<AdminCtr>();
  ASSERT_EQ(admins.size(), 2u);
  std::vector<StaffFigure*> staff{teacher, admins[0], admins[1]};
  std::vector<std::set<int>> visited(staff.size());
  auto nearest = [](StaffFigure* f) {
    int best = -1;
    float bestD = 0.3f;
    for (std::size_t i = 0; i < f->patrolPoints.size(); ++i) {
      auto d = f->transform().position().xy() - f->patrolPoints[i]->transform().position().xy();
      float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len < bestD) best = int(i), bestD = len;
    }
    return best;
  };
  for (auto* f : staff) EXPECT_TRUE(f->Tree() && f->Tree()->isRunning()) << f->gameObject()->name();

  run.runtime->runUntil(70, [&] {
    for (std::size_t i = 0; i < staff.size(); ++i)
      if (int w = nearest(staff[i]); w >= 0) visited[i].insert(w);
    return false;
  });
  for (std::size_t i = 0; i < staff.size(); ++i)
    EXPECT_GE(visited[i].size(), 2u) << staff[i]->gameObject()->name() << " walks its posts";

  // The tavern gathered a step of drink money, the fountain filled with runes.
  ASSERT_NE(DrinkMgr::Instance, nullptr);
  const double drink = DatasManager::GetUserData<BeanChapter>()->GetFacilityIncome(13);
  ASSERT_GT(drink, 0);
  EXPECT_DOUBLE_EQ(DrinkMgr::Instance->Earning(), drink);
  EXPECT_TRUE(DrinkMgr::Instance->iGetGold->activeSelf());
  ASSERT_NE(HolyWaterMgr::Instance(), nullptr);
  EXPECT_GT(HolyWaterMgr::Instance()->Earning(), 0);

  // Taps on the recruitment office and on the teachers' office ask for their windows.
  windows.opened.clear();
  engine::Input::tap(academy->find("RecruitMgr"));
  run.runtime->step(1.0 / 60);
  engine::Input::tap(BuildMgr::Instance->GetBuild(17)->gameObject());
  run.runtime->step(1.0 / 60);
  EXPECT_EQ(windows.opened,
            (std::vector<OpenedWindow>{{"GeneralInformationWindow", {2}}, {"TeacherListWindow", {17}}}));

  // Collecting pays the drink money once.
  const double gold = DatasManager::PlayerGold();
  DrinkMgr::Instance->onTap();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + drink);
  EXPECT_EQ(DrinkMgr::Instance->Earning(), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << log.lines().front().text;
}

}  // namespace campus_scene_test
