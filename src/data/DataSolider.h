// Soldier table of a chapter: one row per star stage of each soldier type, with the stats, combat power,
// experience and star-up prices at a level; and the attribute grades the warrior gallery shows.
#pragma once

#include <string>
#include <vector>

#include "Datas.h"

// One star stage of one soldier type; a type's rows in file order are its star stages 0, 1, 2 ...
struct Solider {
  static constexpr const char* RecordName = "Solider";
  int Group = 0;
  std::string Name;
  std::string NameKey;   // read from the stage-0 row
  std::string Describe;  // read from the stage-0 row
  int MaxLv = 0;
  int LvStage = 0;             // top level of this stage
  std::string LvUpStageCost;   // "code;amount": price of the star-up from this stage
  std::string ExpStage;        // "a;b": experience per level of this stage
  double AttrHp = 0;           // at the stage's first level
  double AttrHpGrowthFactor = 0;
  double AttrAtc = 0;
  double AttrAtcGrowthFactor = 0;
  double AttrDef = 0;
  double AttrDefGrowthFactor = 0;
  double LvUpScale = 0;           // multiplier once the type has every star
  double AmplificationRatio = 0;  // multiple of the growth added once the type has every star
  double DamageAdd = 0;
  double DamageReduction = 0;
  std::string PowerRatio;  // "hp;atk;def" weights of combat power
  double CorrectionValue = 0;
  int Type = 0;
  std::string AdvanceRateBuilder;  // ";" list of building groups (stage-0 row)
  std::string Icon;
  std::string HeadIcon;
  int OrigGroup = 0;  // skin number at this stage
  JSON_FIELDS(Group, Name, NameKey, Describe, MaxLv, LvStage, LvUpStageCost, ExpStage, AttrHp, AttrHpGrowthFactor,
              AttrAtc, AttrAtcGrowthFactor, AttrDef, AttrDefGrowthFactor, LvUpScale, AmplificationRatio, DamageAdd,
              DamageReduction, PowerRatio, CorrectionValue, Type, AdvanceRateBuilder, Icon, HeadIcon, OrigGroup)
};

// Grade of one attribute of one soldier type (AttributeType 0 hit points, 1 attack, 2 defense).
struct AttributeRating {
  static constexpr const char* RecordName = "AttributeRating";
  int Group = 0;
  std::string Name;
  std::string NameKey;
  std::string AttributeName;
  int AttributeType = 0;
  int LevelType = 0;
  std::string Icon;
  JSON_FIELDS(Group, Name, NameKey, AttributeName, AttributeType, LevelType, Icon)
};

class DataSolider : public Datas<DataSolider> {
 public:
  static constexpr const char* ClassName = "DataSolider";

  DataSolider() = default;  // empty, unregistered
  explicit DataSolider(int scene);

  const std::vector<Solider>& GetAllSoliders() const { return AllSoliders; }
  const std::vector<AttributeRating>& GetAllSoliderAddtributeRating() const { return AllSoliderAddtributeRating; }

  std::vector<Solider> AllSoliders;
  std::vector<AttributeRating> AllSoliderAddtributeRating;
};
