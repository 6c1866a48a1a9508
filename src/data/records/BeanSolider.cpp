/*
 * Keeps one progress record per soldier group and applies the levelling rules to it. The soldier
 * table supplies the level limits, while this holder feeds the table each group's star stage
 * through stars_, so the two depend on each other. Experience enters through SetSoliderExp, which
 * may raise the level through SetSoliderLv and so set the level-up mark. Changes stay in memory
 * until Save or Write.
 */
#include "data/records/BeanSolider.h"

#include <algorithm>
#include <set>

#include "data/buildings/DataRunes.h"
#include "data/tables/DataSolider.h"
#include "engine/values/Format.h"

BeanSolider::BeanSolider() : SoliderAttrs(LoadAttribute<std::vector<SoliderAttr>>(Key)) {
  // The list is already loaded here, so InitAttribute reads the table before this source is
  // installed. The back pointer must be set before Install makes the source reachable.
  stars_.bean = this;
  SoliderStars::Install(&stars_);
  RegisterSelf();
}

BeanSolider::~BeanSolider() {
  // A newer holder may have installed its own source by now; clearing that one would cut the table
  // off from the live records.
  if (SoliderStars::Installed() == &stars_) SoliderStars::Install(nullptr);
}

int BeanSolider::StarSource::GetSoliderStarLv(int group) const {
  for (const auto& a : bean->SoliderAttrs)
    if (a.Group == group) return a.StarLv;
  return 0;
}

const DataSolider& BeanSolider::Table() { return RequireDataTable<DataSolider>(); }

void BeanSolider::InitAttribute(std::vector<SoliderAttr>& attr) {
  std::set<int> seen;
  for (const Solider& row : Table().GetAllSoliders()) {
    // A group may fill several rows, and only its first adds a record: groups 1, 1, 2, 1 give
    // records for 1 and 2.
    if (!seen.insert(row.Group).second) continue;
    SoliderAttr a;
    a.Group = row.Group;
    a.Level = 1;
    attr.push_back(a);
  }
}

SoliderAttr* BeanSolider::GetSoliderAttr(GroupKey group) {
  for (auto& a : SoliderAttrs)
    if (a.Group == group.value) return &a;
  return nullptr;
}

SoliderAttr& BeanSolider::Require(int group) {
  SoliderAttr* a = GetSoliderAttr(group);
  if (!a) throw NullReferenceException("no soldier record of group " + std::to_string(group) + " in BeanSolider");
  return *a;
}

bool BeanSolider::GetSoliderIsUnlock(GroupKey group) { return Require(group).IsUnlock; }
int BeanSolider::GetSoliderLv(GroupKey group) { return Require(group).Level; }
int BeanSolider::GetSoliderExp(GroupKey group) { return Require(group).Exp; }
int BeanSolider::GetSoliderStarLv(GroupKey group) { return Require(group).StarLv; }
bool BeanSolider::GetSoliderFirstSuccess(GroupKey group) { return Require(group).FirstSuccess; }
bool BeanSolider::ShowLvUp(GroupKey group) { return Require(group).ShowLvUp; }

void BeanSolider::SetSoliderIsUnlock(GroupKey group, bool unlock) { Require(group).IsUnlock = unlock; }
void BeanSolider::SetSoliderFirstSuccess(GroupKey group) { Require(group).FirstSuccess = true; }
void BeanSolider::SetSoliderStarLv(GroupKey group, int starLv) { Require(group).StarLv = starLv; }
void BeanSolider::SetShowLvUp(GroupKey group) { Require(group).ShowLvUp = false; }

void BeanSolider::SetSoliderLv(GroupKey group, int level) {
  SoliderAttr& a = Require(group);
  if (a.Level == level) return;
  a.ShowLvUp = true;
  a.Level = level;
}

void BeanSolider::SetSoliderExp(GroupKey group, int exp) {
  SoliderAttr& a = Require(group);
  const double bonus = DataRunes::ChapterBonus(9) / 100.0;
  // The bonus is a percentage and the fraction is cut off: 105 experience with a bonus of 10 gives
  // 115.5, stored as 115.
  a.Exp = engine::truncateToInt32(exp + exp * bonus);

  const DataSolider& table = Table();
  const double need = table.SoliderExp(group, a.StarLv, a.Level);
  const Solider* row = table.GetSolderByStarLv(group, a.StarLv);
  if (!row) throw NullReferenceException("no soldier row of group " + std::to_string(group.value) + " in Solider");
  // Checked before the level-up test, so experience cannot carry a soldier past its star stage.
  if (a.Level >= row->LvStage) {
    a.Exp = 0;  // the star stage is full until a star-up
    return;
  }
  if (a.Exp >= need) {
    a.Exp = 0;
    // At level 10 with MaxLv 10 this gives min(11, 10) = 10; SetSoliderLv ignores an unchanged
    // level, so no level-up mark appears.
    int next = std::min(a.Level + 1, row->MaxLv);
    if (const Solider* nextRow = table.GetSolderByLevel(group, a.Level + 1)) next = std::min(next, nextRow->LvStage);
    SetSoliderLv(group, next);
  }
}

bool BeanSolider::IsLvMax(GroupKey group) {
  SoliderAttr& a = Require(group);
  const DataSolider& table = Table();
  const Solider* row = table.GetSolderByLevel(group, a.Level);
  if (!row) return false;
  // The top level alone is not enough: a group with 5 rows also needs star level 5.
  return row->MaxLv == a.Level && a.StarLv >= int(table.GetSolders(group).size());
}

bool BeanSolider::ShowLvUpMark() {
  const DataSolider& table = Table();
  for (auto& a : SoliderAttrs) {
    // A finished soldier can also stand at its LvStage, so it is skipped before that test.
    if (IsLvMax(a.Group)) continue;
    const Solider* row = table.GetSolderByStarLv(a.Group, a.StarLv);
    if (row && a.Level == row->LvStage) return true;
  }
  return false;
}

int BeanSolider::GetUnlockSoldierCount() const {
  return int(std::count_if(SoliderAttrs.begin(), SoliderAttrs.end(), [](const SoliderAttr& a) { return a.IsUnlock; }));
}
