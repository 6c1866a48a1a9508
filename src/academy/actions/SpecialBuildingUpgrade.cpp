/*
 * Plans the next level of one building from the chapter save and the builder tables. Replan turns
 * level, price and honor need into the Purchase that the base class runs, and the store step
 * writes the level back and tells the facility. Nothing is cached between plans, so after a
 * purchase the same object offers the following level.
 */
#include "academy/actions/SpecialBuildingUpgrade.h"

#include <algorithm>

#include "data/buildings/DataBuilder.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"

namespace {
const DataBuilder& Builders() { return *DatasManager::GetUserData<DataBuilder>(); }
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
}  // namespace

int SpecialBuildingUpgrade::Level() const { return Chapter().GetBuilderLevel(build_); }

int SpecialBuildingUpgrade::TopLevel() const { return Builders().BuilderMaxLv(build_); }

// With a top level of 10, level 9 gives 10 and level 10 stays at 10, so the price and honor
// lookups do not ask for a row above the top.
int SpecialBuildingUpgrade::NextLevel() const { return std::min(TopLevel(), Level() + 1); }

std::optional<Price> SpecialBuildingUpgrade::NextPrice() const {
  const auto [code, amount] = Builders().SpecialBuildCostNum(build_, NextLevel());
  const auto currency = CurrencyOfCode(code);
  if (!currency) return std::nullopt;
  return Price{*currency, amount};
}

double SpecialBuildingUpgrade::NextHonorNeed() const {
  return Builders().SpecialBuildLvUpNeedHonor(build_, NextLevel());
}

void SpecialBuildingUpgrade::Replan() const {
  const auto price = NextPrice();
  // The top level is tested first, so a finished building reports AtTop even when its row names no
  // usable currency.
  state_ = Level() >= TopLevel() ? PurchaseRefusal::AtTop : !price ? PurchaseRefusal::Unpriced : PurchaseRefusal::None;
  // Emptying the plan first keeps a refused action from holding the price or store step of an
  // earlier one.
  auto& p = purchase_ = {};
  if (state_ != PurchaseRefusal::None) return;
  const int build = build_, next = NextLevel();
  p.buildGroup = build;
  p.honorNeed = NextHonorNeed();
  p.price = price->amount;
  p.currency = price->currency;
  // No analytics kind names another building.
  p.resType = build == Fountain ? ResType::fountain_upgrade : ResType::tree_upgrade;
  p.reportSpend = build == Fountain || build == MagicTree;
  // Captures the planned level by value, so the level stored is the one that was priced. The
  // notification follows the write because its listener rereads the yield.
  p.store = [build, next] {
    Chapter().SetBuilderLevel(build, next);
    // The facility rereads its yield.
    if (build == Fountain) ChangeNotify::OnDataModifyHandle(ChangeNotifys::UpgradeWater);
    if (build == MagicTree) ChangeNotify::OnDataModifyHandle(ChangeNotifys::UpgradeTree);
  };
  p.sound = "ui_level_up";
}
