/*
 * Ties a table's registry entry to the life of the object behind it: construction sets the entry,
 * and destruction removes it only if it still points at the dying object.
 */
#include "data/tables/Datas.h"

#include <gtest/gtest.h>

namespace {

struct Row {
  static constexpr const char* RecordName = "Row";
  int Group = 0;
  JSON_FIELDS(Group)
};

class DataProbe : public Datas<DataProbe> {
 public:
  static constexpr const char* ClassName = "DataProbe";
  DataProbe() { RegisterSelf(); }
  // The defaulted copy does not run the RegisterSelf call above.
  DataProbe(const DataProbe&) = default;
  int value = 7;
};

TEST(DatasRegistry, DestroyedTableLeavesTheRegistry) {
  {
    DataProbe table;
    ASSERT_EQ(FindDataTable<DataProbe>(), &table);
  }
  EXPECT_EQ(FindDataTable<DataProbe>(), nullptr);
}

TEST(DatasRegistry, CopyDyingKeepsTheOriginalsEntry) {
  DataProbe table;
  { DataProbe copy(table); }
  EXPECT_EQ(FindDataTable<DataProbe>(), &table);
}

TEST(DatasRegistry, NewerTableReplacesAndOlderDeathKeepsIt) {
  auto older = std::make_unique<DataProbe>();
  DataProbe newer;
  older.reset();
  EXPECT_EQ(FindDataTable<DataProbe>(), &newer);
}

}  // namespace
