// The shipped soldier trees: the stops that stand outside the rooms (a drink at the tavern under its one-soldier
// lock and a stop at the teachers' office), each played on a small scene with saved soldiers starting in them; the
// numbering a save relies on; and where a soldier goes after each classroom, by the buildings that stand.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/scene/AcademyKinds.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierRooms.h"
#include "academy/soldiers/SoldierScene.h"
#include "academy/soldiers/SoldierTasks.h"
#include "core/effects/OpeningAnimMgr.h"
#include "data/buildings/DataBuilder.h"
#include "engine/kernel/Log.h"
#include "engine/values/Json.h"
#include "tests/academy/SoldierFixture.h"
#include "tests/academy/WireFixture.h"

namespace soldiertreestests {

using soldiertests::SoldierFixture;

class SoldierTreesTest : public SoldierFixture {
 protected:
  static constexpr engine::Vec3 Tavern{4, 0, 0}, Office{-4, 0, 0};

  SoldierTreesTest() {
    engine::Trees::clear();
    SoldierScene::LoadTrees();
    SoldierTasks::InstallResolver();
    // No build manager here: the office's point stands in for the room's child.
    auto game = engine::Trees::resolver();
    engine::Trees::setResolver([this, game](engine::Variable& v, const nlohmann::json& ref, engine::GameObject* o) {
      if (ref.is_object() && ref.value("buildId", 0) == 17 && office) {
        static_cast<engine::TypedVariable<engine::Handle<engine::GameObject>>&>(v).value = office;
        return true;
      }
      return game && game(v, ref, o);
    });
    OpeningAnimMgr::IsRunOpeningAnim = true;  // only the saved soldiers
    BuildMgr::IsUseDrinkBuild = false;
    MarkGuide1Done();
  }
  ~SoldierTreesTest() override {
    engine::Trees::setResolver(nullptr);
    OpeningAnimMgr::IsRunOpeningAnim = false;
    BuildMgr::IsUseDrinkBuild = false;
  }

  void MakeTavern() {
    auto* obj = engine::GameObject::create("DrinkMgr");
    obj->transform().setPosition(Tavern);
    obj->addComponent<DrinkMgr>();
  }
  void MakeOffice() {
    office = engine::GameObject::create("camLookPos");
    office->transform().setPosition(Office);
  }
  // Soldiers saved at the start of `tree`, side by side near the origin; the manager loads them on its start.
  void Saved(SoldierTreeName tree, int count) {
    std::vector<SoldierSaveState> states(count);
    for (int i = 0; i < count; ++i) {
      states[i].px = std::to_string(i * 0.2);
      states[i].py = "0";
      states[i].flipX = states[i].flipY = 1;
      states[i].treeState = int(tree);
    }
    prefs->setString("SoldierState", engine::json::write(states));
    MakeManager();
    Step();
  }
  static float DistanceTo(const SoldierControl* s, engine::Vec3 p) {
    return engine::Vec2::distance(s->transform().position().xy(), p.xy());
  }

  engine::GameObject* office = nullptr;
};

TEST_F(SoldierTreesTest, OneSoldierDrinksAtTheTavernWhileASecondGoesOnAndTheLockIsFreeAfterwards) {
  Chapter().SetBuilderHasBuilded(13, true);
  MakeTavern();
  Saved(SoldierTreeName::SmallDrink, 2);
  auto soldiers = Soldiers();
  ASSERT_EQ(soldiers.size(), 2u);
  engine::Handle<SoldierControl> drinker = soldiers[0], other = soldiers[1];
  ASSERT_TRUE(runtime->runUntil(0.2, [&] { return other->CurrentTree != SoldierTreeName::SmallDrink; }));
  EXPECT_TRUE(BuildMgr::IsUseDrinkBuild);
  EXPECT_EQ(drinker->CurrentTree, SoldierTreeName::SmallDrink);
  EXPECT_EQ(other->CurrentTree, SoldierTreeName::Leave) << "the tavern is taken: no drink and no waiting";

  bool stoodAtTheTavern = false;
  runtime->runUntil(20, [&] {
    if (drinker.alive() && drinker->CurrentTree == SoldierTreeName::SmallDrink &&
        DistanceTo(drinker.get(), Tavern) < 0.1)
      stoodAtTheTavern = BuildMgr::IsUseDrinkBuild;
    return !drinker.alive() || drinker->CurrentTree != SoldierTreeName::SmallDrink;
  });
  EXPECT_TRUE(stoodAtTheTavern) << "held the lock while standing at the tavern";
  ASSERT_TRUE(drinker.alive());
  EXPECT_EQ(drinker->CurrentTree, SoldierTreeName::Leave);
  EXPECT_FALSE(BuildMgr::IsUseDrinkBuild) << "released before it left";
}

TEST_F(SoldierTreesTest, WithoutATavernBuiltNobodyTakesTheLock) {
  MakeTavern();
  Saved(SoldierTreeName::SmallDrink, 1);
  auto* s = Soldiers()[0];
  ASSERT_TRUE(runtime->runUntil(0.2, [&] { return s->CurrentTree != SoldierTreeName::SmallDrink; }));
  EXPECT_EQ(s->CurrentTree, SoldierTreeName::Leave);
  EXPECT_FALSE(BuildMgr::IsUseDrinkBuild);
}

TEST_F(SoldierTreesTest, AtTheOfficeTheSoldierStandsAMomentThenGoesOnToTheNextStop) {
  Chapter().SetBuilderHasBuilded(17, true);
  MakeOffice();
  engine::Log::Capture log;
  Saved(SoldierTreeName::OfficeRoom, 1);
  engine::Handle<SoldierControl> s = Soldiers()[0];
  ASSERT_TRUE(runtime->runUntil(10, [&] { return DistanceTo(s.get(), Office) < 0.1f; }));
  StepSeconds(1.5);
  EXPECT_EQ(s->CurrentTree, SoldierTreeName::OfficeRoom) << "still standing there";
  ASSERT_TRUE(runtime->runUntil(1, [&] { return s->CurrentTree != SoldierTreeName::OfficeRoom; }));
  EXPECT_EQ(s->CurrentTree, SoldierTreeName::Leave) << "no dormitory stands: out";
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace soldiertreestests

namespace soldiertreestests {

// Saved soldiers resume by node number, so the nodes up to the last one a save can name keep their numbers. A
// change here needs a save migration.
TEST(SoldierTreeNumbering, ThePublishedTreesKeepTheNumbersASavedStepCanName) {
  const std::vector<std::string> classroom{"Selector",
                                           "Sequence",
                                           "AddSoldierToQueue",
                                           "AllocFacility",
                                           "SetSoldierDestinationV2",
                                           "SetSoldierDestinationV2",
                                           "SetFacilityState",
                                           "SetPlayerEvent",
                                           "SoldierUseFacilityTimer",
                                           "SetPlayerEvent",
                                           "SetFacilityState",
                                           "Selector",
                                           "Sequence",
                                           "IsSuccessTrain",
                                           "Payment",
                                           "SetMeme",
                                           "SetMeme",
                                           "SetSoldierDestinationV2",
                                           "CleanSoldierFacility"};
  const std::vector<std::string> hall{"Selector",
                                      "Sequence",
                                      "AddSoldierToQueue",
                                      "AllocAdvanced",
                                      "SetSoldierDestinationV2",
                                      "ActivityAdvanced",
                                      "Wait",
                                      "SetPlayerAnimation",
                                      "Selector",
                                      "Sequence",
                                      "SetSoldierAdvanced",
                                      "SetMeme",
                                      "SetMeme",
                                      "CleanSoldierFacility"};
  const std::vector<std::pair<std::string, std::vector<std::string>>> published{
      {"CheckIn", {"Selector", "Sequence", "SetSoldierDestination", "AddSoldierToQueue", "Payment"}},
      {"DressingRoom",
       {"Selector", "Sequence", "SetSoldierDestination", "AddSoldierToQueue", "SetInDressingCount", "ChangeDress",
        "SetSoldierDestinationV2", "Payment"}},
      {"S1Room1", classroom},
      {"S1Room2", classroom},
      {"S1Room3", classroom},
      {"S1Room4", classroom},
      {"S1Room5", classroom},
      {"S1Room6", classroom},
      {"S1Room7", classroom},
      {"S1Room8", classroom},
      {"S1Advanced", hall},
      {"S1Advanced2", hall},
      {"GoDorm",
       {"Selector", "Sequence", "AddSoldierToQueue", "Payment", "AllocFacility", "SetSoldierDestinationV2",
        "SetSoldierDestinationV2", "SetBedActivate", "SetPlayerSleep", "SoldierUseFacilityTimer", "SetPlayerSleep",
        "SetBedActivate"}},
      {"DiningRoom",
       {"Selector", "Sequence", "AddSoldierToQueue", "AllocFacility", "SetSoldierDestinationV2", "SetPlayerAnimation",
        "SoldierUseFacilityTimer", "Payment", "CleanSoldierFacility"}},
      {"SmallDrink",
       {"Selector", "Sequence", "HasBuildById", "IsUseDrinkBuild", "SetSoldierDestinationV2", "Wait",
        "IsUseDrinkBuild"}},
      {"OfficeRoom", {"Selector", "Sequence", "SetSoldierDestinationV2", "Wait"}},
      {"Leave", {"Sequence", "SetSoldierDestination", "DestroySoldier"}},
      {"LeaveDorm", {"Sequence", "SetBedActivate", "CleanSoldierFacility", "SetSoldierDestination", "DestroySoldier"}},
  };
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  engine::Trees::clear();
  SoldierScene::LoadTrees();
  for (const auto& [name, nodes] : published) {
    SCOPED_TRACE(name);
    auto tree = engine::Trees::get(name);
    ASSERT_TRUE(tree);
    ASSERT_GE(tree->nodes().size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(tree->nodes()[i].className, nodes[i]) << "node " << i;
  }
  engine::Trees::clear();
}

}  // namespace soldiertreestests

namespace soldiertreestests {

TEST(SoldierTreeNumbering, EverySoldierCarriesOneShippedTreePerTreeName) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  engine::Trees::clear();
  SoldierScene::LoadTrees();
  engine::Runtime runtime;
  auto* tpl = SoldierScene::MakeTemplate(nullptr);
  std::vector<std::string> carried;
  for (auto* bt : tpl->getComponents<engine::BehaviorTree>()) carried.push_back(bt->treeName());
  std::vector<std::string> names;
  for (int i = 0; i < SoldierTreeNameCount; ++i) names.emplace_back(EnumName(SoldierTreeName(i)));
  EXPECT_EQ(carried, names);
  engine::Trees::clear();
}

}  // namespace soldiertreestests

namespace soldiertreestests {

// Where a soldier goes after its lesson, on the academy the game scene builds: for each campus (the buildings
// standing beyond a new game's), one soldier saved in each built classroom just after its lesson and its fee,
// resumed, and the tree it switches to.
class SoldierRoutingTest : public wiretests::WireFixture {
 protected:
  using Next = std::map<SoldierTreeName, SoldierTreeName>;
  // The classroom buildings: 5, 6 (rank 0's band, then hall 9), 7, 8 (rank 1's, then hall 26), 15, 18, 19, 20.
  // The fallbacks the trees name: dining hall 12, tavern 13, teachers' office 17, check-in desk 2, dormitories
  // 11, 14, 24.
  SoldierRoutingTest() { OpeningAnimMgr::IsRunOpeningAnim = true; }  // no recruits: the saved soldiers alone
  ~SoldierRoutingTest() override {
    runtime.reset();
    OpeningAnimMgr::IsRunOpeningAnim = false;
    BuildMgr::IsUseDrinkBuild = false;
    SoldierManager::SoldierList.clear();
    engine::Trees::clear();
  }

  // The tree each classroom's soldier takes on leaving, on a fresh game with `built` standing.
  Next NextTrees(const std::set<int>& built) {
    Restart();
    AcademyKinds::Register();
    BuildMgr::IsUseDrinkBuild = false;
    engine::Prefs::current().setInt("Guide1", 1);
    const auto& data = *DatasManager::GetUserData<DataBuilder>();
    engine::Trees::clear();
    SoldierScene::LoadTrees();
    std::vector<SoldierSaveState> states;
    for (const ::Builder& row : data.GetAllBuilder()) {
      const bool standing = data.BuilderInitBuilded(row.Group) || built.count(row.Group) > 0;
      Chapter().SetBuilderHasBuilded(row.Group, standing);
      auto role = AcademyScene::RoleOf(row.Group);
      if (!standing || !role || role->kind != RoomKind::Classroom) continue;
      SoldierSaveState s;
      s.px = s.py = "0";
      s.flipX = s.flipY = 1;
      s.treeState = int(role->region);
      s.treeStep = CleaningStep(role->region);
      s.roomFacilityId = 0;
      s.buildId = row.Group;
      s.trainState = 0;
      states.push_back(s);
    }
    engine::Prefs::current().setString("SoldierState", engine::json::write(states));
    engine::Log::Capture log;
    BuildAcademy();
    SoldierScene::Build(*engine::GameObject::findGlobal("UIManager"));
    Step(1.0 / 60);
    std::vector<std::pair<engine::Handle<SoldierControl>, SoldierTreeName>> soldiers;
    for (auto& h : SoldierManager::SoldierList)
      if (auto* s = dynamic_cast<SoldierControl*>(h.get())) soldiers.emplace_back(s, s->CurrentTree);
    EXPECT_EQ(soldiers.size(), states.size());
    Next next;
    runtime->runUntil(5, [&] {
      for (auto& [s, from] : soldiers)
        if (s.alive() && s->CurrentTree != from && !next.count(from)) next[from] = s->CurrentTree;
      return next.size() == soldiers.size();
    });
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "a refused step sends a soldier out as well";
    return next;
  }

  // The number of the classroom tree's step that frees the seat: saved there, the soldier resumes with the
  // lesson, its outcome and its fee behind it.
  static int CleaningStep(SoldierTreeName tree) {
    auto plan = engine::Trees::get(std::string(EnumName(tree)));
    for (std::size_t i = 0; plan && i < plan->nodes().size(); ++i)
      if (plan->nodes()[i].className == "CleanSoldierFacility") return int(i);
    ADD_FAILURE() << EnumName(tree) << " frees no seat";
    return 0;
  }

  // By name, for readable failures.
  static std::map<std::string, std::string> Names(const Next& next) {
    std::map<std::string, std::string> out;
    for (auto [from, to] : next) out[std::string(EnumName(from))] = std::string(EnumName(to));
    return out;
  }

  static std::set<int> With(std::set<int> a, std::initializer_list<int> b) {
    a.insert(b.begin(), b.end());
    return a;
  }
};

using T = SoldierTreeName;

// Each further built classroom of the soldier's band, then its band's advancement hall, comes before any other
// stop; an unbuilt classroom is skipped, and another band's classroom or hall is never taken.
TEST_F(SoldierRoutingTest, AfterItsLessonASoldierGoesOnWithinItsBandThenToItsHall) {
  const std::set<int> bands{5, 6, 7, 8, 9, 15, 18, 19, 20, 26};
  // Every classroom and both halls standing: each soldier goes on within its band, the last classroom's to `last`.
  auto throughTheBands = [](T last) {
    return Next{{T::S1Room1, T::S1Room2},     {T::S1Room2, T::S1Advanced}, {T::S1Room3, T::S1Room4},
                {T::S1Room4, T::S1Advanced2}, {T::S1Room5, T::S1Room6},    {T::S1Room6, T::S1Room7},
                {T::S1Room7, T::S1Room8},     {T::S1Room8, last}};
  };
  struct Campus {
    std::set<int> built;
    Next next;
  };
  const Campus campuses[] = {
      {bands, throughTheBands(T::Leave)},
      {With(bands, {12, 13, 17, 2, 11}), throughTheBands(T::DiningRoom)},
      {{5, 7, 9, 15, 19, 26, 12, 13, 17, 2, 11},
       {{T::S1Room1, T::S1Advanced},
        {T::S1Room3, T::S1Advanced2},
        {T::S1Room5, T::S1Room7},
        {T::S1Room7, T::DiningRoom}}},
      {{5, 7, 9, 15, 20, 12},
       {{T::S1Room1, T::S1Advanced},
        {T::S1Room3, T::DiningRoom},
        {T::S1Room5, T::S1Room8},
        {T::S1Room8, T::DiningRoom}}},
      {{18, 20, 26}, {{T::S1Room1, T::Leave}, {T::S1Room6, T::S1Room8}, {T::S1Room8, T::Leave}}},
  };
  for (const Campus& c : campuses) {
    SCOPED_TRACE(testing::PrintToString(c.built));
    EXPECT_EQ(Names(NextTrees(c.built)), Names(c.next));
  }
}

// A soldier with no further classroom or hall of its band takes the first stop that stands: a dining hall, the
// tavern, the teachers' office, a dormitory behind the check-in desk; else it leaves.
TEST_F(SoldierRoutingTest, WithNothingFurtherInItsBandASoldierTakesTheFirstStopThatStands) {
  // Campuses in which these classrooms have nothing further in their band; classroom 1 stands in all of them.
  struct Leaves {
    std::set<int> built;
    std::vector<T> last;
    Next chained;
  };
  const Leaves groups[] = {
      {{8, 15}, {T::S1Room1, T::S1Room4, T::S1Room5}, {}},
      {{6, 7, 18}, {T::S1Room2, T::S1Room3, T::S1Room6}, {{T::S1Room1, T::S1Room2}}},
      {{19}, {T::S1Room1, T::S1Room7}, {}},
      {{20}, {T::S1Room1, T::S1Room8}, {}},
  };
  struct Stops {
    std::initializer_list<int> built;
    T next;
  };
  const Stops stops[] = {
      {{}, T::Leave},
      {{12, 13, 17, 2, 11}, T::DiningRoom},
      {{13, 17, 2, 11}, T::SmallDrink},
      {{17, 2, 11}, T::OfficeRoom},
      {{2, 11}, T::GoDorm},
      {{2, 14}, T::GoDorm},
      {{2, 24}, T::GoDorm},
      {{11, 14, 24}, T::Leave},  // no desk to check in at
      {{2}, T::Leave},           // a desk without a dormitory
  };
  for (const Leaves& g : groups)
    for (const Stops& s : stops) {
      const std::set<int> built = With(g.built, s.built);
      SCOPED_TRACE(testing::PrintToString(built));
      Next expected = g.chained;
      for (T room : g.last) expected[room] = s.next;
      EXPECT_EQ(Names(NextTrees(built)), Names(expected));
    }
}

}  // namespace soldiertreestests
