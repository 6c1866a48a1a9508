/*
 * Checks the exact text written for doubles and for a record, and that the record's text parses
 * back.
 */
#include "Json.h"

#include <gtest/gtest.h>

namespace {

struct Row {
  int Group = 0;
  std::string Name;
  double Price = 0;
  // The keys are written in this order, and the exact comparison below depends on it.
  JSON_FIELDS(Group, Name, Price)
};

TEST(Json, StoredDoublesKeepThePointOrExponent) {
  EXPECT_EQ(engine::json::formatDouble(1500), "1500.0");
  EXPECT_EQ(engine::json::formatDouble(1e18), "1E+18");
  EXPECT_EQ(engine::json::formatDouble(2.5e15), "2.5E+15");
  EXPECT_EQ(engine::json::formatDouble(0.1), "0.1");
}

TEST(Json, RecordRoundTripsInDeclarationOrder) {
  Row r{3, "a\"b", 1500};
  std::string text = engine::json::write(r);
  EXPECT_EQ(text, R"({"Group":3,"Name":"a\"b","Price":1500.0})");
  Row back = engine::json::parse<Row>(text, "test");
  EXPECT_EQ(back.Group, 3);
  EXPECT_EQ(back.Name, "a\"b");
}

}  // namespace
