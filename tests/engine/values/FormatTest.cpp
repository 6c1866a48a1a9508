/*
 * Fixes the text that numbers take under format strings, single patterns and no pattern, in the
 * invariant and the comma-decimal culture, and then the numeric helpers for rounding and
 * narrowing. Most tests are tables run through toText or formatList with an explicit culture;
 * format takes none and uses the current one. Malformed or unsupported patterns throw
 * std::invalid_argument.
 */
#include "engine/values/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Culture;
using engine::format;
using engine::FormatArg;
using engine::toText;

struct Case {
  const char* pattern;
  FormatArg value;
  const char* invariant;
  const char* comma;  // in the comma-decimal culture
};

TEST(Format, PatternsOfTheGameInBothCultures) {
  // Patterns round halves away from zero: 1234.5 gives 1,235 and -2.5 gives -3. The double nearest
  // to 1.005 lies slightly below it, yet 1.01 is expected, so rounding has to start from the
  // decimal digits and not from the exact binary value. A negative that rounds to zero loses its
  // sign, as -0.4 does.
  const Case cases[] = {
      {"{0}", 1234567, "1234567", "1234567"},
      {"{0}", 3.0, "3", "3"},
      {"{0}", 0.1, "0.1", "0,1"},
      {"{0}h", 2.5f, "2.5h", "2,5h"},
      {"{0:N0}", 1234567, "1,234,567", "1.234.567"},
      {"{0:N0}", 1234.5, "1,235", "1.235"},
      {"{0:N0}", -1234.5, "-1,235", "-1.235"},
      {"{0:N0}", 999, "999", "999"},
      {"{0:N1}", 1234.25, "1,234.3", "1.234,3"},
      {"{0:N1}", 0.04, "0.0", "0,0"},
      {"{0:F1}", 2.25, "2.3", "2,3"},
      {"{0:F1}", 7, "7.0", "7,0"},
      {"{0:0}", 2.5, "3", "3"},
      {"{0:0}", -2.5, "-3", "-3"},
      {"{0:0}", 0.49, "0", "0"},
      {"{0:0}", -0.4, "0", "0"},
      {"{0:00}", 7, "07", "07"},
      {"{0:00}", 123, "123", "123"},
      {"{0:00}", -5, "-05", "-05"},
      {"{0:00}:{0:00}", 5, "05:05", "05:05"},
      {"+{0:N0}", 1500.0, "+1,500", "+1.500"},
      {"{0:0.00}", 1.005, "1.01", "1,01"},
  };
  for (const auto& c : cases) {
    // The span views the one value inside the table row without copying it; a pattern may still
    // use index 0 twice.
    std::span<const FormatArg> args(&c.value, 1);
    EXPECT_EQ(engine::formatList(c.pattern, args, Culture::invariant()), c.invariant) << c.pattern;
    EXPECT_EQ(engine::formatList(c.pattern, args, Culture::commaDecimal()), c.comma) << c.pattern;
  }
}

TEST(Format, SingleValuePatterns) {
  struct One {
    FormatArg value;
    const char* pattern;
    const char* expected;
  };
  // A trailing comma divides by a thousand, so 1234567 becomes 1234.567 and shows as 1,235, while
  // a percent sign multiplies by a hundred. "#" prints nothing for zero. G changes to an exponent
  // when the number needs more integer digits than its precision, as 1500 does under G2, or falls
  // below 0.0001. Booleans and strings ignore the pattern.
  const One cases[] = {
      {2.25, "F1", "2.3"},  // halves away from zero in the pattern
      {2.35, "F1", "2.4"},
      {-2.25, "F1", "-2.3"},
      {1.0f / 3, "F3", "0.333"},
      {1.2345678, "0.00", "1.23"},
      {999.999, "0.00", "1000.00"},
      {123.4f, "0", "123"},
      {7, "00s", "07s"},
      {42, "00s", "42s"},
      {0.5, "0.##", "0.5"},
      {1.0, "0.##", "1"},
      {0, "#", ""},
      {1234567.891, "#,##0.0", "1,234,567.9"},
      {1234567, "#,##0,", "1,235"},
      {0.256, "0%", "26%"},
      {0.5, ".00", ".50"},
      {1.5, ".00", "1.50"},
      {5, "'x'0\\#", "x5#"},
      {42, "D5", "00042"},
      {-42, "D", "-42"},
      {1234.5678, "G5", "1234.6"},
      {1e15, "G", "1E+15"},
      {0.00001, "G", "1E-05"},
      {0.0001, "G", "0.0001"},
      {1500, "G2", "1.5E+03"},
      {3.5, "N", "3.50"},
      {true, "F1", "True"},
      {"text", "N0", "text"},
  };
  for (const auto& c : cases) EXPECT_EQ(toText(c.value, c.pattern, Culture::invariant()), c.expected) << c.pattern;
}

TEST(Format, DefaultTextOfNumbers) {
  struct One {
    FormatArg value;
    const char* expected;
  };
  // FormatArg must keep float and double apart: 0.1f shown with 15 digits would be
  // 0.100000001490116. 16777217 has no exact float and is stored as 16777216; its eight digits
  // exceed the seven allowed, so it is rounded and takes an exponent.
  const One cases[] = {
      {3.0, "3"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},  // 15 significant digits
      {1.0 / 3, "0.333333333333333"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e14, "100000000000000"},
      {0.1f, "0.1"},  // single precision: 7 digits
      {16777217.0f, "1.677722E+07"},
      {1.0f / 3, "0.3333333"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {1500, "1500"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {false, "False"},
  };
  for (const auto& c : cases) EXPECT_EQ(toText(c.value, {}, Culture::invariant()), c.expected) << c.expected;
}

// A group id formatted then parsed back as a 32-bit integer names the same row; "3.5" does not parse.
TEST(Format, GroupIdsRoundTripThroughText) {
  // The whole double has to print without a fraction, since parseInt32 refuses "3.0".
  EXPECT_EQ(Culture::invariant().parseInt32(format("{0}", 3.0)), 3);
  EXPECT_EQ(Culture::invariant().parseInt32(format("{0}", 3)), 3);
  EXPECT_EQ(Culture::invariant().parseInt32(format("{0}", 3.5)), std::nullopt);
}

TEST(Format, CompositeSyntax) {
  EXPECT_EQ(format("{0:00}:{1:00}", 3, 7), "03:07");
  EXPECT_EQ(format("{1} {0} {1}", "a", "b"), "b a b");
  // Doubled braces stand for literal ones, so this reads as a brace, item 0 and a brace.
  EXPECT_EQ(format("{{{0}}}", 5), "{5}");
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(format("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
  EXPECT_EQ(format("no items"), "no items");
  EXPECT_EQ(format("{0} {1}", std::string("x"), std::string_view("y")), "x y");
  // One argument is passed, so index 1 is out of range; the other patterns break the syntax
  // itself.
  for (const char* bad : {"{1}", "{0", "}", "{x}", "{0,}", "{}"})
    EXPECT_THROW(format(bad, 1), std::invalid_argument) << bad;
  // Pattern features that don't apply to the value or aren't supported are refused rather than
  // approximated: D on a fraction, X, sections, custom exponents and an unclosed quote.
  EXPECT_THROW(toText(1.5, "D2"), std::invalid_argument);
  EXPECT_THROW(toText(1.5, "X"), std::invalid_argument);
  EXPECT_THROW(toText(1.5, "0;-0"), std::invalid_argument);
  EXPECT_THROW(toText(1.5, "0.0E+0"), std::invalid_argument);
  EXPECT_THROW(toText(1.5, "'open"), std::invalid_argument);
}

TEST(Format, FollowsTheCurrentCulture) {
  EXPECT_EQ(format("{0:N1}", 1234.5), "1,234.5");
  {
    Culture::Scope comma(Culture::commaDecimal());
    EXPECT_EQ(format("{0:N1}", 1234.5), "1.234,5");
    EXPECT_EQ(toText(1.23f / 1.0f, "0.00"), "1,23");
  }
  EXPECT_EQ(Culture::current(), Culture::invariant());
  Culture::setCurrent(Culture::commaDecimal());
  EXPECT_EQ(format("{0}", 0.5), "0,5");
  // setCurrent has no scope to undo it, so the invariant culture is put back by hand for the tests
  // that follow.
  Culture::setCurrent(Culture::invariant());
  EXPECT_EQ(format("{0}", 0.5), "0.5");
}

TEST(Format, RoundHalfEven) {
  struct R {
    double x;
    int digits;
    double expected;
  };
  // Ties go to the even digit here, unlike in patterns: 2.25 gives 2.2, where F1 prints 2.3. A
  // value as large as 1e20 has no fraction to round and must come back unchanged.
  const R cases[] = {
      {2.25, 1, 2.2},   {2.75, 1, 2.8}, {2.5, 0, 2.0},    {3.5, 0, 4.0},   {-2.5, 0, -2.0},
      {-2.25, 1, -2.2}, {2.26, 1, 2.3}, {0.125, 2, 0.12}, {1e20, 2, 1e20}, {7.0, 3, 7.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(engine::roundHalfEven(c.x, c.digits), c.expected) << c.x;
  EXPECT_THROW(engine::roundHalfEven(1.0, 16), std::invalid_argument);
}

TEST(Format, TruncationAndSaturation) {
  EXPECT_EQ(engine::truncateToInt64(1234.99), 1234);
  EXPECT_EQ(engine::truncateToInt64(-1234.99), -1234);
  // In C++, casting a double that is out of range, or NaN, to an integer is undefined, so the
  // helpers give the nearest limit, or zero for NaN.
  EXPECT_EQ(engine::truncateToInt64(1e30), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(engine::truncateToInt64(-1e30), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(engine::truncateToInt64(std::nan("")), 0);
  EXPECT_EQ(engine::truncateToInt32(2147483647.9), 2147483647);
  EXPECT_EQ(engine::truncateToInt32(3e9), std::numeric_limits<std::int32_t>::max());
  // This one is in range once the fraction is cut, whereas -3e9 reaches the same result by
  // saturation.
  EXPECT_EQ(engine::truncateToInt32(-2147483648.9), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(engine::truncateToInt32(-3e9), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(engine::truncateToInt32(-0.9), 0);
  EXPECT_EQ(engine::saturateToInt32(5000000000LL), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(engine::saturateToInt32(-5000000000LL), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(engine::saturateToInt32(-7), -7);
}

// The short-number texts compute in single precision: the float division decides the digits shown.
TEST(Format, SinglePrecisionQuotientsFormatAsTheGameShowsThem) {
  EXPECT_EQ(toText(float(999999) / 1000.0f, "0", Culture::invariant()), "1000");
  // 999999999 has no exact float and becomes 1000000000, so the quotient is 1000 before any
  // formatting. In the line above, 999.999 gets there through the pattern's rounding.
  EXPECT_EQ(toText(float(999999999LL) / 1000000.0f, "0.00", Culture::invariant()), "1000.00");
  EXPECT_EQ(toText(float(1234567) / 1000000.0f, "0.00", Culture::commaDecimal()), "1,23");
  EXPECT_EQ(toText(float(123456) / 1000.0f, "0", Culture::invariant()), "123");
}

}  // namespace
