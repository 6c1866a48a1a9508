/*
 * Finds purchase records by scanning a list and adds missing ones on demand; the flag getter and
 * setter share one lookup that yields a record or throws.
 */
#include "data/records/BeanShop.h"

#include "data/tables/DataShop.h"

BeanShop::BeanShop() : ShopAttrs(LoadAttribute<std::vector<ShopAttr>>(Key)) { RegisterSelf(); }

ShopAttr* BeanShop::GetShopAttr(GroupKey item) {
  for (auto& a : ShopAttrs)
    if (a.ShopGroup == item.value) return &a;
  int type = static_cast<int>(RequireDataTable<DataShop>().ShopItemType(item));
  if (type < 0 || type > 4) return nullptr;
  ShopAttrs.push_back(ShopAttr{{}, item.value, false});
  // Valid only until the next push_back, which may reallocate the vector, so use the pointer at
  // once and do not keep it.
  return &ShopAttrs.back();
}

ShopAttr& BeanShop::Require(int item) {
  ShopAttr* a = GetShopAttr(item);
  if (!a) throw NullReferenceException("shop item " + std::to_string(item) + " keeps no purchase record");
  return *a;
}

bool BeanShop::GetShopPackageIsBuy(GroupKey item) { return Require(item).IsBuy; }
void BeanShop::SetShopPacakgeIsBuy(GroupKey item, bool bought) { Require(item).IsBuy = bought; }

bool BeanShop::IsNoAds() { return GetShopPackageIsBuy(10) || GetShopPackageIsBuy(17); }
