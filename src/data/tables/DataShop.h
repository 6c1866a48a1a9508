// Global shop table: prices, contents and bonuses of the items that the shop and offer windows sell and that the
// in-app products map to.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

enum class ShopItemType {
  Min = -1,
  Gems = 0,
  Package = 1,
  OffLineManager = 2,
  NoAds = 3,
  OnLineManager = 4,
  OnLineIncome = 5
};

struct Shop {
  static constexpr const char* RecordName = "Shop";
  int Group = 0;
  std::string Name;
  std::string NameID;
  std::string Description;
  double Billing = 0;
  double OrgPrice = 0;
  double Discount = 0;
  int Type = 0;  // a ShopItemType value
  double SellingPrice = 0;
  double GemsNum = 0;
  std::string OtherCurrency;  // "amount,currency;..."
  std::string ItemNum;        // "amount,item id;...": ids below 100 become owned, 100 and above pay online income
  int OnLineInCome = 0;
  double OfflineTime = 0;
  double OnLineInComeAddtion = 0;
  JSON_FIELDS(Group, Name, NameID, Description, Billing, OrgPrice, Discount, Type, SellingPrice, GemsNum, OtherCurrency,
              ItemNum, OnLineInCome, OfflineTime, OnLineInComeAddtion)
};

// One entry of an ItemNum or OtherCurrency list.
struct ShopPackageItem {
  int Type = 0;
  double Number = 0;
  bool operator==(const ShopPackageItem&) const = default;
};

// Every accessor requires its row: a missing item logs "not found {0} in shop.json" and raises DataError.
class DataShop : public Datas<DataShop> {
 public:
  static constexpr const char* ClassName = "DataShop";
  // Translates a language key into the current language (the text service supplies it).
  using Translate = std::function<std::string(const std::string& key)>;

  DataShop();                                 // loads the global table and registers
  explicit DataShop(std::vector<Shop> rows);  // given rows, unregistered (tests, tools)

  const std::vector<Shop>& GetAllShops() const { return ShopLists; }

  // First row of the item; null with the error log when absent.
  const Shop* GetShop(GroupKey id) const;
  std::string ShopItemName(GroupKey id, const Translate& translate) const;
  const std::string& ShopItemDescription(GroupKey id) const;
  std::string ShopItemBilling(GroupKey id) const;     // invariant text, "0.99"
  std::string ShopItemOrgBilling(GroupKey id) const;  // invariant text
  double ShopItemDiscount(GroupKey id) const;
  double ShopItemGems(GroupKey id) const;
  double ShopItemSellingPriceOnGameCurrency(GroupKey id) const;
  double ShopItemOfflineTime(GroupKey id) const;
  double ShopItemOnLineIncomeBonus(GroupKey id) const;
  int ShopItemOnLineIncome(GroupKey id) const;
  ::ShopItemType ShopItemType(GroupKey id) const;
  std::vector<ShopPackageItem> ShopItemPackages(GroupKey id) const;
  std::vector<ShopPackageItem> ShopItemOtherCurrency(GroupKey id) const;

  std::vector<Shop> ShopLists;

 private:
  const Shop& Require(int id) const;
};
