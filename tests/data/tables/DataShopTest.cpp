/*
 * Checks the shop table's columns, price texts, package lists and failures, mostly on a small JSON
 * text parsed for each test. The final tests load the global resource, one normally and one from a
 * folder that does not exist. Good rows and malformed rows share one table, because list cells are
 * parsed only when asked for.
 */
#include "data/tables/DataShop.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// Item 13 has the columns most tests read and item 11 leaves many out. Items 20 and 21 carry
// broken list cells. The groups are not in ascending order, so a lookup has to go by Group and not
// by position.
const char* kShop = R"([
  {"Group": 13, "NameID": "key_shop13", "Description": "key_shop13d", "Billing": 0.99, "OrgPrice": 2.5,
   "Discount": 60, "Type": 1, "GemsNum": 300, "ItemNum": "1,10;1,101", "OtherCurrency": "5000,0;20,1",
   "OnLineInCome": 30, "OfflineTime": 2, "OnLineInComeAddtion": 0},
  {"Group": 11, "Type": 4, "Billing": 7.99, "OnLineInComeAddtion": 50, "SellingPrice": 120},
  {"Group": 20, "Type": 1, "ItemNum": "1", "OtherCurrency": "x,1"},
  {"Group": 21, "Type": 1, "ItemNum": "", "OtherCurrency": "1,1.5"}
])";

DataShop Table() { return DataShop(engine::json::parseTable<Shop>(kShop, "Shop")); }

TEST(DataShop, ColumnsByItemWithAnyKeyForm) {
  auto t = Table();
  EXPECT_EQ(t.ShopItemDescription(13), "key_shop13d");
  EXPECT_EQ(t.ShopItemDiscount(13.0), 60);
  EXPECT_EQ(t.ShopItemGems("13"), 300);
  // Item 11 has a SellingPrice but no GemsNum; the two are separate columns.
  EXPECT_EQ(t.ShopItemSellingPriceOnGameCurrency(11), 120);
  EXPECT_EQ(t.ShopItemOfflineTime(13), 2);
  EXPECT_EQ(t.ShopItemOnLineIncomeBonus(11), 50);
  EXPECT_EQ(t.ShopItemOnLineIncome(13), 30);
  EXPECT_EQ(t.ShopItemType(13), ShopItemType::Package);
  EXPECT_EQ(t.ShopItemType(11), ShopItemType::OnLineManager);
}

TEST(DataShop, PricesAsInvariantText) {
  auto t = Table();
  EXPECT_EQ(t.ShopItemBilling(13), "0.99");
  EXPECT_EQ(t.ShopItemBilling(11), "7.99");
  // The text uses a point and no padding: 2.5 stays "2.5", not "2.50".
  EXPECT_EQ(t.ShopItemOrgBilling(13), "2.5");
}

TEST(DataShop, NameIsTranslated) {
  auto t = Table();
  // The table holds only the key; the caller supplies the translation, and its result is returned
  // unchanged.
  EXPECT_EQ(t.ShopItemName(13, [](const std::string& key) { return "<" + key + ">"; }), "<key_shop13>");
}

TEST(DataShop, PackageListsKeepCellOrder) {
  auto t = Table();
  // A cell lists the amount first and the item second, while ShopPackageItem holds them the other
  // way round: "1,101" becomes {101, 1} and "5000,0" becomes {0, 5000}.
  EXPECT_EQ(t.ShopItemPackages(13), (std::vector<ShopPackageItem>{{10, 1}, {101, 1}}));
  EXPECT_EQ(t.ShopItemOtherCurrency(13), (std::vector<ShopPackageItem>{{0, 5000}, {1, 20}}));
}

TEST(DataShop, MalformedPackageListsAreDataErrors) {
  auto t = Table();
  EXPECT_THROW(t.ShopItemPackages(20), DataError);       // one part
  EXPECT_THROW(t.ShopItemOtherCurrency(20), DataError);  // amount is no number
  // An empty cell is an error here, not an empty list.
  EXPECT_THROW(t.ShopItemPackages(21), DataError);       // empty cell
  EXPECT_THROW(t.ShopItemOtherCurrency(21), DataError);  // type is no integer
}

TEST(DataShop, MissingItemLogsAndIsADataError) {
  auto t = Table();
  engine::Log::Capture log;
  EXPECT_EQ(t.GetShop(99), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found 99 in shop.json"));
  EXPECT_THROW(t.ShopItemGems(99), DataError);
}

}  // namespace

#include "tests/data/ServiceTablesFixture.h"

namespace {

TEST(DataShop, LoadsTheGlobalTableAndRegisters) {
  ServiceResources res;
  DataShop t;
  EXPECT_EQ(FindDataTable<DataShop>(), &t);
  EXPECT_EQ(t.ShopItemType(17), ShopItemType::NoAds);
}

TEST(DataShop, MissingGlobalFileNamesTheRecord) {
  // The root is shared by every resource load, so it is saved and put back at the end. EXPECT_THAT
  // does not leave the test on failure, so the restoring line is still reached.
  auto saved = engine::Resources::root();
  engine::Resources::setRoot(std::filesystem::path(ACADEMY_TEST_FIXTURES) / "no-such-folder");
  EXPECT_THAT([&] { DataShop t; }, testing::ThrowsMessage<NullReferenceException>("'Shop'not found: Datas/Shop/Shop"));
  engine::Resources::setRoot(saved);
}

}  // namespace
