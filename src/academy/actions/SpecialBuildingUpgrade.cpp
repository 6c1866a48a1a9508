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

PurchaseRefusal SpecialBuildingUpgrade::Validate() const {
  if (Level() >= TopLevel()) return PurchaseRefusal::AtTop;
  const auto price = NextPrice();
  if (!price) return PurchaseRefusal::Unpriced;
  return CheckFunds(NextHonorNeed(), *price);
}

void SpecialBuildingUpgrade::Apply() {
  const int next = NextLevel();
  const Price price = *NextPrice();
  Chapter().SetBuilderLevel(build_, next);
  if (build_ == Fountain) {
    PayPrice(price, ResType::fountain_upgrade, build_);
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::UpgradeWater);
  } else if (build_ == MagicTree) {
    PayPrice(price, ResType::tree_upgrade, build_);
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::UpgradeTree);
  } else {
    TakePrice(price);  // no analytics kind names another building
  }
  GameServices::PlayEffect("ui_level_up");
}
