// The shipped monster, adventure, carriage, soldier and main-task tables resolve at every level, star, row and id
// the game asks for, without an error or a division by zero, and meet the rules the game code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataRunes.h"
#include "data/buildings/DataStaff.h"
#include "data/economy/ChapterRunes.h"
#include "data/tables/CellLists.h"
#include "data/tables/DataAdventure.h"
#include "data/tables/DataCarriage.h"
#include "data/tables/DataMonster.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataSolider.h"
#include "data/tables/DataTasks.h"
#include "tests/support/ShippedAssets.h"

namespace {

// Supplies rune and star levels to the tables in place of a saved game. Building one installs it
// for both lookups and destroying it clears them again, so a test needs a live instance for as
// long as it queries values that depend on runes or stars. The tests declare it after their
// tables, so it is destroyed, and uninstalled, before they are.
class Levels : public IRuneLevels, public ISoliderStarLevels {
 public:
  Levels() {
    ChapterRunes::Install(this);
    SoliderStars::Install(this);
  }
  ~Levels() override {
    ChapterRunes::Install(nullptr);
    SoliderStars::Install(nullptr);
  }
  // Only one address is installed. If a copy could be made, its destructor would clear both
  // lookups while the first object was still in use.
  Levels(const Levels&) = delete;
  Levels& operator=(const Levels&) = delete;
  int GetRunesLevel(int rune) const override { return Get(runes, rune); }
  int GetSoliderStarLv(int group) const override { return Get(stars, group); }
  // Tests write these maps directly, and the change counts from the next query on. A rune or
  // soldier group without an entry reads as level 0.
  std::map<int, int> runes, stars;

 private:
  // Uses find because operator[] cannot be called on a const map and would add an entry for each
  // key merely asked about.
  static int Get(const std::map<int, int>& m, int k) {
    auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
  }
};

// An in-memory chapter record for the adventure generator. What AddAdventure receives is appended
// to the same vector that GetAllAdventureAttrs points to, so later reads through that pointer see
// it. The pointer stays good while the Chapter lives, but pointers to single elements may not
// survive a push_back or erase.
class Chapter : public IAdventureChapter {
 public:
  const std::vector<AdventureAttr>* GetAllAdventureAttrs() const override { return &open; }
  int ChapterAdventureCount() const override { return count; }
  void AddAdventure(const AdventureAttr& a) override { open.push_back(a); }
  std::vector<AdventureAttr> open;
  // AddAdventure does not touch this number; the caller has to count it down itself.
  int count = 0;
};

// Works for any row type with a Group member. A group spread over several stage rows appears once
// in the result, in ascending order.
std::set<int> Groups(const auto& rows) {
  std::set<int> out;
  for (const auto& r : rows) out.insert(r.Group);
  return out;
}

// Scans the rows instead of using a lookup by id, so an unknown id simply gives false and the
// expectation can report it.
bool HasBuilding(const DataBuilder& b, int group) {
  const auto& all = b.GetAllBuilder();
  return std::any_of(all.begin(), all.end(), [&](const Builder& r) { return r.Group == group; });
}

}  // namespace

// Only construction is tested here; the values are checked in the tests below. At least two
// chapters are required, so that the loop covers more than the first one.
TEST(OtherDataCheck, EveryChapterLoadsTheseTables) {
  ShippedAssets assets;
  auto chapters = ShippedChapters();
  ASSERT_GE(chapters.size(), 2u);
  for (int chapter : chapters) {
    SCOPED_TRACE(chapter);
    // The five tables of a chapter are alive together inside this block and are destroyed at its
    // end. A throw from one constructor fails this chapter, and the loop goes on to the next.
    EXPECT_NO_THROW({
      DataSolider s(chapter);
      DataMonster m(chapter);
      DataTasks t(chapter);
      DataAdventure a(chapter);
      DataCarriage c(chapter);
    });
  }
}

TEST(OtherDataCheck, EveryMonsterLevelAndChestResolves) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataMonster m(chapter);
    auto groups = Groups(m.GetAllMonster());
    // These are assertions because the rest of the test depends on the groups: the chest loop
    // below takes its range from group 1. A failed ASSERT leaves the whole test, so later chapters
    // are then not checked.
    ASSERT_TRUE(groups.count(1)) << "the headquarters";
    ASSERT_TRUE(groups.count(3)) << "the wave monsters";
    EXPECT_EQ(m.GetAllMonster().back().Group, 1) << "a new chapter's monster record takes the last row's group";
    for (int g : groups) {
      SCOPED_TRACE(g);
      auto rows = m.GetMonsters(g);
      const int maxLv = m.GetMonsterMaxLv(g);
      // Guards the integer division on the next line. With fewer levels than rows, per would be 0
      // and the modulo in the row loop would divide by zero.
      ASSERT_GE(maxLv, int(rows.size()));
      // Levels covered by one stage row. For example, 30 levels over 3 rows give 10, so the
      // accepted stage values are multiples of 10, and the highest has to be 30.
      const int per = maxLv / int(rows.size());
      int top = 0;
      for (const auto& r : rows) {
        EXPECT_EQ(r.MaxLv, maxLv) << "every stage row carries the type's maximum";
        EXPECT_EQ(r.LvStage % per, 0) << "stages on multiples of MaxLv / rows";
        EXPECT_FALSE(r.NameKey.empty());
        top = std::max(top, r.LvStage);
      }
      // If the highest stage ended below the maximum, the levels above it would belong to no row.
      EXPECT_EQ(top, maxLv) << "the stages cover every level";
      for (int level = 1; level <= maxLv; ++level) {
        SCOPED_TRACE(level);
        // Hit points must be above zero, while attack and defense may be zero.
        EXPECT_GT(m.MonsterHp(g, level), 0);
        EXPECT_GE(m.MonsterAttack(g, level), 0);
        EXPECT_GE(m.MonsterDefense(g, level), 0);
        // The damage percentages have no required sign here; it is enough that the lookup
        // succeeds.
        EXPECT_NO_THROW(m.MonsterDamageAdd(g, level));
        EXPECT_NO_THROW(m.MonsterDamageReduction(g, level));
        EXPECT_GE(m.MonsterHQResIndex(g, level), 0);
        // Level 1 has no level below it to compare with. Equal hit points on neighbouring levels
        // are accepted; only a drop fails.
        if (level > 1) {
          EXPECT_GE(m.MonsterHp(g, level), m.MonsterHp(g, level - 1)) << "hit points never fall";
        }
      }
    }
    // Chests are asked for by headquarters level, so the range is the maximum level of group 1.
    for (int level = 1; level <= m.GetMonsterMaxLv(1); ++level) {
      SCOPED_TRACE(level);
      // Each chest is a pair of currency code and amount, and all three must hold a real amount at
      // every headquarters level.
      for (auto chest : {m.GetMonsterChestOne(level), m.GetMonsterChestTwo(level), m.GetMonsterChestThree(level)}) {
        EXPECT_GE(chest.first, 0);
        EXPECT_LE(chest.first, 3) << "currency codes 0 to 3";
        EXPECT_GT(chest.second, 0);
      }
    }
  }
}

// Goes through each soldier type at every star and level, then at every level of runes 10 to 12.
// The star and rune levels reach the soldier table through the installed Levels object, so they
// must be set before the values are asked for.
TEST(OtherDataCheck, EverySoldierStarAndLevelResolves) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataSolider s(chapter);
    DataBuilder builder(chapter);
    DataRunes runesTable(chapter);
    Levels levels;
    auto types = Groups(s.GetAllSoliders());
    ASSERT_FALSE(types.empty());
    if (chapter == 1) {
      EXPECT_TRUE(types.count(2)) << "its unlock starts the battle guide";
    }
    for (int g : types) {
      SCOPED_TRACE(g);
      auto rows = s.GetSolders(g);
      const int n = int(rows.size());
      EXPECT_EQ(n, 3) << "the battle menu shows one head per three rows";
      for (int star = 0; star < n; ++star) {
        // With three rows the stages must be 10, 20 and 30, and each row must carry 30 as MaxLv.
        EXPECT_EQ(rows[std::size_t(star)].LvStage, 10 * (star + 1)) << "ten levels per star";
        EXPECT_EQ(rows[std::size_t(star)].MaxLv, 10 * n);
        EXPECT_FALSE(rows[std::size_t(star)].Icon.empty());
        EXPECT_FALSE(rows[std::size_t(star)].HeadIcon.empty());
      }
      EXPECT_FALSE(s.SoliderName(g).empty());
      EXPECT_FALSE(s.SoliderDesc(g).empty());
      // The cell holds building ids as text. Each one must parse and belong to the building table
      // of the same chapter, not of another one.
      for (const auto& b : s.SoliderAdvanceRateLinkBuilder(g))
        EXPECT_TRUE(HasBuilding(builder, CellLists::ParseInt(b, {"Solider", g, "AdvanceRateBuilder"}))) << b;
      for (int attr = 0; attr < 3; ++attr) EXPECT_GE(s.SoliderAttrRating(g, attr), 0);
      const int maxLv = rows.back().MaxLv;
      // Runs to n inclusive. Star n means that all stars are gained: with 3 rows, stars 0 to 3 are
      // valid although the row indices end at 2. The star-up cost and the stats must still resolve
      // there.
      for (int star = 0; star <= n; ++star) {
        SCOPED_TRACE(star);
        levels.stars[g] = star;
        auto cost = s.SoliderLvUpStageCost(g, star);
        EXPECT_EQ(cost.first, 2) << "paid in soldier soul";
        EXPECT_GT(cost.second, 0);
        EXPECT_EQ(s.SoliderPowerRation(g).size(), 3u);
        // Every level is combined with every star, including levels beyond that star's own stage,
        // so no pairing of the two may break a formula.
        for (int level = 1; level <= maxLv; ++level) {
          SCOPED_TRACE(level);
          EXPECT_GT(s.SoliderHp(g, level), 0);
          EXPECT_GT(s.SoliderAttack(g, level), 0);
          EXPECT_GT(s.SoliderDefense(g, level), 0);
          EXPECT_GT(s.SoliderPower(g, level), 0);
          EXPECT_GE(s.SoliderDamageAdd(g, level), 0);
          EXPECT_GE(s.SoliderDamageReduction(g, level), 0);
          // The experience need is asked only for stars that have a row; star n has none.
          if (star < n) {
            EXPECT_GT(s.SoliderExp(g, star, level), 0);
          }
        }
      }
      // Runes 10 to 12 at every level they reach.
      for (int rune : {10, 11, 12}) {
        // Starts at 0, the level of a rune the player does not have, and includes the top level.
        for (int lv = 0; lv <= runesTable.GetRunesMaxLv(rune); ++lv) {
          levels.runes[rune] = lv;
          // Only the rune level varies here, so soldier level 1 is enough. The star entry still
          // holds n from the loop above, so these calls run with all stars gained.
          EXPECT_NO_THROW({
            s.SoliderHp(g, 1);
            s.SoliderDamageAdd(g, 1);
            s.SoliderDamageReduction(g, 1);
          }) << "rune "
             << rune << " level " << lv;
        }
        // Puts the rune back to 0, so that the next rune, and the next soldier type, is tested
        // without its bonus.
        levels.runes[rune] = 0;
      }
    }
  }
}

// A hall advances the soldier groups it lists and shows the ones in its panel: each must be a soldier type of the
// same chapter.
TEST(OtherDataCheck, AdvancementHallsNameSoldiersOfTheirChapter) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataSolider s(chapter);
    DataBuilder b(chapter);
    const auto types = Groups(s.GetAllSoliders());
    // An empty hall table would let the loops below pass without checking anything.
    ASSERT_FALSE(b.GetAllAdvancedBuilders().empty());
    for (const AdvancedBuilder& hall : b.GetAllAdvancedBuilders()) {
      SCOPED_TRACE(hall.BuildGroup);
      for (const char* column : {"SoldierGroup", "AllSolder"}) {
        // The column name both selects the getter and labels the cell in messages. Wrapping it in
        // string_view compares the text; comparing two char pointers would compare addresses.
        const auto listed = std::string_view(column) == "SoldierGroup" ? b.BuilderAdvancedSolderGroup(hall.BuildGroup)
                                                                       : b.BuilderAdvancedAllSolder(hall.BuildGroup);
        for (const auto& entry : listed)
          EXPECT_TRUE(types.count(CellLists::ParseInt(entry, {"AdvancedBuilder", hall.BuildGroup, column})))
              << column << " names soldier " << entry;
      }
    }
  }
}

// Checks the rows themselves first, then generates adventures through a whole refresh budget, with
// some still open as in play.
TEST(OtherDataCheck, AdventuresResolveAndEveryCreatableOneGenerates) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataAdventure a(chapter);
    const int limit = a.GetAdventureRefreshMaxLimit();
    EXPECT_GE(limit, 5);
    EXPECT_GT(a.GetAdventureRefreshTime(), 0);
    std::set<int> kinds;
    for (const auto& row : a.GetAllAdventures()) {
      SCOPED_TRACE(row.Group);
      kinds.insert(row.Type);
      // Both bounds are compared as whole numbers after the cast, so the lower one has to reach at
      // least 1.
      EXPECT_LE(int(row.PowerMin), int(row.PowerMax));
      EXPECT_GT(int(row.PowerMin), 0);
      EXPECT_GT(row.RewardNumber, 0);
      for (int id : CellLists::Ints(row.AdvMonsterGroup, {"Adventure", row.Group, "AdvMonsterGroup"})) {
        EXPECT_NO_THROW(a.GetAdventureMonster(id));
        EXPECT_FALSE(a.GetAdventureMonsterIcon(id).empty());
        EXPECT_FALSE(a.GetAdventureMonsterDesc(id).empty());
      }
    }
    // Set equality also fails when a kind is missing. Both must exist because the run below asks
    // for weak and strong adventures in turn.
    EXPECT_EQ(kinds, (std::set<int>{0, 1})) << "weak and strong rows, nothing else";
    // The adventure manager's run through a chapter: the budget counts down by one per adventure; some stay open.
    Chapter record;
    record.count = limit;
    // The count seen by the generator is limit - i. With a limit of 5 it is 5, 4, 3, 2, 1, and it
    // reaches 0 only after the last adventure is made.
    for (int i = 0; i < limit; ++i, --record.count) {
      SCOPED_TRACE(i);
      AdventureAttr made;
      // Even steps ask for a weak adventure and odd steps for a strong one, while the third
      // argument cycles through 1, 2 and 3. The assignment sits inside the macro so that the
      // result can be checked afterwards.
      ASSERT_NO_THROW(made =
                          a.GetAdventure(i % 2 ? AdventureType::Strong : AdventureType::Weak, 500, 1 + i % 3, record));
      EXPECT_GT(made.MonsterPower, 0);
      // New adventures are appended, so the first element is the oldest. Dropping it whenever more
      // than three are open keeps the list partly filled for the next call.
      if (record.open.size() > 3) record.open.erase(record.open.begin());
    }
  }
}

TEST(OtherDataCheck, EveryCarriageResolvesAtEveryRuneLevel) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataCarriage c(chapter);
    DataRunes runesTable(chapter);
    Levels levels;
    // An assertion, since a chapter without row 1 fails a basic need of the game and the remaining
    // checks would add little.
    ASSERT_NE(c.GetCarriage(1), nullptr) << "the carriage timer reads row 1";
    for (const auto& row : c.GetAllDataCarriages()) {
      SCOPED_TRACE(row.Group);
      EXPECT_GT(c.GetCarriageTimeInterval(row.Group), 0);
      for (int lv = 0; lv <= runesTable.GetRunesMaxLv(13); ++lv) {
        // Must be set before the reward is asked for, as the reward is tested under each level of
        // rune 13, from 0 to the top.
        levels.runes[13] = lv;
        auto rewards = c.GetCarriageReward(row.Group);
        ASSERT_EQ(rewards.size(), 3u);
        for (const auto& r : rewards) {
          EXPECT_TRUE(r.rewardType == 0 || r.rewardType == 1) << "only gold and gems are granted";
          EXPECT_GT(r.rewardNumber, 0);
        }
      }
    }
  }
}

// Checks that task ids form an unbroken chain, and that each task names buildings, staff,
// facilities or models of its own chapter, with a target that can be reached.
TEST(OtherDataCheck, MainTasksChainAndNameWhatExists) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataTasks t(chapter);
    DataBuilder b(chapter);
    DataFacility f(chapter);
    DataPublicity office(chapter);
    DataStaff staffTable(chapter);
    const auto& tasks = t.GetAllTasks();
    ASSERT_FALSE(tasks.empty());
    // Marks already seen, kept apart by finish kind. The same mark may occur in two kinds, but not
    // twice in one.
    std::map<int, std::set<int>> marks;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      const MainTask& task = tasks[i];
      SCOPED_TRACE(task.Group);
      // Row 0 must hold id 1, row 1 id 2, and so on. A gap or a swapped pair would break the step
      // to the next task.
      EXPECT_EQ(task.Group, int(i) + 1) << "the quest goes on with the next id";
      EXPECT_EQ(task.CanShow, 1);
      EXPECT_FALSE(task.TaskKey.empty());
      EXPECT_GT(task.TaskTarget0, 0);
      EXPECT_TRUE(task.RewardType == 0 || task.RewardType == 1);
      EXPECT_GT(task.RewardNumber, 0);
      // The range is asserted before the number is cast to MainTaskType below.
      ASSERT_GE(task.FinishedType, 1);
      ASSERT_LE(task.FinishedType, 11);
      EXPECT_TRUE(marks[task.FinishedType].insert(t.GetTaskMask(task.Group)).second) << "marks unique in a kind";

      // Names the table, row and column a cell comes from; it is handed to the parser along with
      // the text.
      CellSource build{"MainTask", task.Group, "BuildGroup"};
      CellSource facility{"MainTask", task.Group, "FacilityGroup"};
      switch (static_cast<MainTaskType>(task.FinishedType)) {
        case MainTaskType::BuilderLevel: {
          // The office's level lives in its own table; a target past the top level never finishes.
          const int building = CellLists::ParseInt(task.BuildGroup, build);
          ASSERT_TRUE(HasBuilding(b, building));
          // Building 4 takes its top level from the office table, every other building from the
          // building table.
          EXPECT_LE(task.TaskTarget0, building == 4 ? office.MaxLv(4) : b.BuilderMaxLv(building));
          break;
        }
        case MainTaskType::BuilderSeatNumber: {
          const int building = CellLists::ParseInt(task.BuildGroup, build);
          ASSERT_TRUE(HasBuilding(b, building));
          EXPECT_LE(task.TaskTarget0, b.FuncBuilderSeatNumber(building));
          break;
        }
        // Only the building is checked for this kind; its target has no upper bound here.
        case MainTaskType::BuilderServerTime:
          EXPECT_TRUE(HasBuilding(b, CellLists::ParseInt(task.BuildGroup, build)));
          break;
        case MainTaskType::HasStaffNumber: {
          const int building = CellLists::ParseInt(task.BuildGroup, build);
          ASSERT_TRUE(HasBuilding(b, building));
          EXPECT_LE(task.TaskTarget0, double(b.GetBaseBuilders(building).size()));
          break;
        }
        // For this kind BuildGroup is a list of ids, not a single one. The target counts buildings
        // from that list, so with three ids a target of 4 could not be met.
        case MainTaskType::NewBuilder: {
          auto ids = CellLists::Ints(task.BuildGroup, build);
          for (int id : ids) EXPECT_TRUE(HasBuilding(b, id)) << id;
          EXPECT_LE(task.TaskTarget0, double(ids.size()));
          break;
        }
        // FacilityGroup is a list here as well, and its length limits the target in the same way.
        case MainTaskType::FacilityUnlockNumber: {
          auto ids = CellLists::Ints(task.FacilityGroup, facility);
          for (int id : ids) EXPECT_NE(f.GetFacility(id), nullptr) << id;
          EXPECT_LE(task.TaskTarget0, double(ids.size()));
          break;
        }
        // In these two kinds FacilityGroup holds a single staff id, which must sit at one of the
        // named building's desks.
        case MainTaskType::StaffLevel:
        case MainTaskType::StaffUnlock: {
          int building = CellLists::ParseInt(task.BuildGroup, build);
          int staff = CellLists::ParseInt(task.FacilityGroup, facility);
          auto desks = b.GetBaseBuilders(building);
          EXPECT_TRUE(
              std::any_of(desks.begin(), desks.end(), [&](const BaseBuilder* d) { return d->StaffGroup == staff; }))
              << "staff " << staff << " works at building " << building;
          // Only a level task is compared with the staff member's top level.
          if (task.FinishedType == int(MainTaskType::StaffLevel)) {
            EXPECT_LE(task.TaskTarget0, staffTable.StaffMaxLevel(staff));
          }
          break;
        }
        case MainTaskType::AdvancedModelLvUp: {
          int building = CellLists::ParseInt(task.BuildGroup, build);
          int model = CellLists::ParseInt(task.FacilityGroup, facility);
          auto listed = b.BuilderHasAdvancedModel(building);
          // Asserted because the lines below dereference the optional.
          ASSERT_TRUE(listed.has_value());
          EXPECT_NE(std::find(listed->begin(), listed->end(), model), listed->end());
          auto type = b.GetAdvancedModelType(model);
          EXPECT_TRUE(type == AdvanceModelType::USETIME || type == AdvanceModelType::PEOPLENUMBER)
              << "an experience model never finishes its task";
          break;
        }
        // Kinds without a case above get only the common checks before the switch.
        default:
          break;
      }
    }
  }
}

// The guided first battle: two rank-1 fighters of 300 hit points and two rank-2 fighters of 160 against the
// headquarters at level 1, two towers, the guided waves (2 then 3 monsters) and a stone thrower. Every hit deals
// the game's damage rule; the fighters must finish everything well before the enemies, all hitting the weakest
// fighter at once, could wear down the fighters' whole health.
TEST(OtherDataCheck, GuidedFirstBattleIsWinnableAtEnemyLevelOne) {
  ShippedAssets assets;
  DataSolider s(1);
  DataMonster m(1);
  Levels levels;
  // Attack 50 against defense 20 with 10 percent added and no reduction gives 30 * 1.1 = 33.
  // Attack 10 against defense 25 would be negative and counts as 1.
  auto damage = [](double attack, double defense, double add, double reduction) {
    double d = (attack - defense) * (1 + (add - reduction) / 100);
    return d < 0 ? 1.0 : d;
  };
  // Takes the fighter's rank first and the enemy group second, while hitOnFighter takes them the
  // other way round. Both are plain ints, so swapped arguments would still compile.
  auto hitOnBuilding = [&](int rank, int group) {
    return damage(s.SoliderAttack(rank, 1), m.MonsterDefense(group, 1), s.SoliderDamageAdd(rank, 1),
                  m.MonsterDamageReduction(group, 1));
  };
  auto hitOnFighter = [&](int group, int rank) {
    return damage(m.MonsterAttack(group, 1), s.SoliderDefense(rank, 1), m.MonsterDamageAdd(group, 1),
                  s.SoliderDamageReduction(rank, 1));
  };
  // The literals 300 and 160 are used again for the fighters' total health below. If the table
  // changes, both places have to follow.
  EXPECT_DOUBLE_EQ(s.SoliderHp(1, 1), 300) << "the table agrees with the guide's fighters";
  EXPECT_DOUBLE_EQ(s.SoliderHp(2, 1), 160);

  const int ranks[] = {1, 1, 2, 2};
  double onHq = 0, onTower = 0, onMonster = 0;
  for (int r : ranks) {
    // Each sum is the damage of one round in which all four fighters hit the same target.
    onHq += hitOnBuilding(r, 1);
    onTower += hitOnBuilding(r, 2);
    onMonster += hitOnBuilding(r, 3);
  }
  // The targets fall one after another: the headquarters, two towers, then the 2 + 3 = 5 wave
  // monsters. Rounds stay fractional, so 1000 hit points at 300 a round count as 3.33.
  const double fighterRounds =
      m.MonsterHp(1, 1) / onHq + 2 * m.MonsterHp(2, 1) / onTower + 5 * m.MonsterHp(3, 1) / onMonster;
  // Assumes the worst: all five monsters and the thrower strike in every round from the start,
  // each at whichever rank takes the larger hit. The thrower uses the values of group 2, the same
  // group as the towers.
  const double enemyPerRound =
      5 * std::max(hitOnFighter(3, 1), hitOnFighter(3, 2)) + std::max(hitOnFighter(2, 1), hitOnFighter(2, 2));
  // The fighters' health adds up to 920, so enemies dealing 46 a round would need 20 rounds.
  const double enemyRounds = (300 + 300 + 160 + 160) / enemyPerRound;
  // Demands a margin of one half: if the enemies need 20 rounds, the fighters must be done in
  // fewer than 13.4.
  EXPECT_LT(1.5 * fighterRounds, enemyRounds) << fighterRounds << " rounds to win, " << enemyRounds << " to lose";
}
