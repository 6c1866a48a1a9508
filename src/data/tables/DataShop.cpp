/*
 * Finds a shop row by its id and returns single columns of it, or parses its list cells into
 * items. The accessors reach the row through Require, so an unknown id is first logged by GetShop
 * and then raised as a DataError. List cells are kept as text and parsed again on each call, which
 * means a malformed cell shows up when it is asked for and not when the table loads.
 */
#include "data/tables/DataShop.h"

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"

namespace {

// "amount,type;amount,type" in cell order.
std::vector<ShopPackageItem> PackageItems(const Shop& s, const std::string& cell, std::string_view column) {
  // Names the record, item and column, so that a parse error can be traced to its cell.
  CellSource where{Shop::RecordName, s.Group, column};
  std::vector<ShopPackageItem> out;
  for (auto entry : CellLists::Split(cell)) {
    auto parts = CellLists::Split(entry, ',');
    // Exactly two parts are required; a missing type or a third value rejects the whole cell.
    if (parts.size() != 2) ThrowDataError(where, "entry \"" + std::string(entry) + "\" is not \"amount,type\"");
    ShopPackageItem item;
    // The amount comes first in the cell although Type is the first field of the struct: "5,3"
    // becomes Number 5, Type 3.
    item.Number = CellLists::ParseDouble(parts[0], where);
    item.Type = CellLists::ParseInt(parts[1], where);
    out.push_back(item);
  }
  return out;
}

}  // namespace

DataShop::DataShop() : ShopLists(LoadDatas<Shop>()) { RegisterSelf(); }

DataShop::DataShop(std::vector<Shop> rows) : ShopLists(std::move(rows)) {}

const Shop* DataShop::GetShop(GroupKey id) const {
  for (const auto& s : ShopLists)
    if (s.Group == id.value) return &s;
  // Logged on each miss, so probing for an optional id also leaves an error in the log.
  engine::Log::error("not found " + std::to_string(id.value) + " in shop.json");
  return nullptr;
}

const Shop& DataShop::Require(int id) const {
  if (const Shop* s = GetShop(id)) return *s;
  ThrowDataError({Shop::RecordName, id, ""}, "no such shop item");
}

std::string DataShop::ShopItemName(GroupKey id, const Translate& translate) const {
  // NameID is a language key, not display text; an empty translate function would throw
  // std::bad_function_call here.
  return translate(Require(id).NameID);
}
const std::string& DataShop::ShopItemDescription(GroupKey id) const { return Require(id).Description; }
std::string DataShop::ShopItemBilling(GroupKey id) const { return engine::json::generalNumber(Require(id).Billing); }
std::string DataShop::ShopItemOrgBilling(GroupKey id) const {
  return engine::json::generalNumber(Require(id).OrgPrice);
}
double DataShop::ShopItemDiscount(GroupKey id) const { return Require(id).Discount; }
double DataShop::ShopItemGems(GroupKey id) const { return Require(id).GemsNum; }
double DataShop::ShopItemSellingPriceOnGameCurrency(GroupKey id) const { return Require(id).SellingPrice; }
double DataShop::ShopItemOfflineTime(GroupKey id) const { return Require(id).OfflineTime; }
double DataShop::ShopItemOnLineIncomeBonus(GroupKey id) const { return Require(id).OnLineInComeAddtion; }
int DataShop::ShopItemOnLineIncome(GroupKey id) const { return Require(id).OnLineInCome; }
::ShopItemType DataShop::ShopItemType(GroupKey id) const { return static_cast<::ShopItemType>(Require(id).Type); }

std::vector<ShopPackageItem> DataShop::ShopItemPackages(GroupKey id) const {
  const Shop& s = Require(id);
  return PackageItems(s, s.ItemNum, "ItemNum");
}

std::vector<ShopPackageItem> DataShop::ShopItemOtherCurrency(GroupKey id) const {
  const Shop& s = Require(id);
  return PackageItems(s, s.OtherCurrency, "OtherCurrency");
}
