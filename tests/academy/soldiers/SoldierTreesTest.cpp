// The shipped soldier trees of the stops that stand outside the rooms: a drink at the tavern under its one-soldier
// lock and a stop at the teachers' office, each played on a small scene with saved soldiers starting in them.
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/facilities/DrinkMgr.h"
#include "academy/soldiers/SoldierRooms.h"
#include "academy/soldiers/SoldierScene.h"
#include "academy/soldiers/SoldierTasks.h"
#include "core/effects/OpeningAnimMgr.h"
#include "engine/kernel/Log.h"
#include "engine/values/Json.h"
#include "tests/academy/SoldierFixture.h"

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
