// The chapter record and the economy rules over the shipped chapter-1 content: a new game earns from its first
// minute, and every rule and task kind runs over every building without an error.
#include <cmath>

#include "BeanChapter.h"
#include "DataBuilder.h"
#include "DataFixture.h"
#include "DataScenes.h"
#include "DatasManager.h"
#include "GameObject.h"

namespace {

class ChapterDataCheck : public DataFixture {
 protected:
  ChapterDataCheck() {
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    manager = engine::GameObject::create("Datas")->addComponent<DatasManager>();
    manager->LoadEntity(1);
    manager->InitAboutMainTask();
  }
  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  static const DataBuilder& Buildings() { return *DatasManager::GetUserData<DataBuilder>(); }
  DatasManager* manager = nullptr;
};

TEST_F(ChapterDataCheck, ANewGameStoresChapterOneWithItsStartingGoldAndEarnsFromTheFirstMinute) {
  EXPECT_FALSE(Text("BeanChapter1").empty());
  EXPECT_EQ(DatasManager::PlayerGold(), DatasManager::GetUserData<DataScenes>()->SceneInitCoin(1));
  EXPECT_EQ(Chapter().Current()->BuilderAttr.size(), Buildings().GetAllBuilder().size());
  EXPECT_GT(manager->AllBuildfInCome(), 0);
  EXPECT_GT(DatasManager::OffLineInCome(60), 0);
}

TEST_F(ChapterDataCheck, EveryTaskKindRunsOnANewGameAndWithEverythingBuilt) {
  for (int kind = 1; kind <= 11; ++kind) EXPECT_NO_THROW(DatasManager::CheckMainTask(MainTaskType(kind))) << kind;
  for (const ::Builder& row : Buildings().GetAllBuilder())
    if (!Chapter().GetBuilderHasBuilded(row.Group)) Chapter().SetBuilderHasBuilded(row.Group, true);
  for (int kind = 1; kind <= 11; ++kind) EXPECT_NO_THROW(DatasManager::CheckMainTask(MainTaskType(kind))) << kind;
  EXPECT_FALSE(Chapter().Current()->MainTaskAttr.empty());
}

TEST_F(ChapterDataCheck, TheRulesRunOverEveryBuildingLevelWithFiniteResults) {
  for (const ::Builder& row : Buildings().GetAllBuilder())
    if (!Chapter().GetBuilderHasBuilded(row.Group)) Chapter().SetBuilderHasBuilded(row.Group, true);
  for (const ::Builder& row : Buildings().GetAllBuilder()) {
    SCOPED_TRACE(row.Group);
    if (row.BuildType == int(BuildType::ClassRoom)) {
      for (int level = 1; level <= row.MaxLevel; ++level) {
        EXPECT_TRUE(std::isfinite(DatasManager::FuncBuilderStudyCost(row.Group, level)));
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
  EXPECT_TRUE(std::isfinite(income));
  EXPECT_GT(income, 0);
  EXPECT_GE(manager->GetCombatPower(), 0);
}

}  // namespace
