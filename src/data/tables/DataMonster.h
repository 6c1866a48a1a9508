// Enemy table of a chapter: hit points, attack and defense of each enemy type by level, the headquarters model,
// and the battlefield reward chests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

// One level stage of one enemy type; the rows of a group cover the levels up to their LvStage.
struct Monster {
  static constexpr const char* RecordName = "Monster";
  int Group = 0;
  std::string Name;
  std::string NameKey;
  int MaxLv = 0;
  int LvStage = 0;
  double AttrHpX = 0;  // hit points at level 1
  double AttrHpY = 0;  // added at level 2
  double AttrHpZ = 0;  // added per level after 2
  double AttrAtcInit = 0;
  double AttrAtcStage = 0;
  double AttrDefInit = 0;
  double AttrDefStage = 0;
  double DamageAdd = 0;
  double DamageReduction = 0;
  int HQResIndex = 0;
  JSON_FIELDS(Group, Name, NameKey, MaxLv, LvStage, AttrHpX, AttrHpY, AttrHpZ, AttrAtcInit, AttrAtcStage, AttrDefInit,
              AttrDefStage, DamageAdd, DamageReduction, HQResIndex)
};

// The reward chest for enemy levels up to Level; a reward cell is "a;b": the amount at a stage's first level and
// the amount added per level within the stage.
struct MonsterChests {
  static constexpr const char* RecordName = "MonsterChests";
  int Group = 0;
  int MonsterGroup = 0;
  int Level = 0;
  int Reward1Type = 0;
  int Reward2Type = 0;
  int Reward3Type = 0;
  std::string Reward1;
  std::string Reward2;
  std::string Reward3;
  JSON_FIELDS(Group, MonsterGroup, Level, Reward1Type, Reward2Type, Reward3Type, Reward1, Reward2, Reward3)
};

// The stage row of (group, level L) is the group's first row, by LvStage ascending (file order among equals),
// whose LvStage is at least L; a level above the last stage has none. Per-level accessors other than MonsterHp
// require it and raise NullReferenceException without it. Within a stage the step is (L - 1) mod per, or per - 1
// at the stage's top level, with per = MaxLv / (rows of the group); per 0 is a DataError.
class DataMonster : public Datas<DataMonster> {
 public:
  static constexpr const char* ClassName = "DataMonster";

  DataMonster() = default;  // empty, unregistered
  explicit DataMonster(int scene);
  DataMonster(std::vector<Monster> monsters, std::vector<MonsterChests> chests);  // given rows, unregistered

  const std::vector<Monster>& GetAllMonster() const { return AllMonsters; }
  const std::vector<MonsterChests>& GetAllMonsterChest() const { return AllMonsterChests; }

  // The group's rows in file order; an empty list logs a warning.
  std::vector<Monster> GetMonsters(GroupKey group) const;
  const Monster* GetMonster(GroupKey group, int level) const;
  int GetMonsterMaxLv(GroupKey group) const;
  // Empty text when the group has no row.
  std::string GetMonsterName(GroupKey group) const;

  // Hit points follow the level itself, not the step; 0 when there is no stage row.
  double MonsterHp(GroupKey group, int level) const;
  double MonsterAttack(GroupKey group, int level) const;
  double MonsterDefense(GroupKey group, int level) const;
  double MonsterDamageAdd(GroupKey group, int level) const;
  double MonsterDamageReduction(GroupKey group, int level) const;
  int MonsterHQResIndex(GroupKey group, int level) const;

  // (reward kind, amount) of chest slot 1, 2 or 3 at an enemy level; the step always comes from group 1.
  std::pair<int, double> GetMonsterChestOne(int level) const { return MonsterChest(1, level); }
  std::pair<int, double> GetMonsterChestTwo(int level) const { return MonsterChest(2, level); }
  std::pair<int, double> GetMonsterChestThree(int level) const { return MonsterChest(3, level); }

  std::vector<Monster> AllMonsters;
  std::vector<MonsterChests> AllMonsterChests;

 private:
  const Monster& RequireStage(int group, int level) const;
  int Step(const Monster& stage, int level) const;
  std::pair<int, double> MonsterChest(int slot, int level) const;
};
