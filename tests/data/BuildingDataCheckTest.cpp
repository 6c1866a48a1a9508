// The shipped building, facility and rune tables of chapter 1 walked through every lookup the game makes, and
// checked against the rules the formulas rely on; chapter 2 must load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataRunes.h"
#include "data/tables/CellLists.h"
#include "data/tables/DataScenes.h"
#include "engine/kernel/Log.h"
#include "tests/data/BuildingTablesSupport.h"

using engine::Log;
using engine::LogLevel;
using namespace buildingtests;

namespace {

// Loads the three tables of chapter 1 afresh for each test, so that one test cannot leave its
// state to the next.
class BuildingDataCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root must be set before the tables are made, since their constructors load from it.
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    builder = std::make_unique<DataBuilder>(1);
    facility = std::make_unique<DataFacility>(1);
    runes = std::make_unique<DataRunes>(1);
  }
  void TearDown() override {
    // Takes the names out of the registry while the tables still exist, so that no later test
    // finds an entry for a table already destroyed.
    for (const char* name : {DataBuilder::ClassName, DataFacility::ClassName, DataRunes::ClassName})
      DataTableRegistry().erase(name);
  }
  // The pointers lead into the rows of the builder table, so they are good only as long as that
  // table lives.
  std::vector<const Builder*> OfType(BuildType type) const {
    std::vector<const Builder*> out;
    for (const auto& b : builder->GetAllBuilder())
      if (static_cast<BuildType>(b.BuildType) == type) out.push_back(&b);
    return out;
  }

  // Every seat after the first ones is priced and honoured; every service-time level of the one stage run takes
  // time, shortens or keeps it, and every level before the top is priced.
  void WalkSeatsAndServiceTimes(int g, int places = 0) const {
    // With places left at 0 the upper limit is not checked. The loop starts after the seats a room
    // begins with: with 1 of 4 seats at the start, seats 2, 3 and 4 need a price and an honor
    // award.
    int seats = builder->FuncBuilderSeatNumber(g);
    EXPECT_GE(builder->FuncBuilderInitSeatNumber(g), 1);
    EXPECT_LE(builder->FuncBuilderInitSeatNumber(g), seats);
    if (places > 0) {
      EXPECT_LE(seats, places);
    }
    for (int s = builder->FuncBuilderInitSeatNumber(g) + 1; s <= seats; ++s) {
      EXPECT_GT(builder->FuncBuilderSeatCost(g, s), 0) << "seat " << s;
      EXPECT_GT(builder->FuncBuilderSeatHonorAward(g, s), 0) << "seat " << s;
    }

    auto times = builder->FuncBuilderServerTimes(g);
    ASSERT_EQ(times.size(), 3u);
    int top = builder->FuncBuilderUsingTimeMaxLv(g, 1);
    // Asking for the top from any level must give the same answer, or the levels would fall into
    // several runs. Each time is compared with that of level 1, not with the level before.
    for (int v = 1; v <= top; ++v) {
      EXPECT_EQ(builder->FuncBuilderUsingTimeMaxLv(g, v), top) << v;
      double t = builder->FuncBuilderUsingTime(g, v);  // raises when not above 0
      EXPECT_LE(t, builder->FuncBuilderUsingTime(g, 1)) << v;
      EXPECT_GE(builder->FuncBuilderUsingTimeHonorAward(g, v), 0) << v;
      // The top level has no next one to buy, so its price is not checked.
      if (v < top) {
        EXPECT_GT(builder->FuncBuilderUsingTimeCost(g, v), 0) << v;
      }
    }
  }

  std::unique_ptr<DataBuilder> builder;
  std::unique_ptr<DataFacility> facility;
  std::unique_ptr<DataRunes> runes;
};

TEST_F(BuildingDataCheck, EveryIdTheCodeNamesExistsWithItsKind) {
  // Group numbers written directly in the code; a table without one of them would break the place
  // that names it.
  for (int g : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 24, 25, 26, 27, 28})
    EXPECT_NE(builder->GetBuilder(g), nullptr) << "building " << g;
  struct Kind {
    int group;
    BuildType type;
  } kinds[] = {{5, BuildType::ClassRoom},    {6, BuildType::ClassRoom},    {9, BuildType::LevelUpRoom},
               {26, BuildType::LevelUpRoom}, {10, BuildType::Battlefield}, {13, BuildType::Tavern},
               {17, BuildType::Office},      {4, BuildType::NormalBuild},  {27, BuildType::SoliderSoul},
               {28, BuildType::Runes}};
  for (auto k : kinds) {
    EXPECT_EQ(builder->BuilderType(k.group), k.type) << k.group;
  }
  // These stand when a new game begins, while 17 has to be built first.
  for (int g : {1, 3, 5}) {
    EXPECT_TRUE(builder->BuilderInitBuilded(g)) << g;
  }
  EXPECT_FALSE(builder->BuilderInitBuilded(17));
  EXPECT_EQ(builder->BuilderBuildCost(11), 0);
  for (int r = 1; r <= 15; ++r) {
    EXPECT_NE(runes->GetRunes(r), nullptr) << "rune " << r;
  }
  std::set<int> groups;
  // Lookups go by group, so a group may appear in one row only; insert reports false for the
  // second.
  for (const auto& b : builder->GetAllBuilder()) {
    EXPECT_TRUE(groups.insert(b.Group).second) << "twice " << b.Group;
  }
}

TEST_F(BuildingDataCheck, EveryStagedBuildingWalksAllLevels) {
  // The capture has to begin before the walk: a lookup that logs a warning then fails the test
  // even if its value passes.
  Log::Capture log;
  for (const auto& b : builder->GetAllBuilder()) {
    auto stages = builder->FuncBuilderInfos(b.Group);
    // A building without stages has no levels of this kind to walk.
    if (stages.empty()) continue;
    SCOPED_TRACE("building " + std::to_string(b.Group));
    // A stage spans ten levels: three stages mean a top level of 30 and stage ends at 10, 20 and
    // 30.
    EXPECT_EQ(b.MaxLevel, 10 * int(stages.size()));
    for (std::size_t i = 0; i < stages.size(); ++i) {
      EXPECT_EQ(stages[i]->LvStage, 10 * int(i + 1));
    }
    double last = 0;
    // Level 0 has no level before it and only sets the first value; level 1 is then compared with
    // it, and so on. Equal income is allowed, a fall is not.
    for (int lv = 0; lv <= b.MaxLevel; ++lv) {
      double income = builder->FuncBuilderInCome(b.Group, lv);
      EXPECT_GT(income, 0) << lv;
      if (lv >= 1) {
        EXPECT_GE(income, last) << "income falls at level " << lv;
      }
      last = income;
      EXPECT_GE(builder->FuncBuilderNeedHonor(b.Group, lv), 0);
      EXPECT_GE(builder->FuncBuildHonorAward(b.Group, lv), 0);
      if (lv < b.MaxLevel) {
        EXPECT_GT(builder->FuncBuilderLvUpCost(b.Group, lv), 0) << lv;
      }
    }
    // Honor may be 0 inside a stage, but the last level of each stage has to award some.
    for (int lv = 10; lv <= b.MaxLevel; lv += 10) {
      EXPECT_GT(builder->FuncBuildHonorAward(b.Group, lv), 0) << lv;
    }
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(BuildingDataCheck, EveryClassroomWalksSeatsServiceTimesAndSkills) {
  auto rooms = OfType(BuildType::ClassRoom);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_GE(rooms.size(), 2u);
  Log::Capture log;
  for (const Builder* b : rooms) {
    int g = b->Group;
    SCOPED_TRACE("classroom " + std::to_string(g));
    EXPECT_FALSE(builder->FuncBuilderInfos(g).empty());
    WalkSeatsAndServiceTimes(g);

    auto skills = builder->GetFuncBuilderAttributesOnBuild(g);
    ASSERT_EQ(skills.size(), 5u);
    for (const auto* s : skills) {
      // The pair is the currency and the amount; an amount of 0 is accepted here.
      auto [currency, amount] = builder->GetFuncBuilderAttributesUnlockCost(g, s->Index);
      EXPECT_GE(currency, 0);
      EXPECT_GE(amount, 0);
      // A skill that unlocks above the room's top level could never be reached.
      EXPECT_LE(s->UnlockLv, b->MaxLevel);
    }
    // The special skill is the last of the five, and it has to add income.
    EXPECT_EQ(builder->GetFuncBuilderSpecialAttributes(g), skills.back()->Group);
    EXPECT_EQ(skills.back()->Index, 5);
    EXPECT_GT(builder->GetFuncBuilderAttributesInComeAddtion(g, 5), 0);

    EXPECT_NO_THROW(builder->FuncBuildType(g));
    // The unlock level can be read through the building and through the facility table; both must
    // agree. A room without facilities gives an empty list and skips this.
    for (int f : builder->BuilderHasFacility(g).value_or(std::vector<int>{}))
      EXPECT_EQ(builder->BuilderFacilityUnlockLv(g, f), facility->GetFacilityUnlockLv(f)) << "facility " << f;
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// A dormitory sells its four beds, a dining hall its four pairs of places (the layout's Bed_ and Place_ nodes),
// each with its service-time stages; their facilities stop at the level every price list reaches.
TEST_F(BuildingDataCheck, DormitoriesAndDiningHallsWalkSeatsServiceTimesAndFacilities) {
  Log::Capture log;
  for (BuildType type : {BuildType::Dormitory, BuildType::DiningDall}) {
    auto rooms = OfType(type);
    ASSERT_GE(rooms.size(), 3u);
    for (const Builder* b : rooms) {
      SCOPED_TRACE("building " + std::to_string(b->Group));
      // The 4 is the number of places in the layout, so a table that sells more seats fails.
      WalkSeatsAndServiceTimes(b->Group, 4);
      auto ids = builder->BuilderHasFacility(b->Group);
      // Checked for presence first, since the loop below reads through the optional.
      ASSERT_TRUE(ids && !ids->empty());
      for (int f : *ids) EXPECT_EQ(facility->GetFacilityMaxLv(f), 3) << "facility " << f;
    }
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// The purchases of the tavern and the producing buildings are charged in the currency their rows name, which must
// be one the player holds (0 gold, 1 gems).
TEST_F(BuildingDataCheck, TavernAndProducingBuildingsNamePayableCurrencies) {
  for (const Builder* b : OfType(BuildType::Tavern)) {
    // The first part of the pair is the currency, the second the amount.
    auto cost = builder->BuilderExpandCost(b->Group);
    ASSERT_TRUE(cost.has_value()) << "tavern " << b->Group;
    EXPECT_TRUE(cost->first == 0 || cost->first == 1) << cost->first;
    EXPECT_GT(cost->second, 0);
    for (int f : builder->BuilderHasFacility(b->Group).value_or(std::vector<int>{}))
      EXPECT_EQ(facility->GetFacilityMaxLv(f), 3) << "facility " << f;
  }
  // These two name a currency for every level row, so each row is checked and not only the first.
  for (int g : {27, 28}) {
    for (const SpecialBuild* row : builder->GetSpecialBuilds(g)) {
      EXPECT_TRUE(row->CurrencyType == 0 || row->CurrencyType == 1) << g << " level " << row->Level;
    }
  }
}

TEST_F(BuildingDataCheck, EveryDeskWalksItsSpacesAndFees) {
  FakeRuneLevels levels;
  Log::Capture log;
  // Several desk rows may share a building; the set keeps each building once.
  std::set<int> desked;
  for (const auto& d : builder->GetAllBaseBuilder()) desked.insert(d.BuildGroup);
  for (int g : {1, 3}) {
    EXPECT_TRUE(desked.count(g)) << g;
  }
  for (int g : desked) {
    SCOPED_TRACE("desks of " + std::to_string(g));
    ASSERT_NE(builder->GetBuilder(g), nullptr);
    int spaces = builder->BaseBuilderHasSpace(g);
    // The number of spaces and the list of desks come from two lookups and must match.
    EXPECT_EQ(spaces, int(builder->GetBaseBuilders(g).size()));
    EXPECT_GE(builder->BaseBuilderInitSpace(g), 1);
    EXPECT_LE(builder->BaseBuilderInitSpace(g), spaces);
    // Desks count from 0 up to one less than the number of spaces, unlike seats, which count from
    // 1.
    for (int s = 0; s < spaces; ++s) {
      EXPECT_GE(builder->BaseBuilderNeedCost(g, s), 0);
      EXPECT_GE(builder->BaseBuilderNeedHonor(g, s), 0);
      EXPECT_GE(builder->BaseBuilderStaffGroup(g, s), 1);
    }
    // Income is read with rune 1 at each of its levels, 0 included. The level goes back to 0
    // afterwards, so the next building and the check on building 1 start without the bonus.
    for (int lv = 0; lv <= runes->GetRunesMaxLv(1); ++lv) {
      levels.levels[1] = lv;
      EXPECT_GE(builder->BaseBuilderInitIncome(g), 0);
    }
    levels.levels[1] = 0;
  }
  EXPECT_GT(builder->BaseBuilderInitIncome(1), 0);
  // A registration desk may link only to dormitories; a link to another kind of building fails
  // here.
  for (const Builder* b : OfType(BuildType::DormitoryReg))
    for (int linked : builder->BaseBuilderLinkBuilder(b->Group))
      EXPECT_EQ(builder->BuilderType(linked), BuildType::Dormitory) << linked;
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(BuildingDataCheck, EveryFacilityWalksItsLevelsAndBelongsToOneBuilding) {
  // Maps each facility to the building that lists it. It is filled in the first loop and read in
  // the later ones, so their order matters.
  std::map<int, int> owner;
  for (const auto& b : builder->GetAllBuilder()) {
    auto ids = builder->BuilderHasFacility(b.Group);
    BuildType type = static_cast<BuildType>(b.BuildType);
    bool earns = type == BuildType::Dormitory || type == BuildType::DiningDall || type == BuildType::Tavern;
    if (earns) {
      EXPECT_TRUE(ids.has_value()) << "building " << b.Group << " earns from facilities";
    }
    for (int f : ids.value_or(std::vector<int>{})) {
      // emplace reports false when the facility already has an owner, which means that two
      // buildings list it.
      EXPECT_TRUE(owner.emplace(f, b.Group).second) << "facility " << f << " in two buildings";
      ASSERT_NE(facility->GetFacility(f), nullptr) << "facility " << f;
      if (earns) {
        EXPECT_LE(facility->GetFacilityMaxLv(f), 3) << f;
      }
    }
    // A facility that stands at the start must be in the same building's own list, which the loop
    // above has just entered.
    for (int f : builder->BuilderFacilityInitBuilded(b.Group).value_or(std::vector<int>{}))
      EXPECT_EQ(owner[f], b.Group) << "initial facility " << f;
  }
  // Gathers the different list lengths: one entry left in the set means that all dormitories list
  // the same number.
  std::set<std::size_t> dormCounts;
  for (const Builder* d : OfType(BuildType::Dormitory))
    dormCounts.insert(builder->BuilderHasFacility(d->Group)->size());
  EXPECT_EQ(dormCounts.size(), 1u) << "every dormitory lists as many facilities";
  for (const Builder* d : OfType(BuildType::DiningDall)) {
    // A dining hall's facilities come in pairs, so an odd count would leave one without its
    // partner.
    EXPECT_EQ(builder->BuilderHasFacility(d->Group)->size() % 2, 0u);
  }

  for (const auto& f : facility->GetAllFaciltys()) {
    SCOPED_TRACE("facility " + std::to_string(f.Group));
    // The opposite direction: the loop above goes from buildings to facilities, this one finds a
    // facility that no building lists.
    EXPECT_TRUE(owner.count(f.Group)) << "listed by no building";
    int top = facility->GetFacilityMaxLv(f.Group);
    auto cost = facility->GetFacilityCost(f.Group);
    auto income = facility->GetFacilityInCome(f.Group);
    auto honor = facility->GetFacilityNeedHonor(f.Group);
    // Each list holds one entry for a level, starting at index 0, so its length has to equal the
    // top level.
    EXPECT_EQ(int(cost.size()), top);
    EXPECT_EQ(int(income.size()), top);
    EXPECT_EQ(int(honor.size()), top);
    double earned = 0;
    for (int lv = 0; lv < top; ++lv) {
      EXPECT_GE(cost[lv], 0);
      EXPECT_GE(honor[lv], 0);
      // Only the sum over the levels is checked, so a single income entry may be below 0 as long
      // as the total is not.
      earned += income[lv];
    }
    EXPECT_GE(earned, 0);
  }
}

TEST_F(BuildingDataCheck, EveryRuneWalksItsLevels) {
  FakeRuneLevels levels;
  ASSERT_EQ(runes->GetAllDataRunes().size(), 15u);
  for (const auto& r : runes->GetAllDataRunes()) {
    SCOPED_TRACE("rune " + std::to_string(r.Group));
    EXPECT_GE(r.MaxLevel, 1);
    EXPECT_LE(r.MaxLevel, 10);
    // One bonus and one price for each level: with a top of 10, the prices are asked for at levels
    // 0 to 9 and the bonuses at 1 to 10.
    EXPECT_EQ(int(runes->GetRunesAttrAdd(r.Group).size()), r.MaxLevel);
    EXPECT_EQ(int(runes->GetRunesLvCost(r.Group).size()), r.MaxLevel);
    EXPECT_NE(r.Description, "");
    for (int lv = 0; lv <= r.MaxLevel; ++lv) {
      // ChapterBonus is static and takes no level, so the level is set in the fake first; the
      // result must equal the lookup with the level given.
      levels.levels[r.Group] = lv;
      double bonus = DataRunes::ChapterBonus(r.Group);
      EXPECT_EQ(bonus, runes->GetRunesAttrAdd(r.Group, lv));
      EXPECT_GE(bonus, 0);
      // The price belongs to the step up from lv, so the top level has none.
      if (lv < r.MaxLevel) {
        EXPECT_GT(runes->GetRunesLvCost(r.Group, lv), 0);
      }
    }
  }
}

TEST_F(BuildingDataCheck, AdvancementHallsHaveValidOptions) {
  auto halls = OfType(BuildType::LevelUpRoom);
  ASSERT_EQ(halls.size(), 2u);
  std::set<std::string> soldiers;
  for (const Builder* h : halls) {
    SCOPED_TRACE("hall " + std::to_string(h->Group));
    auto models = builder->BuilderHasAdvancedModel(h->Group);
    ASSERT_TRUE(models.has_value());
    // Set once a model that shortens the time is found; each hall needs at least one.
    bool hasTime = false;
    for (int m : *models) {
      ASSERT_NE(builder->GetAdvanceModel(m), nullptr) << m;
      auto type = builder->GetAdvancedModelType(m);
      EXPECT_GE(int(type), 1);
      EXPECT_LE(int(type), 3);
      int top = builder->GetAdvancedModelMaxLv(m);
      EXPECT_GE(top, 1);
      // The price list may be longer than the number of levels, but not shorter.
      EXPECT_GE(int(builder->GetAdvancedModelLvUpCost(m).size()), top) << m;
      for (int lv = 1; lv <= top; ++lv) {
        EXPECT_GE(builder->GetAdvanceModelExp(m, lv), 0);
        if (type == AdvanceModelType::USETIME) {
          // The time left at a level is the base less one saving for each level after the first:
          // base 10 and saving 1 would leave 6 at level 5. It has to stay above 0 up to the top.
          EXPECT_GT(builder->GetAdvancedModelBaseTime(m) - builder->GetAdvancedModelTimeAddtion(m) * (lv - 1), 0);
        }
      }
      hasTime = hasTime || type == AdvanceModelType::USETIME;
    }
    EXPECT_TRUE(hasTime);
    auto groups = builder->BuilderAdvancedSolderGroup(h->Group);
    for (const auto& s : groups) {
      // The groups are kept as text, and each has to convert to an id without throwing.
      EXPECT_NO_THROW(GroupId(std::string_view(s))) << s;
      EXPECT_TRUE(soldiers.insert(s).second) << "soldier group " << s << " in two halls";
    }
  }
  // Compares each two different groups in both directions: 1 and 12 could not stand together,
  // since the text of the first is found in the second.
  for (const auto& a : soldiers)
    for (const auto& b : soldiers)
      if (a != b) {
        EXPECT_EQ(b.find(a), std::string::npos) << a << " is contained in " << b;
      }
  EXPECT_EQ(builder->GetAdvancedModelType(1), AdvanceModelType::ADDEXP);  // the hall's experience reads model 1
}

TEST_F(BuildingDataCheck, SpecialAndRallyBuildingsCoverEveryLevel) {
  FakeRuneLevels levels;
  Log::Capture log;
  for (int g : {27, 28}) {
    SCOPED_TRACE("special " + std::to_string(g));
    // Unbuilt (level 0) the building stands in the scene and produces nothing, without a warning.
    ASSERT_NE(builder->GetSpecialBuild(g, 0), nullptr);
    EXPECT_EQ(builder->SpecialBuildGetNumber(g, 0), 0);
    EXPECT_EQ(builder->SpecialBuildGetNumberMax(g, 0), 0);
    EXPECT_GT(builder->SpecialBuildTimeInterval(g, 0), 0);
    for (int lv = 1; lv <= builder->BuilderMaxLv(g); ++lv) {
      ASSERT_NE(builder->GetSpecialBuild(g, lv), nullptr) << lv;
      // An honor need at this limit would mean a level that cannot be reached.
      EXPECT_LT(builder->SpecialBuildLvUpNeedHonor(g, lv), DataBuilder::kUnreachableHonor);
      EXPECT_GT(builder->SpecialBuildGetNumber(g, lv), 0);
      EXPECT_GT(builder->SpecialBuildTimeInterval(g, lv), 0);
      // Rune 4 may only add: at each of its levels the number produced is at least the one in the
      // row itself.
      for (int rl = 0; rl <= runes->GetRunesMaxLv(4); ++rl) {
        levels.levels[4] = rl;
        EXPECT_GE(builder->SpecialBuildGetNumber(g, lv), builder->GetSpecialBuild(g, lv)->GetNumber);
      }
      // Back to no bonus before the next level is read.
      levels.levels[4] = 0;
    }
    EXPECT_GT(builder->SpecialBuildGetNumberMax(28, 1), 0);
  }
  auto rally = builder->GetRallyBuildsByGroup(10);
  ASSERT_FALSE(rally.empty());
  // One row for each level of the building, so the lookups below have a row from 1 up to the top.
  EXPECT_EQ(int(rally.size()), builder->BuilderMaxLv(10));
  for (int lv = 1; lv <= int(rally.size()); ++lv) {
    EXPECT_GT(builder->RallyBuildHasSoliderNum(10, lv), 0);
    EXPECT_GT(builder->RallyBuildCanFilghtSoliderNum(10, lv), 0);
    // No more soldiers can be sent to fight than the building holds.
    EXPECT_LE(builder->RallyBuildCanFilghtSoliderNum(10, lv), builder->RallyBuildHasSoliderNum(10, lv));
    EXPECT_GE(builder->RallyBuildCanFilghtCDTime(10, lv), 0);
    EXPECT_GE(builder->RallyBuildCostNum(10, lv).second, 0);
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// The first minutes of a new game: the rooms that stand at start pay, and the second classroom is in reach.
TEST_F(BuildingDataCheck, NewGameEarnsTheSecondClassroomWithinMinutes) {
  double perLesson = builder->FuncBuilderInCome(5, 1);
  // Lessons in a minute on one seat times the seats at the start: 20 s a lesson and 2 seats would
  // give 6.
  double lessonsPerMinute = 60 / builder->FuncBuilderUsingTime(5, 1) * builder->FuncBuilderInitSeatNumber(5);
  // A recruit pays at the desk, in building 3 and for one lesson.
  double perRecruit = builder->BaseBuilderInitIncome(1) + builder->FuncBuilderInCome(3, 1) + perLesson;
  EXPECT_GT(perLesson * lessonsPerMinute, 0);
  // At six recruits a minute, one lesson each, building 6 is paid within five to six minutes.
  double minutes = builder->BuilderBuildCost(6) / (6 * perRecruit);
  EXPECT_GT(minutes, 2);
  EXPECT_LT(minutes, 7);
  // Gold is the one hurdle: an honor need would make the time worked out above meaningless.
  EXPECT_EQ(builder->BuilderNeedHonor(6), 0);
}

// Every honor chapter 1 can award (rooms, stage tops, seats, service-time steps, facility unlocks) reaches what
// chapter 2 asks, or a played academy could never open it.
TEST_F(BuildingDataCheck, ChapterOneAwardsTheHonorChapterTwoAsks) {
  double total = 0;
  for (const auto& b : builder->GetAllBuilder()) {
    total += builder->BuilderHonorAward(b.Group);
    // The award for building is counted for all buildings; those without stages add nothing more
    // here.
    if (builder->FuncBuilderInfos(b.Group).empty()) continue;
    for (int lv = 1; lv <= b.MaxLevel; ++lv) total += builder->FuncBuildHonorAward(b.Group, lv);
  }
  for (BuildType type : {BuildType::ClassRoom, BuildType::Dormitory, BuildType::DiningDall}) {
    for (const Builder* b : OfType(type)) {
      int g = b->Group;
      // Starts after the seats that come with the room, since those are not bought and bring no
      // honor.
      for (int s = builder->FuncBuilderInitSeatNumber(g) + 1; s <= builder->FuncBuilderSeatNumber(g); ++s)
        total += builder->FuncBuilderSeatHonorAward(g, s);
      // Starts at 2 because level 1 of the service time is there from the beginning.
      for (int v = 2; v <= builder->FuncBuilderUsingTimeMaxLv(g, 1); ++v)
        total += builder->FuncBuilderUsingTimeHonorAward(g, v);
    }
  }
  for (const auto& f : facility->GetAllFaciltys()) total += facility->GetFacilityHonorAdd(f.Group);

  DataScenes scenes;
  // The table is used through the local object alone, so its name leaves the registry at once and
  // nothing stays behind when the test ends.
  DataTableRegistry().erase(DataScenes::ClassName);
  const Scenes* next = scenes.GetScenes(2);
  ASSERT_NE(next, nullptr);
  EXPECT_GE(total, next->UnlockHonor);
}

TEST(BuildingDataCheckChapter2, LoadsAndNamesTheSameBuildings) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  DataBuilder builder(2);
  DataFacility facility(2);
  DataRunes runes(2);
  // These tables are locals and have no TearDown to remove them, so the names go before the
  // lookups, which use the objects directly.
  for (const char* name : {DataBuilder::ClassName, DataFacility::ClassName, DataRunes::ClassName})
    DataTableRegistry().erase(name);
  for (int g : {1, 3, 4, 5, 6, 9, 10, 11, 13, 15, 17, 26, 27, 28}) {
    EXPECT_NE(builder.GetBuilder(g), nullptr) << g;
  }
  for (int r = 1; r <= 15; ++r) {
    EXPECT_NE(runes.GetRunes(r), nullptr) << r;
  }
  // No single facility is looked up by number here, so this shows that the facility table has rows
  // at all.
  EXPECT_FALSE(facility.GetAllFaciltys().empty());
}

// The chapter record finds a desk's staff by (building, staff group): two desks of one building with the same group
// would both read and write the first desk.
TEST(BuildingDataCheckChapters, EachDeskOfABuildingHasItsOwnStaffGroup) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  std::vector<int> chapters;
  {
    // The block keeps the scenes table only until the chapter numbers are copied out.
    DataScenes scenes;
    DataTableRegistry().erase(DataScenes::ClassName);
    for (const auto& s : scenes.GetAllScenes()) chapters.push_back(s.Group);
  }
  ASSERT_FALSE(chapters.empty());
  for (int chapter : chapters) {
    DataBuilder builder(chapter);
    DataTableRegistry().erase(DataBuilder::ClassName);
    // The staff groups seen so far, by building. The same staff group in two buildings is fine;
    // twice in one building fails.
    std::map<int, std::set<int>> staffOf;
    for (const BaseBuilder& desk : builder.GetAllBaseBuilder()) {
      if (desk.StaffGroup == -1) continue;  // no staff at this desk
      EXPECT_TRUE(staffOf[desk.BuildGroup].insert(desk.StaffGroup).second)
          << "chapter " << chapter << ", building " << desk.BuildGroup << ": staff " << desk.StaffGroup
          << " at two desks";
    }
    // A table without staffed desks would pass the loop above without a single check.
    EXPECT_FALSE(staffOf.empty()) << "chapter " << chapter;
  }
}

// Every chapter's dormitories and dining halls sell their four seats, and its tavern lists counters past the bag's
// five with a payable expansion, so the rooms a chapter builds serve and the expansion can be offered.
TEST(BuildingDataCheckChapters, EveryChapterSellsTheRoomsSeatsAndTheTavernsCountersPastTheBag) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  std::vector<int> chapters;
  {
    DataScenes scenes;
    DataTableRegistry().erase(DataScenes::ClassName);
    for (const auto& s : scenes.GetAllScenes()) chapters.push_back(s.Group);
  }
  // With one chapter this would repeat what the chapter 1 tests already look at.
  ASSERT_GE(chapters.size(), 2u);
  // The tavern must list more counters than this, so at least six.
  constexpr int kBag = 5;
  for (int chapter : chapters) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    DataBuilder builder(chapter);
    DataFacility facility(chapter);
    for (const char* name : {DataBuilder::ClassName, DataFacility::ClassName}) DataTableRegistry().erase(name);
    int rooms = 0, taverns = 0;
    for (const Builder& b : builder.GetAllBuilder()) {
      const auto type = BuildType(b.BuildType);
      if (type == BuildType::Dormitory || type == BuildType::DiningDall) {
        ++rooms;
        EXPECT_EQ(builder.FuncBuilderSeatNumber(b.Group), 4) << "building " << b.Group;
        EXPECT_GE(builder.FuncBuilderInitSeatNumber(b.Group), 1) << "building " << b.Group;
        // Seats 2 to 4 need a price even where a room begins with more than one.
        for (int seat = 2; seat <= 4; ++seat) EXPECT_GT(builder.FuncBuilderSeatCost(b.Group, seat), 0) << seat;
      }
      if (type == BuildType::Tavern) {
        ++taverns;
        const auto counters = builder.BuilderHasFacility(b.Group).value_or(std::vector<int>{});
        EXPECT_GT(int(counters.size()), kBag) << "tavern " << b.Group;
        for (int f : counters) EXPECT_EQ(facility.GetFacilityMaxLv(f), 3) << "counter " << f;
        const auto cost = builder.BuilderExpandCost(b.Group);
        ASSERT_TRUE(cost.has_value()) << "tavern " << b.Group;
        EXPECT_TRUE(cost->first == 0 || cost->first == 1) << cost->first;
        EXPECT_GT(cost->second, 0);
      }
    }
    // Dormitories and dining halls are counted together, so six of one kind would do. The tavern
    // count is exact: none or two in a chapter fails.
    EXPECT_GE(rooms, 6);
    EXPECT_EQ(taverns, 1);
  }
}

}  // namespace
