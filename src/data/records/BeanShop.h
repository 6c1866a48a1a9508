// Purchases (key "BeanShop"): one record per shop item asked about, with its bought flag.
#pragma once

#include <vector>

#include "data/records/Beans.h"
#include "data/tables/GroupKey.h"

struct ShopAttr : IAttr {
  int ShopGroup = 0;
  bool IsBuy = false;
  JSON_FIELDS(ShopGroup, IsBuy)
};

class BeanShop : public Beans<BeanShop> {
 public:
  static constexpr const char* ClassName = "BeanShop";
  static constexpr const char* Key = "BeanShop";

  BeanShop();

  void InitAttribute(std::vector<ShopAttr>&) {}  // a new game has bought nothing
  void Save() { SaveAttribute(Key, ShopAttrs); }
  // The record into the store without a flush (the full save commits once).
  void Write() { WriteAttribute(Key, ShopAttrs); }

  // The item's record; one is added on first ask for an item of type 0 to 4 (kept in memory until the next full
  // save); null for any other type. Asking about an item the shop table lacks raises its error.
  ShopAttr* GetShopAttr(GroupKey item);
  // Both require an item of type 0 to 4 (NullReferenceException otherwise).
  bool GetShopPackageIsBuy(GroupKey item);
  void SetShopPacakgeIsBuy(GroupKey item, bool bought);
  // Either no-ads pack (items 10 and 17) bought.
  bool IsNoAds();

  std::vector<ShopAttr> ShopAttrs;

 private:
  ShopAttr& Require(int item);
};
