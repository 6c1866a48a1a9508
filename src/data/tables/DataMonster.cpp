/*
 * Computes monster stats and chest rewards for a level from stage rows. A group's rows each end at
 * their LvStage, and GetMonster picks the one that covers the level; RequireStage does the same
 * but throws when there is none. Attack, defense and chest amounts grow with Step, the position
 * inside the stage, while hit points count from the first level. Name and hit points tolerate a
 * missing stage, returning an empty string or 0.
 */
#include "data/tables/DataMonster.h"

#include <algorithm>

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"
#include "engine/values/Json.h"

namespace {

// Stage rows sorted by LvStage, equal values in file order.
std::vector<const Monster*> StagesOf(const std::vector<Monster>& rows, int group) {
  std::vector<const Monster*> out;
  for (const auto& r : rows)
    if (r.Group == group) out.push_back(&r);
  std::stable_sort(out.begin(), out.end(), [](const Monster* a, const Monster* b) { return a->LvStage < b->LvStage; });
  return out;
}

}  // namespace

DataMonster::DataMonster(int scene)
    : AllMonsters(LoadDatas<Monster>(scene)), AllMonsterChests(LoadDatas<MonsterChests>(scene)) {
  RegisterSelf();
}

DataMonster::DataMonster(std::vector<Monster> monsters, std::vector<MonsterChests> chests)
    : AllMonsters(std::move(monsters)), AllMonsterChests(std::move(chests)) {}

std::vector<Monster> DataMonster::GetMonsters(GroupKey group) const {
  std::vector<Monster> out;
  for (const auto& r : AllMonsters)
    if (r.Group == group.value) out.push_back(r);
  if (out.empty()) engine::Log::warning("not found " + std::to_string(group.value) + " in person.json");
  return out;
}

// Takes the first stage that ends at or after the level: with LvStage 10, 20 and 30, level 10 gets
// the first row, level 11 the second, and level 31 gets null. The sort makes this work for rows in
// any file order.
const Monster* DataMonster::GetMonster(GroupKey group, int level) const {
  for (const Monster* r : StagesOf(AllMonsters, group.value))
    if (r->LvStage >= level) return r;
  return nullptr;
}

const Monster& DataMonster::RequireStage(int group, int level) const {
  const Monster* r = GetMonster(group, level);
  if (!r)
    throw NullReferenceException("Monster group " + std::to_string(group) + " has no stage for level " +
                                 std::to_string(level));
  return *r;
}

int DataMonster::Step(const Monster& stage, int level) const {
  auto rows =
      std::count_if(AllMonsters.begin(), AllMonsters.end(), [&](const Monster& r) { return r.Group == stage.Group; });
  // Levels per stage: MaxLv 30 over 3 rows gives 10, so level 11 is step 0 and level 15 is step 4.
  // Zero would break the modulo below, hence the check.
  int per = stage.MaxLv / int(rows);
  if (per <= 0)
    ThrowDataError({"Monster", stage.Group, "MaxLv"}, "MaxLv " + std::to_string(stage.MaxLv) + " is below the " +
                                                          std::to_string(rows) + " rows of the group");
  // The last level of a stage gets the top step even if the stage does not end on a multiple of
  // per: with MaxLv 30 and 4 rows, per is 7, and a stage ending at 10 gives 6 there, not 9 % 7 =
  // 2.
  if (level == stage.LvStage) return per - 1;
  return (level - 1) % per;
}

int DataMonster::GetMonsterMaxLv(GroupKey group) const { return RequireStage(group.value, 1).MaxLv; }

std::string DataMonster::GetMonsterName(GroupKey group) const {
  const Monster* r = GetMonster(group, 1);
  return r ? r->NameKey : std::string();
}

double DataMonster::MonsterHp(GroupKey group, int level) const {
  const Monster* r = GetMonster(group, level);
  if (!r) return 0.0;
  if (level < 2) return r->AttrHpX;
  // With AttrHpX 100, AttrHpY 20 and AttrHpZ 5, level 1 has 100, level 2 has 120 and level 5 has
  // 120 + 3 * 5 = 135.
  return r->AttrHpX + r->AttrHpY + (level - 2) * r->AttrHpZ;
}

double DataMonster::MonsterAttack(GroupKey group, int level) const {
  const Monster& r = RequireStage(group.value, level);
  return r.AttrAtcInit + r.AttrAtcStage * Step(r, level);
}

double DataMonster::MonsterDefense(GroupKey group, int level) const {
  const Monster& r = RequireStage(group.value, level);
  return r.AttrDefInit + r.AttrDefStage * Step(r, level);
}

double DataMonster::MonsterDamageAdd(GroupKey group, int level) const {
  return RequireStage(group.value, level).DamageAdd;
}

double DataMonster::MonsterDamageReduction(GroupKey group, int level) const {
  return RequireStage(group.value, level).DamageReduction;
}

int DataMonster::MonsterHQResIndex(GroupKey group, int level) const {
  return RequireStage(group.value, level).HQResIndex;
}

std::pair<int, double> DataMonster::MonsterChest(int slot, int level) const {
  // The step comes from the stages of group 1; the chest row is chosen separately, by its own
  // Level.
  const Monster& stage = RequireStage(1, level);

  std::vector<const MonsterChests*> chests;
  for (const auto& c : AllMonsterChests) chests.push_back(&c);
  std::stable_sort(chests.begin(), chests.end(),
                   [](const MonsterChests* a, const MonsterChests* b) { return a->Level < b->Level; });
  auto it = std::find_if(chests.begin(), chests.end(), [&](const MonsterChests* c) { return c->Level >= level; });
  if (it == chests.end()) throw NullReferenceException("MonsterChests has no chest for level " + std::to_string(level));
  const MonsterChests& chest = **it;

  const std::string& cell = slot == 1 ? chest.Reward1 : slot == 2 ? chest.Reward2 : chest.Reward3;
  int kind = slot == 1 ? chest.Reward1Type : slot == 2 ? chest.Reward2Type : chest.Reward3Type;
  // CellSource keeps only a view, so the built name needs a variable that outlives where.
  std::string column = "Reward" + std::to_string(slot);
  CellSource where{"MonsterChests", chest.Group, column};
  auto parts = CellLists::Split(cell);
  if (parts.size() < 2) ThrowDataError(where, "\"" + cell + "\" needs two parts a;b");
  double a = CellLists::ParseDouble(parts[0], where);
  double b = CellLists::ParseDouble(parts[1], where);

  int step = Step(stage, level);
  // A cell of "10;2" at step 4 gives 10 + 2 * 4 = 18; parts after the second are ignored.
  double amount = a + b * step;
  engine::Log::info("----> " + std::to_string(level) + " <-> " + std::to_string(step) + " " +
                    engine::json::generalNumber(amount) + " ");
  return {kind, amount};
}
