/*
 * Decides and carries out star-ups of soldier types. WarriorStarOf gathers the figures of a type
 * from table, records and stock, and both actions work from it. SoulExchange accepts only what
 * StarUpWarrior refuses for lack of soul, buys the missing amount and hands over to StarUpWarrior.
 * AnnounceFirstSuccess stands apart and changes only the marks of a type.
 */
#include "academy/galleries/WarriorRules.h"

#include <cmath>

#include "bridge/OrvMgr.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"

namespace {
BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
BeanPlayerInfo& Player() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }
}  // namespace

WarriorStar WarriorStarOf(int group) {
  const auto& table = *DatasManager::GetUserData<DataSolider>();
  auto& soldiers = Soldiers();
  WarriorStar w;
  w.group = group;
  w.level = soldiers.GetSoliderLv(group);
  w.star = soldiers.GetSoliderStarLv(group);
  // Without a table row the cap stays 0, so a type of level 1 or more does not count as due.
  if (const Solider* row = table.GetSolderByStarLv(group, w.star)) w.cap = row->LvStage;
  w.cost = table.SoliderLvUpStageCost(group, w.star).second;
  // Whole soul, rounded up: an exchange must leave the stock enough for the star-up it pays for.
  const double missing = w.cost - DatasManager::PlayerSoliderSoul();
  // A cost of 50 with 46.5 in stock lacks 3.5, given as 4.
  w.lack = missing > 0 ? int(std::ceil(missing)) : 0;
  w.atTop = soldiers.IsLvMax(group);
  return w;
}

// The counter runs down: it holds the exchanges still left, and each soul or rune exchange takes
// one off.
int ExchangesLeftToday() { return Player().TodayExchangeRunesTime(); }

Refusal StarUpWarrior::Validate() const {
  if (!Soldiers().GetSoliderIsUnlock(group_)) return Refusal::NotOffered;
  const WarriorStar w = WarriorStarOf(group_);
  if (!w.Due()) return Refusal::NotOffered;
  if (w.cost > DatasManager::PlayerSoliderSoul()) return Refusal::SoldierSoul;
  return Refusal::None;
}

Refusal StarUpWarrior::Apply() const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  // Taken before the payment, so the cost and the star used below belong to the same star-up.
  const WarriorStar w = WarriorStarOf(group_);
  DatasManager::SetPlayerSoliderSoul(DatasManager::PlayerSoliderSoul() - w.cost);
  OrvMgr::Event_essence_use(ResType::role_advanced, w.cost);
  Soldiers().SetSoliderStarLv(group_, w.star + 1);
  return Refusal::None;
}

int SoulExchange::GemCost() const { return WarriorStarOf(group_).lack; }

Refusal SoulExchange::Validate() const {
  // Asking StarUpWarrior first means that a locked type, one below its cap and one with enough
  // soul are all turned away here.
  if (StarUpWarrior(group_).Validate() != Refusal::SoldierSoul || ExchangesLeftToday() <= 0) return Refusal::NotOffered;
  if (GemCost() > DatasManager::PlayerGems()) return Refusal::Gems;
  return Refusal::None;
}

Refusal SoulExchange::Apply() const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  // Kept in a local because GemCost follows the stock and would give 0 after the soul is added.
  const int lack = GemCost();
  DatasManager::SetPlayerGems(DatasManager::PlayerGems() - lack);
  OrvMgr::Event_gem_use(ResType::change_essence, lack, -1);
  Player().SetTodayExchangeRunesTime(ExchangesLeftToday() - 1);
  DatasManager::SetPlayerSoliderSoul(DatasManager::PlayerSoliderSoul() + lack);
  // Validates again against the new stock: 46.5 + 4 = 50.5 covers the cost of 50 and leaves 0.5.
  return StarUpWarrior(group_).Apply();
}

bool AnnounceFirstSuccess(int group) {
  auto& soldiers = Soldiers();
  if (soldiers.GetSoliderFirstSuccess(group)) return false;
  soldiers.SetSoliderFirstSuccess(group);
  // A type can be unlocked before its first success; its unlock is then left untouched and only
  // the mark is set.
  if (!soldiers.GetSoliderIsUnlock(group)) soldiers.SetSoliderIsUnlock(group, true);
  return true;
}
