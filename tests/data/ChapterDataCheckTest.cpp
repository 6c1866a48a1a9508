// The chapter record and the economy rules over the shipped chapter-1 content: a new game earns from its first
// minute, and every rule and task kind runs over every building without an error.
#include <cmath>
#include <map>
#include <vector>

#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataStaff.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataTasks.h"
#include "engine/kernel/GameObject.h"
#include "tests/data/DataFixture.h"

namespace {

// Runs the economy rules and main task checks against the shipped chapter 1 tables instead of the
// small fixture ones. Each test gets its own fixture object, hence an empty memory store and a new
// game. The tests then push that game forward through the chapter record's setters (buildings,
// desks, levels) and read the outcome back through the static rules in DatasManager and the task
// progress and finish flags. Expected values mostly come from the tables themselves, so content
// edits are checked too.
class ChapterDataCheck : public DataFixture {
 protected:
  ChapterDataCheck() {
    // The base constructor has already pointed the resources at the fixture tables, so the root
    // must be switched before LoadEntity reads any table.
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    manager = engine::GameObject::create("Datas")->addComponent<DatasManager>();
    manager->LoadEntity(1);
    manager->InitAboutMainTask();
  }
  // The three accessors dereference what GetUserData returns, so they can be used only once
  // LoadEntity has run in the constructor.
  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  static const DataBuilder& Buildings() { return *DatasManager::GetUserData<DataBuilder>(); }
  static const DataTasks& Tasks() { return *DatasManager::GetUserData<DataTasks>(); }
  static void CheckEveryTaskKind() {
    for (int kind = 1; kind <= 11; ++kind) DatasManager::CheckMainTask(MainTaskType(kind));
  }
  DatasManager* manager = nullptr;
};

TEST_F(ChapterDataCheck, ANewGameStoresChapterOneWithItsStartingGoldAndEarnsFromTheFirstMinute) {
  // No test code saves anything before this line, so loading a new game must itself have written
  // the chapter record to the store.
  EXPECT_FALSE(Text("BeanChapter1").empty());
  EXPECT_EQ(DatasManager::PlayerGold(), DatasManager::GetUserData<DataScenes>()->SceneInitCoin(1));
  // The record holds one entry for each building row from the start, including buildings that are
  // not built yet.
  EXPECT_EQ(Chapter().Current()->BuilderAttr.size(), Buildings().GetAllBuilder().size());
  EXPECT_GT(manager->AllBuildfInCome(), 0);
  EXPECT_GT(DatasManager::OffLineInCome(60), 0);
}

TEST_F(ChapterDataCheck, EveryTaskKindRunsOnANewGameAndWithEverythingBuilt) {
  // The loop is written out here rather than calling CheckEveryTaskKind so that a throw is
  // reported with its kind and the remaining kinds still run.
  for (int kind = 1; kind <= 11; ++kind) EXPECT_NO_THROW(DatasManager::CheckMainTask(MainTaskType(kind))) << kind;
  for (const ::Builder& row : Buildings().GetAllBuilder())
    if (!Chapter().GetBuilderHasBuilded(row.Group)) Chapter().SetBuilderHasBuilded(row.Group, true);
  for (int kind = 1; kind <= 11; ++kind) EXPECT_NO_THROW(DatasManager::CheckMainTask(MainTaskType(kind))) << kind;
  EXPECT_FALSE(Chapter().Current()->MainTaskAttr.empty());
}

TEST_F(ChapterDataCheck, TheRulesRunOverEveryBuildingLevelWithFiniteResults) {
  // Everything is built in a pass of its own, so the rules in the next loop never meet a
  // half-built chapter.
  for (const ::Builder& row : Buildings().GetAllBuilder())
    if (!Chapter().GetBuilderHasBuilded(row.Group)) Chapter().SetBuilderHasBuilded(row.Group, true);
  for (const ::Builder& row : Buildings().GetAllBuilder()) {
    SCOPED_TRACE(row.Group);
    if (row.BuildType == int(BuildType::ClassRoom)) {
      for (int level = 1; level <= row.MaxLevel; ++level) {
        EXPECT_TRUE(std::isfinite(DatasManager::FuncBuilderStudyCost(row.Group, level)));
        // The odds are held to a percentage: no level up to MaxLevel may exceed 100.
        EXPECT_LE(DatasManager::FuncBuilderStudySuccessOdds(row.Group, level), 100);
        EXPECT_TRUE(std::isfinite(DatasManager::FuncBuilderAdvancedAddtion(row.Group, level)));
      }
    }
    if (row.BuildType == int(BuildType::LevelUpRoom)) {
      EXPECT_GT(DatasManager::GetAdvanceTime(row.Group), 0);
      EXPECT_NO_THROW(DatasManager::AdvanceRate(row.Group));
      EXPECT_TRUE(std::isfinite(DatasManager::GetAdvanceRate(row.Group)));
    }
    if (row.BuildType == int(BuildType::DiningDall) || row.BuildType == int(BuildType::Dormitory) ||
        row.BuildType == int(BuildType::Tavern)) {
      EXPECT_GE(Chapter().GetFacilityIncome(row.Group), 0);
    }
  }
  const double income = manager->AllBuildfInCome();
  // Infinity would pass the greater-than-zero check below, so finiteness is tested separately.
  EXPECT_TRUE(std::isfinite(income));
  EXPECT_GT(income, 0);
  EXPECT_GE(manager->GetCombatPower(), 0);
}

// The staff operations find a desk by (building, staff group): desks sharing a group would all answer for desk 0.
TEST_F(ChapterDataCheck, ANewGameHasOnlyTheFirstDeskAtWorkAndHiringADeskChangesThatDesk) {
  CheckEveryTaskKind();
  std::vector<int> lobbyTasks;  // two or more staff at work in building 1
  for (const MainTask& task : Tasks().GetAllTasks()) {
    if (task.FinishedType != int(MainTaskType::HasStaffNumber)) continue;
    SCOPED_TRACE(task.Group);
    if (task.BuildGroup == "1" && task.TaskTarget0 == 2) lobbyTasks.push_back(task.Group);
    // One desk at work gives progress 1 in each staff-number task, and none may be finished yet,
    // so a shipped target of 1 would fail here.
    EXPECT_EQ(Chapter().GetMainTaskProgress(task.Group), 1) << "only desk 0 works in a new game";
    EXPECT_FALSE(Chapter().GetMainTaskFinish(task.Group));
  }
  // Without a collected task the final loop would pass without checking anything.
  ASSERT_FALSE(lobbyTasks.empty());

  for (const auto& [building, desks] : std::map<int, int>{{1, 3}, {3, 3}}) {
    SCOPED_TRACE(building);
    // An assertion rather than an expectation, because the loops below index desks up to this
    // count.
    ASSERT_EQ(int(Buildings().GetBaseBuilders(building).size()), desks);
    for (int desk = 1; desk < desks; ++desk) {
      const int staff = Buildings().BaseBuilderStaffGroup(building, desk);
      // Were this desk to share desk 0's staff group, the lookup would find desk 0, already at
      // work, and stop the test here.
      ASSERT_FALSE(Chapter().GetStaffDoJob(building, staff)) << "desk " << desk;
      Chapter().SetStaffDoJob(building, staff, true);
      Chapter().SetStaffLv(building, staff, 4);
      // Desks are read back by index, not by staff group, so a change landing on the wrong desk
      // shows. After hiring desk 1, desk 0 works at level 1, desk 1 works at level 4 and desk 2 is
      // idle at level 1.
      for (int other = 0; other < desks; ++other) {
        const StaffAttr* attr = Chapter().GetStaffAttr(building, StaffIdx{other});
        ASSERT_NE(attr, nullptr);
        EXPECT_EQ(attr->StaffDoJob, other <= desk) << "desk " << other << " after hiring desk " << desk;
        EXPECT_EQ(attr->StaffLevel, other == 0 ? 1 : other <= desk ? 4 : 1) << "desk " << other;
      }
    }
  }
  // CheckEveryTaskKind is not called again after the hires, so the finish has to show without an
  // explicit check.
  for (int task : lobbyTasks) EXPECT_TRUE(Chapter().GetMainTaskFinish(task)) << task;
}

// Every task can be finished: with every building, seat, desk, staff, facility and hall option at its top, each
// task's check completes it. A target past what the tables allow would stop the quest there for good.
TEST_F(ChapterDataCheck, EveryTaskFinishesWithEverythingAtItsTop) {
  const DataBuilder& b = Buildings();
  BeanChapter& c = Chapter();
  DatasManager::SetPlayerGold(1e15);
  DatasManager::SetPlayerHonor(1e9);
  for (const ::Builder& row : b.GetAllBuilder()) {
    const int g = row.Group;
    if (!c.GetBuilderHasBuilded(g)) c.SetBuilderHasBuilded(g, true);
    c.SetBuilderLevel(g, row.MaxLevel);
    if (b.FuncBuilderSeatNumber(g) > 0) c.SetHasSeatNumber(g, b.FuncBuilderSeatNumber(g));
    if (!b.FuncBuilderServerTimes(g).empty()) c.SetLearnTimeLv(g, b.FuncBuilderUsingTimeMaxLv(g, 1));
    if (row.BuildType == int(BuildType::LevelUpRoom)) {
      // A hall without a model list yields an empty vector, so the loop body is skipped.
      for (int m : b.BuilderHasAdvancedModel(g).value_or(std::vector<int>{})) {
        if (b.GetAdvancedModelType(m) == AdvanceModelType::USETIME)
          c.SetAdvancedBuilderTimeLv(g, b.GetAdvancedModelMaxLv(m));
        if (b.GetAdvancedModelType(m) == AdvanceModelType::PEOPLENUMBER)
          c.SetAdvancedBuilderSeatNumber(g, b.GetAdvancedModelMaxLv(m));
      }
    }
  }
  c.SetPublicityLv(DatasManager::GetUserData<DataPublicity>()->MaxLv(4));
  const DataStaff& staff = *DatasManager::GetUserData<DataStaff>();
  for (const StaffAttr& desk : *c.GetAllStaff()) {
    c.SetStaffDoJob(desk.BuildGroup, desk.StaffGroup, true);
    c.SetStaffLv(desk.BuildGroup, desk.StaffGroup, staff.StaffMaxLevel(desk.StaffGroup));
  }
  const DataFacility& facilities = *DatasManager::GetUserData<DataFacility>();
  // This walks the record's own facility list while changing levels, so SetFacilityLevel must not
  // add or remove entries.
  for (const FacilityAttr& f : c.Current()->FacilityAttr)
    c.SetFacilityLevel(f.FacilityGroup, facilities.GetFacilityMaxLv(f.FacilityGroup));
  // Runs after all the setters, so that each kind is evaluated against the topped-out state.
  CheckEveryTaskKind();

  for (const MainTask& task : Tasks().GetAllTasks()) {
    SCOPED_TRACE(task.Group);
    // At its top level a building shows one service time, which may not be the exact one asked
    // for. Levels are therefore tried from 1 until the task finishes: if level 3 matches, 1, 2 and
    // 3 are set and the building stays at 3.
    if (task.FinishedType == int(MainTaskType::BuilderServerTime)) {
      // An exact service time: some level of the building must show it.
      for (int lv = 1; lv <= b.FuncBuilderUsingTimeMaxLv(task.BuildGroup, 1) && !c.GetMainTaskFinish(task.Group); ++lv)
        c.SetLearnTimeLv(task.BuildGroup, lv);
    }
    EXPECT_TRUE(c.GetMainTaskFinish(task.Group)) << "kind " << task.FinishedType << ", target " << task.TaskTarget0
                                                 << ", progress " << c.GetMainTaskProgress(task.Group);
  }
}

}  // namespace
