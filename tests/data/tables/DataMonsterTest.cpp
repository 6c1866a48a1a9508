/*
 * Checks the monster table's level arithmetic and the chest rewards that build on it. A level
 * selects a stage row by LvStage, and the position inside the stage, the step, scales attack,
 * defense and chest amounts; hit points use the level itself. Rows are mostly built in memory by
 * two helpers, with chests passed as a second list. The last test loads the chapter files and
 * follows the registry entry.
 */
#include "data/tables/DataMonster.h"

#include <gtest/gtest.h>

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"
#include "tests/data/OtherTablesFixture.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// Makes one stage row whose top level is lvStage. The defaults give attack a base of 0 and a
// growth of 1, so the attack value equals the step. Defense is twice the attack, which shows up
// any mix-up of the two columns.
Monster Stage(int group, int maxLv, int lvStage, double atcInit = 0, double atcStage = 1) {
  Monster m;
  m.Group = group;
  m.MaxLv = maxLv;
  m.LvStage = lvStage;
  m.AttrAtcInit = atcInit;
  m.AttrAtcStage = atcStage;
  m.AttrDefInit = atcInit * 2;
  m.AttrDefStage = atcStage * 2;
  m.NameKey = "key_m" + std::to_string(group);
  m.HQResIndex = lvStage / 10;
  return m;
}

// The three reward types are fixed at 0, 1 and 3, so a test can tell which column was read. A
// reward cell holds a base and a growth per step, and the "0;0" default keeps unused cells
// readable.
MonsterChests Chest(int group, int level, std::string r1, std::string r2 = "0;0", std::string r3 = "0;0") {
  MonsterChests c;
  c.Group = group;
  c.MonsterGroup = 1;
  c.Level = level;
  c.Reward1Type = 0;
  c.Reward2Type = 1;
  c.Reward3Type = 3;
  c.Reward1 = std::move(r1);
  c.Reward2 = std::move(r2);
  c.Reward3 = std::move(r3);
  return c;
}

}  // namespace

TEST(DataMonster, HitPointsFollowTheLevelNotTheStep) {
  Monster m = Stage(3, 10, 10);
  m.AttrHpX = 100;
  m.AttrHpY = 50;
  m.AttrHpZ = 10;
  DataMonster table({m}, {});
  struct Case {
    int level;
    double hp;
  };
  // Up to level 1 the value is AttrHpX. Level 2 adds AttrHpY, and each level after that adds
  // AttrHpZ: level 5 gives 100 + 50 + 3 x 10 = 180.
  for (Case c : {Case{0, 100}, Case{1, 100}, Case{2, 150}, Case{5, 180}, Case{10, 230}})
    EXPECT_DOUBLE_EQ(table.MonsterHp(3, c.level), c.hp) << "level " << c.level;
  // Hit points fall back to zero where attack and defense throw for the same missing row.
  EXPECT_DOUBLE_EQ(table.MonsterHp(3, 11), 0.0) << "above the last stage";
  EXPECT_DOUBLE_EQ(table.MonsterHp(9, 1), 0.0) << "unknown group";
}

TEST(DataMonster, StepWithinStageUsesPerMinusOneAtTheStageTop) {
  // Three stages of ten levels: the step is (L - 1) mod 10.
  DataMonster even({Stage(1, 30, 10), Stage(1, 30, 20), Stage(1, 30, 30)}, {});
  struct Case {
    int level, step;
  };
  // Per is MaxLv divided by the number of rows, here 30 / 3 = 10. Level 15 gives 14 mod 10 = 4,
  // and level 11 starts again at 0 in the next row.
  for (Case c : {Case{1, 0}, Case{10, 9}, Case{11, 0}, Case{15, 4}, Case{30, 9}}) {
    EXPECT_DOUBLE_EQ(even.MonsterAttack(1, c.level), c.step) << "level " << c.level;
    EXPECT_DOUBLE_EQ(even.MonsterDefense(1, c.level), 2.0 * c.step) << "level " << c.level;
  }
  // Stages of 5 and 20 levels with per 10: level 5 tops its stage (step 9), level 6 is (6 - 1) mod 10.
  DataMonster uneven({Stage(1, 20, 5), Stage(1, 20, 20)}, {});
  // The stage top is a case of its own: it yields per - 1 = 9, where (5 - 1) mod 10 would give 4.
  EXPECT_DOUBLE_EQ(uneven.MonsterAttack(1, 5), 9);
  EXPECT_DOUBLE_EQ(uneven.MonsterAttack(1, 6), 5);
}

TEST(DataMonster, StageRowIsTheFirstByLvStageWithEqualStagesInFileOrder) {
  Monster early = Stage(2, 30, 20, 100);
  Monster late = Stage(2, 30, 20, 500);
  Monster low = Stage(2, 30, 10, 7);
  // The file order differs from the stage order on purpose. Rows must be ordered by LvStage
  // without swapping equal ones, or the row with base 500 could serve.
  DataMonster table({early, late, low}, {});
  EXPECT_DOUBLE_EQ(table.MonsterAttack(2, 3), 7 + 2) << "the LvStage 10 row comes first although it is last in file";
  EXPECT_DOUBLE_EQ(table.MonsterAttack(2, 12), 100 + 1) << "equal LvStage: the earlier row serves";
  ASSERT_NE(table.GetMonster(2, 20), nullptr);
  EXPECT_DOUBLE_EQ(table.GetMonster(2, 20)->AttrAtcInit, 100);
  // MaxLv is 30, but the highest LvStage is 20, and it is LvStage that limits the lookup.
  EXPECT_EQ(table.GetMonster(2, 21), nullptr);
}

TEST(DataMonster, PerLevelColumnsAndKeysInEveryForm) {
  Monster a = Stage(1, 20, 10);
  a.DamageAdd = 5;
  a.DamageReduction = 3;
  Monster b = Stage(1, 20, 20);
  b.DamageAdd = 15;
  DataMonster table({a, b}, {});
  EXPECT_EQ(table.GetMonsterMaxLv(1), 20);
  EXPECT_EQ(table.GetMonsterMaxLv("1"), 20);
  EXPECT_EQ(table.GetMonsterMaxLv(1.0), 20);
  EXPECT_EQ(table.GetMonsterName("1"), "key_m1");
  EXPECT_DOUBLE_EQ(table.MonsterDamageAdd(1, 10), 5);
  // Damage columns are read from the stage row as they stand, with no step added: level 11 moves
  // to the second row and its 15.
  EXPECT_DOUBLE_EQ(table.MonsterDamageAdd(1, 11), 15);
  EXPECT_DOUBLE_EQ(table.MonsterDamageReduction(1, 1), 3);
  EXPECT_EQ(table.MonsterHQResIndex(1, 15), 2);
  // Text that is no number is a bad key, reported differently from a group that does not exist.
  EXPECT_THROW(table.GetMonsterMaxLv("one"), std::invalid_argument);
}

TEST(DataMonster, MissingGroupOrLevelAboveTheLastStage) {
  DataMonster table({Stage(1, 10, 10)}, {Chest(1, 10, "1;1")});
  engine::Log::Capture log;
  // The list lookup warns and returns empty, and the name falls back to empty text; the numeric
  // accessors below throw instead of returning a plausible zero.
  EXPECT_TRUE(table.GetMonsters(4).empty());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not found 4 in person.json"));
  EXPECT_EQ(table.GetMonsters("1").size(), 1u);
  EXPECT_EQ(table.GetMonsterName(4), "") << "no failure for the name";
  EXPECT_THROW(table.GetMonsterMaxLv(4), NullReferenceException);
  EXPECT_THROW(table.MonsterAttack(1, 11), NullReferenceException);
  EXPECT_THROW(table.MonsterDefense(4, 1), NullReferenceException);
  EXPECT_THROW(table.MonsterDamageAdd(1, 11), NullReferenceException);
  EXPECT_THROW(table.MonsterHQResIndex(1, 11), NullReferenceException);
  EXPECT_THROW(table.GetMonsterChestOne(11), NullReferenceException);
}

TEST(DataMonster, MaxLvBelowTheRowCountIsADataError) {
  // Per is the whole-number quotient 1 / 2 = 0, which cannot serve as a modulus, so the attack
  // raises an error naming the group and the column.
  DataMonster table({Stage(5, 1, 10), Stage(5, 1, 20)}, {});
  EXPECT_THAT([&] { table.MonsterAttack(5, 3); }, ThrowsMentioning<DataError>("Monster row 5 column MaxLv"));
  EXPECT_DOUBLE_EQ(table.MonsterHp(5, 3), 0.0) << "hit points need no step";
}

TEST(DataMonster, ChestAmountGrowsWithTheGroupOneStep) {
  // Group 1 stages of ten; chests listed out of order: level 13 takes the first chest of Level 13 or more.
  DataMonster table({Stage(1, 20, 10), Stage(1, 20, 20), Stage(3, 5, 5)},
                    {Chest(2, 20, "20;5", "2;0.5", "1.5;1"), Chest(1, 10, "1;1")});
  engine::Log::Capture log;
  // Level 13 is step 2 of the second group 1 stage, and the chest of Level 20 is the first to
  // reach it, so the amount is 20 + 5 x 2 = 30. The group 3 row has no part in the result.
  auto one = table.GetMonsterChestOne(13);
  EXPECT_EQ(one.first, 0);
  EXPECT_DOUBLE_EQ(one.second, 30);
  EXPECT_TRUE(log.contains("----> 13 <-> 2 30 "));
  auto two = table.GetMonsterChestTwo(13);
  EXPECT_EQ(two.first, 1);
  EXPECT_DOUBLE_EQ(two.second, 3);
  auto three = table.GetMonsterChestThree(20);
  EXPECT_EQ(three.first, 3);
  // Level 20 tops its stage, so the step is 9 and the growth of 1 is added nine times.
  EXPECT_DOUBLE_EQ(three.second, 1.5 + 9);
  EXPECT_DOUBLE_EQ(table.GetMonsterChestOne(10).second, 1 + 9) << "level 10 tops stage 10 and takes chest 1";
}

TEST(DataMonster, ChestFailures) {
  std::vector<Monster> stages{Stage(1, 30, 10), Stage(1, 30, 20), Stage(1, 30, 30)};
  // The stages reach level 30, so only the chest list, which ends at 20, can be the cause.
  EXPECT_THROW(DataMonster(stages, {Chest(1, 20, "1;1")}).GetMonsterChestOne(21), NullReferenceException)
      << "above every chest";
  EXPECT_THROW(DataMonster(stages, {Chest(1, 30, "20")}).GetMonsterChestOne(1), DataError) << "one part";
  // Level 1 has step 0, so the growth would not change the amount, yet it must still be a number.
  // Cells are parsed when a reward is asked for, not when the table is built.
  EXPECT_THROW(DataMonster(stages, {Chest(1, 30, "20;x")}).GetMonsterChestOne(1), DataError) << "not a number";
  EXPECT_THROW(DataMonster(stages, {Chest(1, 30, "1;1", "")}).GetMonsterChestTwo(1), DataError) << "empty cell";
  EXPECT_NO_THROW(DataMonster(stages, {Chest(1, 30, "1;1;9")}).GetMonsterChestOne(1)) << "extra parts are ignored";
}

TEST(DataMonster, LoadsTheChapterFilesAndRegisters) {
  otherdata::UseFixtures();
  {
    DataMonster one(1);
    EXPECT_EQ(FindDataTable<DataMonster>(), &one);
    ASSERT_EQ(one.GetAllMonster().size(), 2u);
    EXPECT_EQ(one.GetAllMonster()[0].MaxLv, 20) << "a number written as text";
    EXPECT_EQ(one.GetAllMonsterChest().size(), 1u);
    EXPECT_EQ(one.GetMonsterName(1), "key_hq");
    // Built while the first table is still alive, so the registry has to move from one live object
    // to the other.
    DataMonster two(2);
    EXPECT_EQ(FindDataTable<DataMonster>(), &two) << "a later load replaces the entry";
    EXPECT_EQ(two.GetMonsterName(1), "key_hq2");
    EXPECT_TRUE(two.GetAllMonsterChest().empty());
  }
  // Removes any entry left under this name, so the null below reflects the default constructor
  // alone.
  DataTableRegistry().erase(DataMonster::ClassName);
  DataMonster empty;
  EXPECT_TRUE(empty.GetAllMonster().empty());
  EXPECT_EQ(FindDataTable<DataMonster>(), nullptr) << "the default construction registers nothing";
  EXPECT_THAT([&] { DataMonster missing(3); },
              testing::ThrowsMessage<NullReferenceException>("Datas/DataChapter_3/Monster not found"));
}
