/*
 * Pins how Culture parses numbers under its own separators, and how the current and device
 * cultures are switched. Both are static state, so the tests leave them as they found them, by
 * scope or by hand.
 */
#include "engine/values/Culture.h"

#include <gtest/gtest.h>

namespace {

using engine::Culture;

TEST(Culture, ParsesNumbersInItsOwnSeparators) {
  const Culture& inv = Culture::invariant();
  const Culture& comma = Culture::commaDecimal();
  EXPECT_EQ(inv.parseDouble("1.5"), 1.5);
  // Surrounding spaces, group separators and an exponent may be combined: -1234.5 times 100.
  EXPECT_EQ(inv.parseDouble(" -1,234.5e2 "), -123450.0);
  EXPECT_EQ(inv.parseDouble("+.5"), 0.5);
  EXPECT_EQ(inv.parseDouble("1."), 1.0);
  EXPECT_EQ(comma.parseDouble("1,5"), 1.5);
  EXPECT_EQ(comma.parseDouble("1.234,5"), 1234.5);
  // "1.5" in a comma culture: "." groups digits there.
  EXPECT_EQ(comma.parseDouble("1.5"), 15.0);
  // Failure is an empty optional, never zero or infinity. That covers overflow (1e999), the names
  // of special values and a group separator with no digit before it.
  for (const char* bad : {"", " ", "-", ".", "1.5.5", "1e", "e5", "abc", "1.5x", "NaN", "Infinity", "inf", "0x10", ",5",
                          "1e999", "+-1", "--1"})
    EXPECT_EQ(inv.parseDouble(bad), std::nullopt) << bad;
}

TEST(Culture, ParsesIntegersStrictly) {
  const Culture& inv = Culture::invariant();
  EXPECT_EQ(inv.parseInt32("3"), 3);
  EXPECT_EQ(inv.parseInt32(" -2147483648 "), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(inv.parseInt32("+7"), 7);
  EXPECT_EQ(inv.parseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  // Integers take neither group separators nor a fraction, not even a zero one. 2147483648 is one
  // past the 32-bit maximum.
  for (const char* bad : {"", "3.5", "3.0", "1,000", "2147483648", "-", "+-3", "3 4", "0x1f", "1e3"})
    EXPECT_EQ(inv.parseInt32(bad), std::nullopt) << bad;
  EXPECT_EQ(inv.parseInt64("9223372036854775808"), std::nullopt);
}

TEST(Culture, CurrentIsInvariantUntilSetAndScopesRestore) {
  EXPECT_EQ(Culture::current().decimalSeparator, ".");
  {
    Culture::Scope s(Culture::commaDecimal());
    EXPECT_EQ(Culture::current().decimalSeparator, ",");
    {
      Culture::Scope inner(Culture::invariant());
      EXPECT_EQ(Culture::current().decimalSeparator, ".");
    }
    EXPECT_EQ(Culture::current().decimalSeparator, ",");
  }
  EXPECT_EQ(Culture::current(), Culture::invariant());
}

TEST(Culture, DeviceCultureIsReplaceable) {
  // The device culture may differ between machines, so it is saved here and restored below.
  Culture saved = Culture::device();
  EXPECT_FALSE(saved.decimalSeparator.empty());
  Culture::setDevice(Culture::commaDecimal());
  EXPECT_EQ(Culture::device().parseDouble("2,5"), 2.5);
  Culture::setDevice(saved);
  EXPECT_EQ(Culture::device(), saved);
}

}  // namespace
