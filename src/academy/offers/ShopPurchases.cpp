/*
 * Maps shop groups to products and pays out what the shop table lists for them. Grant decides by
 * the kind of item: gems are paid, packs are marked and paid, and everything else is just a bought
 * flag. It leaves saving to its caller, whereas the free gems and the coin packs save themselves.
 * PackRewards and PackIncludes split a pack into its currencies and its bought flags, and Grant
 * uses both.
 */
#include "academy/offers/ShopPurchases.h"

#include <algorithm>
#include <stdexcept>

#include "academy/rewards/Currencies.h"
#include "bridge/BillingManager.h"
#include "bridge/OrvMgr.h"
#include "core/services/HudServices.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/economy/Required.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "engine/values/Format.h"

namespace ShopPurchases {

namespace {

const DataShop& Table() { return RequiredData<DataShop>("the shop table"); }
BeanShop& Record() { return RequiredData<BeanShop>("the shop record"); }

void Save() {
  if (auto* dm = DatasManager::Instance; dm && dm->BeanEntity()) dm->SaveBeanEntity();
}

bool IsShopProduct(const PurchaseData& product) {
  // Group 10, the no-ads pack, lies inside the range and is left out by hand; group 18, the
  // online-revenue coins, lies outside it. OfferPurchases grants both.
  const int g = product.GroupId;
  return g >= 1 && g <= 17 && g != 10;
}

}  // namespace

const std::string& SkuOf(int group) {
  // Static because the function returns a reference, which must still be valid after the call when
  // no product matches.
  static const std::string none;
  for (const auto& [id, product] : BillingManager::InAppSkus())
    if (product.GroupId == group) return id;
  return none;
}

bool Buy(int group) {
  const std::string& sku = SkuOf(group);
  return !sku.empty() && BillingManager::OnPay(sku);
}

bool IsBought(int group) { return Record().GetShopPackageIsBuy(group); }

std::vector<PackReward> PackRewards(int group) {
  const DataShop& table = Table();
  std::vector<PackReward> out;
  for (const auto& item : table.ShopItemPackages(group)) {
    const ShopItemType kind = table.ShopItemType(item.Type);
    // Checked for every listed item, not only the income ones, so a table row with an unknown kind
    // throws before Grant has marked or paid anything.
    if (int(kind) < int(ShopItemType::Min) || int(kind) > int(ShopItemType::OnLineIncome))
      throw std::out_of_range("shop item " + std::to_string(item.Type) + " has no kind " + std::to_string(int(kind)));
    // Income gold is cut to whole coins: 1234.9 becomes 1234.
    if (kind == ShopItemType::OnLineIncome)
      out.push_back({0, double(engine::truncateToInt32(
                            DatasManager::OnLineInComeByMinute(table.ShopItemOnLineIncome(item.Type))))});
  }
  for (const auto& other : table.ShopItemOtherCurrency(group)) out.push_back({other.Type, other.Number});
  out.push_back({1, table.ShopItemGems(group)});
  return out;
}

// The fixed lists seed the result and the search drops repeats: if the table lists 13 for group
// 15, the result stays 13, 14.
std::vector<int> PackIncludes(int group) {
  std::vector<int> out;
  if (group == 15) out = {13, 14};
  if (group == 16) out = {13, 14, 15};
  for (const auto& item : Table().ShopItemPackages(group))
    if (item.Type < 100 && std::find(out.begin(), out.end(), item.Type) == out.end()) out.push_back(item.Type);
  return out;
}

bool Grant(const std::string& productId, bool isRestore) {
  const PurchaseData* product = productId.empty() ? nullptr : BillingManager::Find(productId);
  if (!product || !IsShopProduct(*product)) return false;
  const int group = product->GroupId;
  const DataShop& table = Table();
  BeanShop& shop = Record();
  switch (table.ShopItemType(group)) {
    case ShopItemType::Gems:
      // Consumed: a restore never pays them again.
      if (!isRestore) Currencies::Pay(1, table.ShopItemGems(group), ResType::shop);
      return true;
    case ShopItemType::Package: {
      // Worked out before anything is marked: the gold of income entries reads the current income.
      const auto rewards = PackRewards(group);
      shop.SetShopPacakgeIsBuy(group, true);
      for (int included : PackIncludes(group)) shop.SetShopPacakgeIsBuy(included, true);
      // The flags above are set for a restore too, the currencies are paid for a purchase only.
      // PackRewards always ends with a gem entry, so one of 0 is passed over here and does not go
      // out as an empty payment.
      if (!isRestore)
        for (const auto& r : rewards)
          if (r.currency != 1 || r.amount > 0) Currencies::Pay(r.currency, r.amount, ResType::shop);
      return true;
    }
    default:
      // The managers and the no-ads item are bought flags; their bonuses are read from the flag where they apply.
      shop.SetShopPacakgeIsBuy(group, true);
      return true;
  }
}

void OfferFreeGemsOnNewDay() {
  auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
  // Clearing the bought flag of the free group is what makes ClaimFreeGems possible again.
  if (player && player->IsNewDay()) Record().SetShopPacakgeIsBuy(FreeGemsGroup, false);
}

bool FreeGemsClaimed() { return Record().GetShopPackageIsBuy(FreeGemsGroup); }

bool ClaimFreeGems() {
  if (FreeGemsClaimed()) return false;
  Record().SetShopPacakgeIsBuy(FreeGemsGroup, true);
  const double gems = Table().ShopItemGems(FreeGemsGroup);
  DatasManager::SetPlayerGems(DatasManager::PlayerGems() + gems);
  GameServices::FlyIcon(IconType::Gem, engine::truncateToInt32(gems));
  // Saved after both the flag and the gems are set, so one save covers the whole claim.
  Save();
  return true;
}

// Minutes, gold and price are fixed when the action is built, so the gold granted equals Gold()
// even if the income changes before the purchase; a new action is needed to pick up a new income.
CoinPackAction::CoinPackAction(int group) {
  const DataShop& table = Table();
  minutes_ = table.ShopItemOnLineIncome(group);
  gold_ = DatasManager::OnLineInComeByMinute(minutes_);
  auto& p = purchase_;
  p.buildGroup = group;
  p.price = table.ShopItemSellingPriceOnGameCurrency(group);
  p.currency = UpgradeCurrency::Gems;
  p.resType = ResType::shop;
  p.reportSpend = false;
  p.sound = "getcoins";
  // Captures the group and gold by value and not the action itself, so the callback does not
  // depend on the action still being alive.
  p.store = [group, gold = gold_] {
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() + gold);
    GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(gold));
    Save();
    HudServices::ShowPurchaseSuccess(group, gold);
  };
}

std::vector<int> CoinPacks() {
  std::vector<int> out;
  // Rows from 100 up without a selling price are not offered as coin packs.
  for (const auto& row : Table().GetAllShops())
    if (row.Group >= 100 && row.SellingPrice > 0) out.push_back(row.Group);
  return out;
}

}  // namespace ShopPurchases
