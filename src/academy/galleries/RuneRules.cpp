/*
 * Decides and carries out the purchase of rune levels, either from the essence in stock or by
 * topping it up with gems. Each Apply runs its own Validate first and changes nothing on a
 * refusal. RuneExchange builds on LearnRune: it accepts only a level refused for essence, buys the
 * shortfall and then lets LearnRune do the payment and the level.
 */
#include "academy/galleries/RuneRules.h"

#include <algorithm>
#include <cmath>

#include "academy/galleries/WarriorRules.h"
#include "bridge/OrvMgr.h"
#include "core/services/GuideServices.h"
#include "data/buildings/DataRunes.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"

namespace {
const DataRunes& Table() { return *DatasManager::GetUserData<DataRunes>(); }
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
constexpr int kEssencePerGem = 5;
}  // namespace

namespace RuneGallery {

std::vector<int> Runes() {
  std::vector<int> out;
  for (const auto& r : Table().GetAllDataRunes()) out.push_back(r.Group);
  return out;
}

// With the table order 1, 2, 3, rune 3 is in order once rune 2 has a level. A rune not in the
// table and without a level is never in order; `previous` 0 stands for no rune before.
bool InOrder(int rune) {
  auto& chapter = Chapter();
  if (chapter.GetRunesLevel(rune) > 0) return true;
  int previous = 0;
  for (int g : Runes()) {
    if (g == rune) return previous == 0 || chapter.GetRunesLevel(previous) > 0;
    previous = g;
  }
  return false;
}

double Price(int rune) {
  const int level = Chapter().GetRunesLevel(rune);
  // The cost is looked up by the current level, so at level 2 this is the price of level 3.
  return level < Table().GetRunesMaxLv(rune) ? Table().GetRunesLvCost(rune, level) : 0;
}

}  // namespace RuneGallery

Refusal LearnRune::Validate() const {
  // Must come before the price test: at the top Price gives 0, which would pass as affordable.
  if (Chapter().GetRunesLevel(rune_) >= Table().GetRunesMaxLv(rune_) || !RuneGallery::InOrder(rune_))
    return Refusal::NotOffered;
  if (!GuideServices::IsRunGuide() && RuneGallery::Price(rune_) > DatasManager::PlayerRunes()) return Refusal::Runes;
  return Refusal::None;
}

Refusal LearnRune::Apply(ChangedGroups* changes) const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  // Read before the level is raised; afterwards Price would give the cost of the level after it.
  const double price = RuneGallery::Price(rune_);
  GuideServices::SendEvent("ClickHolywaterUnlock");
  auto& chapter = Chapter();
  chapter.SetRunesLevel(rune_, std::min(Table().GetRunesMaxLv(rune_), chapter.GetRunesLevel(rune_) + 1));
  if (!GuideServices::IsRunGuide()) {
    DatasManager::SetPlayerRunes(DatasManager::PlayerRunes() - price);
    OrvMgr::Event_rune_use(ResType::affair_upgrade, price);
  }
  if (changes) changes->Add(rune_);
  return Refusal::None;
}

// A price of 100 with 92.4 in stock misses 7.6, rounded up to 8, which costs 8 / 5 = 1 gem; 14
// missing cost 2.
int RuneExchange::Missing() const {
  const double missing = RuneGallery::Price(rune_) - DatasManager::PlayerRunes();
  return missing > 0 ? int(std::ceil(missing)) : 0;
}

// Any shortfall costs at least one gem; beyond that a gem buys five essence, the remainder free.
int RuneExchange::GemCost() const { return std::max(1, Missing() / kEssencePerGem); }

Refusal RuneExchange::Validate() const {
  // During a guide step LearnRune does not refuse for essence, so no exchange is offered then.
  if (LearnRune(rune_).Validate() != Refusal::Runes) return Refusal::NotOffered;
  if (ExchangesLeftToday() <= 0) return Refusal::Runes;
  if (GemCost() > DatasManager::PlayerGems()) return Refusal::Gems;
  return Refusal::None;
}

Refusal RuneExchange::Apply(ChangedGroups* changes) const {
  if (Refusal why = Validate(); why != Refusal::None) return why;
  // Both figures are taken before the stock changes, since Missing is 0 once the essence has been
  // added.
  const int missing = Missing();
  const int gems = GemCost();
  auto& player = *DatasManager::GetUserData<BeanPlayerInfo>();
  DatasManager::SetPlayerGems(DatasManager::PlayerGems() - gems);
  OrvMgr::Event_gem_use(ResType::change_rune, gems, -1);
  player.SetTodayExchangeRunesTime(player.TodayExchangeRunesTime() - 1);
  DatasManager::SetPlayerRunes(DatasManager::PlayerRunes() + missing);
  // The rounding up in Missing lets this pass its own check: 92.4 + 8 = 100.4 covers a price of
  // 100, and 0.4 stays.
  return LearnRune(rune_).Apply(changes);
}
