// The whole academy at work on the shipped data: a saved game with every chapter-1 room built, started as the
// runner starts it, played for 30 simulated minutes.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/rooms/AdvancedS1Manager.h"
#include "academy/rooms/BedRoomBase.h"
#include "academy/rooms/DiningMgr.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierScene.h"
#include "bridge/RecordingHost.h"
#include "core/effects/GameSceneMgr.h"
#include "core/startup/GameScenes.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Time.h"
#include "engine/store/SqlitePrefs.h"
#include "engine/values/Random.h"
#include "tests/support/AllRoomsSave.h"
#include "tests/support/StartAcademyGame.h"

namespace {

// The number written into the save and expected back after the start.
constexpr int Soldiers = 30;

class AllRoomsScenario : public ::testing::Test {
 protected:
  // The asset root, the random seed and the filled store must be in place before Start, which
  // reads them. The fixed seed makes the random choices of the soldiers repeat from run to run.
  AllRoomsScenario() {
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    engine::Random::shared().setSeed(12);
    AllRoomsSave::Options options;
    options.soldiers = Soldiers;
    AllRoomsSave::Write(engine::Prefs::useMemory(), options);
  }
  ~AllRoomsScenario() override {
    // Members are destroyed only after this body, so the runtime is ended by hand here, while the
    // scene extensions and the change listeners it may still use exist.
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
  }

  // The real start on the saved store: "Star", the loading screen, "Game_0".
  bool Start() {
    // emplace builds a fresh runtime, so a test can reset the old one and call Start again to play
    // a restart.
    runtime.emplace();
    return StartAcademyGame(*runtime);
  }

  // A handle whose soldier is gone gives null, and dynamic_cast passes null on, so dead entries
  // and other kinds of soldier are both left out.
  static std::vector<SoldierControl*> Alive() {
    std::vector<SoldierControl*> out;
    for (auto& h : SoldierManager::SoldierList)
      if (auto* s = dynamic_cast<SoldierControl*>(h.get())) out.push_back(s);
    return out;
  }
  template <class Room>
  static std::vector<Room*> RoomsOf() {
    std::vector<Room*> out;
    for (auto& h : BuildMgr::Instance->buildList)
      if (auto* r = dynamic_cast<Room*>(h.get())) out.push_back(r);
    return out;
  }

  std::optional<engine::Runtime> runtime;
  RecordingHost host;
};

TEST_F(AllRoomsScenario, EveryRoomIsVisitedAndGoldRisesByExactlyWhatTheSoldiersPaid) {
  // The capture begins before Start, so errors logged during loading count in the check at the end
  // too.
  engine::Log::Capture log;
  ASSERT_TRUE(Start());
  ASSERT_EQ(int(Alive().size()), Soldiers) << "the saved soldiers are back";
  for (int g : {1, 2, 3, 5, 9, 11, 12, 26}) EXPECT_TRUE(BuildMgr::Instance->GetBuild(g)->IsBuild()) << g;

  // Read after the start, so the gold restored from the save is not taken for income.
  const double gold0 = DatasManager::PlayerGold();
  // The course report hands the paid sum on every 300 s and starts it again from 0.
  double paid = 0, lastTotal = GameSceneMgr::TotalPayIncome;
  auto& soldierRecord = *DatasManager::GetUserData<BeanSolider>();
  auto experience = [&] {
    std::map<int, std::pair<int, int>> out;  // level and experience per soldier type
    // Level and experience are kept together, because a level-up may lower the experience figure
    // while the pair still differs from the old one.
    for (int g = 1; g <= 4; ++g) out[g] = {soldierRecord.GetSoliderLv(g), soldierRecord.GetSoliderExp(g)};
    return out;
  };
  const auto exp0 = experience();

  std::set<SoldierTreeName> entered;
  std::set<const RoomItemBase*> bedsTaken, bedsFreed;
  std::map<const RoomItemBase*, bool> bedWasUsed;
  int mostDinersAtOnce = 0;
  // Holds the rank a soldier had when first seen in a hall; an entry exists only while the soldier
  // is inside.
  std::map<const SoldierControl*, int> rankInHall;
  bool advancedOne = false;
  auto dorms = RoomsOf<DormMgr>();
  auto halls = RoomsOf<DiningMgr>();
  ASSERT_FALSE(dorms.empty());
  ASSERT_FALSE(halls.empty());

  // The callback samples the running game and returns false each time, so the run is never cut
  // short and lasts the full 1800 seconds.
  runtime->runUntil(30 * 60, [&] {
    const double total = GameSceneMgr::TotalPayIncome;
    // A total below the last one means the sum was started again, and then the whole new total is
    // fresh income. For example 100, 130, 20 adds 30 and then 20, not -110.
    paid += total >= lastTotal ? total - lastTotal : total;
    lastTotal = total;
    for (auto* s : Alive()) {
      entered.insert(s->CurrentTree);
      const bool inHall =
          s->CurrentTree == SoldierTreeName::S1Advanced || s->CurrentTree == SoldierTreeName::S1Advanced2;
      // The rank is noted once per stay. Going straight from one advanced hall to the other counts
      // as the same stay.
      if (inHall && !rankInHall.count(s)) rankInHall[s] = int(s->rank);
      if (!inHall && rankInHall.count(s)) {
        advancedOne = advancedOne || int(s->rank) > rankInHall[s];
        // Erasing the entry lets a later visit be measured from the rank the soldier has by then.
        rankInHall.erase(s);
      }
    }
    for (auto* dorm : dorms)
      for (auto& h : dorm->roomItemControls)
        if (auto* bed = h.get()) {
          if (bed->IsUse()) bedsTaken.insert(bed);
          // The map gives false for a bed it has not seen, so a bed that is free at the first
          // sample does not count as freed. Only a change from used to free between two samples
          // does.
          if (bedWasUsed[bed] && !bed->IsUse()) bedsFreed.insert(bed);
          bedWasUsed[bed] = bed->IsUse();
        }
    for (auto* hall : halls) {
      int diners = 0;
      // The condition adds 1 or 0, and the handle is tested first so that an empty one is not
      // followed.
      for (auto& h : hall->roomItemControls) diners += h.get() && h->IsUse();
      mostDinersAtOnce = std::max(mostDinersAtOnce, diners);
    }
    return false;
  });

  for (int i = 0; i < SoldierTreeNameCount; ++i) {
    auto tree = SoldierTreeName(i);
    // These four trees are exempt; the run has to show a soldier in each of the others at least
    // once.
    if (tree == SoldierTreeName::Battlefield || tree == SoldierTreeName::Fight || tree == SoldierTreeName::Dead ||
        tree == SoldierTreeName::Victory)
      continue;
    EXPECT_TRUE(entered.count(tree)) << EnumName(tree) << " was never entered";
  }
  EXPECT_FALSE(bedsTaken.empty()) << "nobody slept";
  EXPECT_FALSE(bedsFreed.empty()) << "nobody got up again";
  for (auto* hall : halls) {
    int open = 0;
    for (auto& h : hall->roomItemControls) open += h.get() && h->IsUnlock();
    EXPECT_EQ(open % 2, 0) << "dining places open in pairs";
  }
  EXPECT_GE(mostDinersAtOnce, 2) << "a pair of places in use at once";
  EXPECT_TRUE(advancedOne) << "no soldier left a hall with a higher rank";
  // One changed pair among the four soldier types is enough to make the maps differ.
  EXPECT_NE(experience(), exp0) << "an advancement batch credits experience";

  ASSERT_TRUE(DrinkMgr::Instance);
  EXPECT_GT(DrinkMgr::Instance->Earning(), 0) << "the tavern gathers drink money while soldiers drink";

  EXPECT_GT(paid, 0);
  // The margin is relative because both sides are sums of many floating-point payments: at
  // 1,000,000 paid, a difference of 1 is allowed. The check also fails if gold is spent during the
  // run.
  EXPECT_NEAR(DatasManager::PlayerGold() - gold0, paid, 1e-6 * paid);

  // Every room, facility and figure a tree names stands in the scene: a played half hour logs no error.
  for (const auto& entry : log.lines()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(AllRoomsScenario, ASoldierSavedAsleepWakesInTheSameBedAfterARestartAndFreesItOnLeaving) {
  ASSERT_TRUE(Start());
  SoldierControl* sleeper = nullptr;
  // The wait ends at the first sample with a soldier in GoDorm that both uses a bed and still has
  // one appointed. Being in the tree is not enough, since the soldier may still be on its way.
  ASSERT_TRUE(runtime->runUntil(30 * 60, [&] {
    for (auto* s : Alive())
      if (s->CurrentTree == SoldierTreeName::GoDorm && s->sBean.useBed && s->AppointBedFacility.get()) sleeper = s;
    return sleeper != nullptr;
  }));
  const RoomItemBase* bed = sleeper->AppointBedFacility.get();
  ASSERT_TRUE(bed->trainingData.standPoint.get());
  EXPECT_LT(engine::Vec2::distance(sleeper->transform().position().xy(),
                                   bed->trainingData.standPoint->transform().position().xy()),
            0.1f)
      << "it lies on its bed, not at the desk";
  // The bed index and the dormitory's number are copied as plain values, because the bed and the
  // soldier do not outlive the runtime that is reset below. The index alone would not do, as beds
  // of different dormitories can share it.
  const int bedIndex = bed->index;
  const int dorm = bed->GetRoomBase()->buildId;
  const double gold = DatasManager::PlayerGold();
  runtime->focus(false);  // the game saves its records and its soldiers

  // A new process on what the store saved.
  auto saved = static_cast<engine::MemoryPrefs&>(engine::Prefs::current()).saved();
  // The saved data was copied out beforehand, so whatever the old runtime does to its store while
  // ending cannot reach the new game.
  runtime.reset();
  engine::Prefs::install(std::make_unique<engine::MemoryPrefs>(std::move(saved)));
  ASSERT_TRUE(Start());
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
  // Soldier names count on after a restart: the sleeper is found by its bed.
  engine::Handle<SoldierControl> back;
  for (auto* s : Alive())
    if (auto* b = s->AppointBedFacility.get(); b && b->index == bedIndex && b->GetRoomBase()->buildId == dorm) back = s;
  ASSERT_TRUE(back.alive()) << "the bed holder is back in its bed";
  EXPECT_EQ(back->CurrentTree, SoldierTreeName::GoDorm);
  // The bed is held apart from the soldier, so it can still be watched after the soldier has let
  // go of it.
  engine::Handle<RoomItemBase> itsBed = back->AppointBedFacility.get();
  EXPECT_TRUE(itsBed->IsUse());

  // The wait also ends if the soldier is gone, and that test comes first so a dead handle is not
  // followed. Freeing the bed is given a few more seconds below because it need not happen at the
  // moment the tree changes.
  ASSERT_TRUE(runtime->runUntil(120, [&] { return !back.alive() || back->CurrentTree == SoldierTreeName::LeaveDorm; }));
  ASSERT_TRUE(runtime->runUntil(5, [&] { return !itsBed->IsUse(); })) << "LeaveDorm frees the bed";
}

TEST(AllRoomsSave, AGameWrittenToAFileReopensWithEveryRoomBuiltAndItsSoldiers) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  const auto file = std::filesystem::temp_directory_path() /
                    ("all-rooms-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".sqlite");
  // A file left by an earlier run with the same seed would bring old records into the test.
  std::filesystem::remove(file);
  AllRoomsSave::Options options;
  options.soldiers = 17;
  {
    // The raw pointer is kept because install takes over ownership; it stays usable until another
    // store is installed.
    auto* store = new engine::SqlitePrefs(file);
    engine::Prefs::install(std::unique_ptr<engine::Prefs>(store));
    AllRoomsSave::Write(*store, options);
  }
  // A second store on the same path has to read everything from the file, so the checks below see
  // what was really written and not values still in memory.
  engine::Prefs::install(std::make_unique<engine::SqlitePrefs>(file));  // as a new process opens it
  auto& prefs = engine::Prefs::current();
  EXPECT_EQ(prefs.getInt("Guide1", 0), 1);
  auto soldiers = engine::json::parse<std::vector<SoldierSaveState>>(prefs.getString("SoldierState"), "SoldierState");
  ASSERT_EQ(soldiers.size(), 17u);
  std::set<int> trees;
  for (const auto& s : soldiers) trees.insert(s.treeState);
  // The set drops repeats, so equal sizes mean that 17 soldiers were enough to reach every tree at
  // least once.
  EXPECT_EQ(trees.size(), AllRoomsSave::Trees().size()) << "dealt over every tree";
  {
    // The inner block ends the runtime before the store is changed and the file removed.
    engine::Runtime runtime;
    auto* manager = engine::GameObject::create("Datas")->addComponent<DatasManager>();
    manager->LoadEntity(1);
    auto& chapter = *DatasManager::GetUserData<BeanChapter>();
    for (const auto& b : DatasManager::GetUserData<DataBuilder>()->GetAllBuilder())
      EXPECT_TRUE(chapter.GetBuilderHasBuilded(b.Group)) << b.Group;
    EXPECT_EQ(chapter.GetHasSeatNumber(11), 2);
    EXPECT_EQ(DatasManager::PlayerGold(), options.gold);
  }
  // The file store is replaced first, since some systems refuse to delete a file that is still
  // open.
  engine::Prefs::useMemory();
  std::filesystem::remove(file);
  ChangeNotify::Reset();
}

}  // namespace
