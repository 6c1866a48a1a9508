// Enemy table of a chapter: hit points, attack and defense of each enemy type by level, the headquarters model,
// and the battlefield reward chests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Datas.h"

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
  JSON_FIELDS(Group, Name, NameKey, MaxLv, LvStage, AttrHpX, AttrHpY, AttrHpZ, AttrAtcInit, AttrAtcStage,
              AttrDefInit, AttrDefStage, DamageAdd, DamageReduction, HQResIndex)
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

class DataMonster : public Datas<DataMonster> {
 public:
  static constexpr const char* ClassName = "DataMonster";

  DataMonster() = default;  // empty, unregistered
  explicit DataMonster(int scene);

  const std::vector<Monster>& GetAllMonster() const { return AllMonsters; }
  const std::vector<MonsterChests>& GetAllMonsterChest() const { return AllMonsterChests; }

  std::vector<Monster> AllMonsters;
  std::vector<MonsterChests> AllMonsterChests;
};
