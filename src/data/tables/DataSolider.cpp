/*
 * Computes a soldier type's stats, power, experience and star-up price from the table rows. The
 * position of a row within its type is its star stage, so file order matters. The stats and the
 * current-row columns take the star level from the source installed in SoliderStars, while
 * experience and star-up cost take it as an argument. GetSolderByStarLv does most of the row
 * selection, Stat holds the level formula shared by hit points, attack and defense, and rune
 * bonuses are applied on top of it.
 */
#include "data/tables/DataSolider.h"

#include <algorithm>
#include <stdexcept>

#include "data/buildings/DataRunes.h"
#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"

namespace SoliderStars {
namespace {
// Not owned; whoever installs a source must uninstall it before destroying it.
const ISoliderStarLevels* installed = nullptr;
}

void Install(const ISoliderStarLevels* source) { installed = source; }
const ISoliderStarLevels* Installed() { return installed; }
// Falling back to 0 lets stats be computed from the first row before any save is loaded.
int Level(int group) { return installed ? installed->GetSoliderStarLv(group) : 0; }

}  // namespace SoliderStars

DataSolider::DataSolider(int scene)
    : AllSoliders(LoadDatas<Solider>(scene)), AllSoliderAddtributeRating(LoadDatas<AttributeRating>(scene)) {
  RegisterSelf();
}

DataSolider::DataSolider(std::vector<Solider> soliders, std::vector<AttributeRating> ratings)
    : AllSoliders(std::move(soliders)), AllSoliderAddtributeRating(std::move(ratings)) {}

std::vector<Solider> DataSolider::GetSolders() const {
  std::vector<Solider> out;
  // A row is kept only if no earlier row of its type was, so later star stages are dropped.
  for (const auto& r : AllSoliders)
    if (std::none_of(out.begin(), out.end(), [&](const Solider& o) { return o.Group == r.Group; })) out.push_back(r);
  return out;
}

std::vector<Solider> DataSolider::GetSolders(GroupKey group) const {
  std::vector<Solider> out;
  for (const auto& r : AllSoliders)
    if (r.Group == group.value) out.push_back(r);
  if (out.empty()) engine::Log::warning("not found " + std::to_string(group.value) + " in person.json");
  return out;
}

int DataSolider::RowCount(int group) const {
  return int(std::count_if(AllSoliders.begin(), AllSoliders.end(), [&](const Solider& r) { return r.Group == group; }));
}

const Solider* DataSolider::GetSolderByStarLv(GroupKey group, int starLv) const {
  // Checked before the search, so a negative star level throws even for a type without rows.
  if (starLv < 0)
    throw std::out_of_range("star level " + std::to_string(starLv) + " asked of Solider type " +
                            std::to_string(group.value));
  const Solider* last = nullptr;
  int index = 0;
  for (const auto& r : AllSoliders) {
    if (r.Group != group.value) continue;
    // The index counts only rows of this type, so types may be interleaved in the file. With three
    // rows, star level 1 gives the second row, and 3 or more falls through to the last.
    if (index++ == starLv) return &r;
    last = &r;
  }
  return last;  // fully starred and beyond: the last row
}

const Solider* DataSolider::GetSolderByLevel(GroupKey group, int level) const {
  // Pointers are sorted instead of the rows, because the order of AllSoliders defines the star
  // stages and must not change.
  std::vector<const Solider*> rows;
  for (const auto& r : AllSoliders)
    if (r.Group == group.value) rows.push_back(&r);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Solider* a, const Solider* b) { return a->LvStage < b->LvStage; });
  // With LvStage 10, 20 and 30, level 10 gives the first row, level 11 the second and level 31
  // none. A level of 0 or less also gives the first row.
  for (const Solider* r : rows)
    if (r->LvStage >= level) return r;
  engine::Log::warning("not found " + std::to_string(group.value) + " in person.json");
  return nullptr;
}

const Solider& DataSolider::RequireCurrent(int group) const {
  const Solider* r = GetSolderByStarLv(group, SoliderStars::Level(group));
  if (!r) throw NullReferenceException("Solider type " + std::to_string(group) + " not found");
  return *r;
}

const Solider& DataSolider::RequireFirst(int group) const {
  const Solider* r = GetSolderByStarLv(group, 0);
  if (!r) throw NullReferenceException("Solider type " + std::to_string(group) + " not found");
  return *r;
}

std::string DataSolider::SoliderName(GroupKey group) const {
  const Solider* r = GetSolderByStarLv(group, 0);
  return r ? r->NameKey : std::string();
}

std::string DataSolider::SoliderDesc(GroupKey group) const {
  const Solider* r = GetSolderByStarLv(group, 0);
  return r ? r->Describe : std::string();
}

std::string DataSolider::SoliderIcon(GroupKey group) const { return RequireCurrent(group).Icon; }
std::string DataSolider::SoliderHeadIcon(GroupKey group) const { return RequireCurrent(group).HeadIcon; }
int DataSolider::SoldierOrigGroup(GroupKey group) const { return RequireCurrent(group).OrigGroup; }
int DataSolider::SoliderType(GroupKey group) const { return RequireCurrent(group).Type; }
double DataSolider::SoliderCorrectionValue(GroupKey group) const { return RequireCurrent(group).CorrectionValue; }

std::vector<std::string> DataSolider::SoliderAdvanceRateLinkBuilder(GroupKey group) const {
  const Solider& r = RequireFirst(group);
  std::vector<std::string> out;
  // An empty cell returns before the split, so the result is an empty list whatever the split
  // makes of empty text.
  if (r.AdvanceRateBuilder.empty()) return out;
  for (auto part : CellLists::Split(r.AdvanceRateBuilder)) out.emplace_back(part);
  return out;
}

int DataSolider::SoliderAttrRating(GroupKey group, int attributeType) const {
  for (const auto& r : AllSoliderAddtributeRating)
    if (r.Group == group.value && r.AttributeType == attributeType) return r.LevelType;
  throw NullReferenceException("AttributeRating of type " + std::to_string(group.value) + " attribute " +
                               std::to_string(attributeType) + " not found");
}

// Base and growth are member pointers, so one formula serves three attributes. The result is the
// base plus the growth times the steps taken within the star stage.
double DataSolider::Stat(int group, int level, double Solider::*base, double Solider::*growth) const {
  int n = SoliderStars::Level(group);
  const Solider* row = GetSolderByStarLv(group, n);
  if (!row) return 0.0;
  int rows = RowCount(group);
  // Levels per stage: MaxLv 50 over 5 rows gives 10. The row found above guarantees at least one
  // row to divide by, and the check below keeps per from being zero in the remainders.
  int per = row->MaxLv / rows;
  if (per <= 0)
    ThrowDataError({"Solider", row->Group, "MaxLv"}, "MaxLv " + std::to_string(row->MaxLv) + " is below the " +
                                                         std::to_string(rows) + " rows of the type");
  double b = row->*base;
  double g = row->*growth;
  // Star stage n covers the levels 10n + 1 to 10n + 10. A level below the stage's first one (a saved level
  // that lags behind its star) reads the first level's value instead of stepping below it.
  if (n == rows) {
    // At full stars the last row is reused, and its levels start ten earlier, hence + 9 instead of
    // - 1. With 5 rows and per 10, level 41 gives k = 0 and level 50 gives k = 9.
    int k = std::max(0, (level - 10 * n + 9) % per);
    return row->LvUpScale * (b + g * k) + g * row->AmplificationRatio;
  }
  // For star level 1 and per 10, level 11 gives k = 0 and level 20 gives k = 9. Level 15 at star
  // level 2 gives -6, since the remainder keeps its sign, and max lifts it to 0.
  int k = std::max(0, (level - 10 * n - 1) % per);
  return b + g * k;
}

double DataSolider::SoliderHp(GroupKey group, int level) const {
  double hp = Stat(group, level, &Solider::AttrHp, &Solider::AttrHpGrowthFactor);
  return hp * (1 + DataRunes::ChapterBonus(11) / 100);
}

double DataSolider::SoliderAttack(GroupKey group, int level) const {
  return Stat(group, level, &Solider::AttrAtc, &Solider::AttrAtcGrowthFactor);
}

double DataSolider::SoliderDefense(GroupKey group, int level) const {
  return Stat(group, level, &Solider::AttrDef, &Solider::AttrDefGrowthFactor);
}

double DataSolider::SoliderDamageAdd(GroupKey group, int) const {
  double d = RequireCurrent(group).DamageAdd;
  // A percentage of the column itself: 20 with a bonus of 50 becomes 30.
  return d + d * DataRunes::ChapterBonus(10) / 100;
}

double DataSolider::SoliderDamageReduction(GroupKey group, int) const {
  double d = RequireCurrent(group).DamageReduction;
  return d + d * DataRunes::ChapterBonus(12) / 100;
}

std::vector<double> DataSolider::SoliderPowerRation(GroupKey group) const {
  const Solider& r = RequireCurrent(group);
  CellSource where{"Solider", r.Group, "PowerRatio"};
  auto w = CellLists::Doubles(r.PowerRatio, where);
  // Fewer than three weights is an error, while extra ones are cut off, so callers can index 0 to
  // 2.
  if (w.size() < 3) ThrowDataError(where, "\"" + r.PowerRatio + "\" needs three weights hp;atk;def");
  w.resize(3);
  return w;
}

double DataSolider::SoliderPower(GroupKey group, int level) const {
  // This call requires the type's row, so an unknown type throws here although the stats alone
  // would return 0. The weights are ordered hp, attack, defense, and the hit points used already
  // include their rune bonus.
  auto w = SoliderPowerRation(group);
  return w[1] * SoliderAttack(group, level) + w[0] * SoliderHp(group, level) + w[2] * SoliderDefense(group, level) +
         SoliderCorrectionValue(group);
}

double DataSolider::SoliderExp(GroupKey group, int starLv, int level) const {
  const Solider* row = GetSolderByStarLv(group, starLv);
  if (!row) return 0.0;
  CellSource where{"Solider", row->Group, "ExpStage"};
  auto parts = CellLists::Split(row->ExpStage);
  if (parts.size() < 2) ThrowDataError(where, "\"" + row->ExpStage + "\" needs two parts a;b");
  double a = CellLists::ParseDouble(parts[0], where);
  double b = CellLists::ParseDouble(parts[1], where);
  int rows = RowCount(group);
  int d = row->MaxLv / rows;
  if (d <= 0)
    ThrowDataError({"Solider", row->Group, "MaxLv"}, "MaxLv " + std::to_string(row->MaxLv) + " is below the " +
                                                         std::to_string(rows) + " rows of the type");
  // The stage's top level counts as a full stage instead of wrapping to 0. With LvStage 20 and d
  // 10, level 13 gives 3 and level 20 gives 10, so "100;5" yields 115 and 150.
  int k = level == row->LvStage ? d : level % d;
  return a + b * k;
}

std::pair<int, double> DataSolider::SoliderLvUpStageCost(GroupKey group, int starLv) const {
  auto rows = GetSolders(group);
  // Tested before the star level, so an unknown type returns this default even for a negative star
  // level.
  if (rows.empty()) return {2, 0.0};
  if (starLv < 0)
    throw std::out_of_range("star level " + std::to_string(starLv) + " asked of Solider type " +
                            std::to_string(group.value));
  // Star levels past the last row keep that row's price.
  const Solider& row = starLv < int(rows.size()) ? rows[std::size_t(starLv)] : rows.back();
  CellSource where{"Solider", row.Group, "LvUpStageCost"};
  auto parts = CellLists::Split(row.LvUpStageCost);
  if (parts.size() < 2) ThrowDataError(where, "\"" + row.LvUpStageCost + "\" needs two parts code;amount");
  return {CellLists::ParseInt(parts[0], where), CellLists::ParseDouble(parts[1], where)};
}
