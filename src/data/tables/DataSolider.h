// Soldier table of a chapter: one row per star stage of each soldier type, with the stats, combat power,
// experience and star-up prices at a level; and the attribute grades the warrior gallery shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

// The saved star level of each soldier type, which selects the row in use. The soldier save record installs
// itself here when it is loaded (and uninstalls when it goes); tests install a fake.
class ISoliderStarLevels {
 public:
  virtual ~ISoliderStarLevels() = default;
  virtual int GetSoliderStarLv(int group) const = 0;
};

namespace SoliderStars {
void Install(const ISoliderStarLevels* source);  // null uninstalls
const ISoliderStarLevels* Installed();
// Saved star level of a type; 0 when no soldier record is installed.
int Level(int group);
}  // namespace SoliderStars

// One star stage of one soldier type; a type's rows in file order are its star stages 0, 1, 2 ...
struct Solider {
  static constexpr const char* RecordName = "Solider";
  int Group = 0;
  std::string Name;
  std::string NameKey;   // read from the stage-0 row
  std::string Describe;  // read from the stage-0 row
  int MaxLv = 0;
  int LvStage = 0;            // top level of this stage
  std::string LvUpStageCost;  // "code;amount": price of the star-up from this stage
  std::string ExpStage;       // "a;b": experience per level of this stage
  double AttrHp = 0;          // at the stage's first level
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
  DataSolider(std::vector<Solider> soliders, std::vector<AttributeRating> ratings);  // given rows, unregistered

  const std::vector<Solider>& GetAllSoliders() const { return AllSoliders; }
  const std::vector<AttributeRating>& GetAllSoliderAddtributeRating() const { return AllSoliderAddtributeRating; }

  // The first row of every type, in file order.
  std::vector<Solider> GetSolders() const;
  // The type's rows in file order (its star stages); an empty list logs a warning.
  std::vector<Solider> GetSolders(GroupKey group) const;
  // Row `starLv` of the type, the last row from the row count on; null when the type has no row.
  const Solider* GetSolderByStarLv(GroupKey group, int starLv) const;
  // First row by LvStage ascending whose LvStage is at least the level; null, with a warning, when none.
  const Solider* GetSolderByLevel(GroupKey group, int level) const;

  // Stage-0 texts; "" when the type has no row.
  std::string SoliderName(GroupKey group) const;
  std::string SoliderDesc(GroupKey group) const;
  // Columns of the row of the saved star level; the row is required (NullReferenceException).
  std::string SoliderIcon(GroupKey group) const;
  std::string SoliderHeadIcon(GroupKey group) const;
  int SoldierOrigGroup(GroupKey group) const;
  int SoliderType(GroupKey group) const;
  double SoliderCorrectionValue(GroupKey group) const;
  // Building groups of the stage-0 row's AdvanceRateBuilder; empty for an empty cell.
  std::vector<std::string> SoliderAdvanceRateLinkBuilder(GroupKey group) const;
  // LevelType of the type's grade row of that attribute; the row is required.
  int SoliderAttrRating(GroupKey group, int attributeType) const;

  // Stats at a level in the saved star stage; 0 when the type has no row. Hit points carry the rune-11 bonus.
  double SoliderHp(GroupKey group, int level) const;
  double SoliderAttack(GroupKey group, int level) const;
  double SoliderDefense(GroupKey group, int level) const;
  // DamageAdd and DamageReduction raised by the rune-10 and rune-12 bonuses; the level is not used.
  double SoliderDamageAdd(GroupKey group, int level) const;
  double SoliderDamageReduction(GroupKey group, int level) const;
  // Weights (hp, attack, defense) of combat power.
  std::vector<double> SoliderPowerRation(GroupKey group) const;
  double SoliderPower(GroupKey group, int level) const;
  // Experience that the level needs in that star stage; 0 when the type has no row.
  double SoliderExp(GroupKey group, int starLv, int level) const;
  // (currency code, amount) of the star-up from that stage; (2, 0) when the type has no row.
  std::pair<int, double> SoliderLvUpStageCost(GroupKey group, int starLv) const;

  std::vector<Solider> AllSoliders;
  std::vector<AttributeRating> AllSoliderAddtributeRating;

 private:
  int RowCount(int group) const;
  const Solider& RequireCurrent(int group) const;
  const Solider& RequireFirst(int group) const;
  double Stat(int group, int level, double Solider::*base, double Solider::*growth) const;
};
