/*
 * Pins down the random stream: which outputs a seed gives, how many outputs a call uses up, and
 * the bounds of the results. Many tests run a second generator with the same seed and compare the
 * next nextU32 of both, which are equal only if both have advanced equally far. Seeds are fixed,
 * so the statistical limits do not fail by chance from run to run.
 */
#include "engine/values/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

using engine::Random;

TEST(Random, ASeedFixesTheStream) {
  Random a(7), b(7), c(8);
  std::vector<std::uint32_t> sa, sb, sc;
  for (int i = 0; i < 16; ++i) {
    sa.push_back(a.nextU32());
    sb.push_back(b.nextU32());
    sc.push_back(c.nextU32());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  a.setSeed(7);
  EXPECT_EQ(a.nextU32(), sa[0]);
}

// Every call takes one draw whatever its arguments, so a skipped use never shifts later draws.
TEST(Random, EachDrawTakesOneOutput) {
  Random r(3), ref(3);
  // The range holds nothing to choose from, yet an output is still used up.
  r.range(5, 5);
  r.range(0, 1);
  r.range(2.0f, 2.0f);
  r.value();
  for (int i = 0; i < 4; ++i) ref.nextU32();
  EXPECT_EQ(r.nextU32(), ref.nextU32());
  r.guid();
  r.insideUnitCircle();
  r.onUnitSphere();
  // The three calls above take eight outputs together.
  for (int i = 0; i < 8; ++i) ref.nextU32();
  EXPECT_EQ(r.nextU32(), ref.nextU32());
}

TEST(Random, IntegerRangesAreHalfOpen) {
  Random r(11);
  EXPECT_EQ(r.range(4, 4), 4);
  std::vector<int> hits(5);
  for (int i = 0; i < 50000; ++i) {
    int v = r.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++hits[std::size_t(v + 2)];
  }
  // 50000 draws over five values average 10000 each; the standard deviation is about 89, so 600
  // leaves wide room.
  for (int h : hits) EXPECT_NEAR(h, 10000, 600);
  // Reversed bounds give (b, a].
  for (int i = 0; i < 1000; ++i) {
    int v = r.range(3, -2);
    ASSERT_GT(v, -2);
    ASSERT_LE(v, 3);
  }
  // The full 32-bit span neither overflows nor leaves it.
  for (int i = 0; i < 1000; ++i) {
    // The span is 2^32 - 1, more than an int can hold, so subtracting the bounds as int would
    // overflow.
    int v = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(v, std::numeric_limits<int>::max());
  }
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random r(5);
  // Started at the wrong ends so that the first draws replace them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float w = r.range(10.0f, -10.0f);
    ASSERT_GE(w, -10.0f);
    ASSERT_LE(w, 10.0f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, PointsOnDiscAndSphere) {
  Random r(9);
  double sumX = 0;
  for (int i = 0; i < 20000; ++i) {
    auto [x, y] = r.insideUnitCircle();
    // The slack covers float rounding for points at the rim.
    ASSERT_LE(x * x + y * y, 1.0f + 1e-6f);
    sumX += x;
    auto [a, b, c] = r.onUnitSphere();
    ASSERT_NEAR(a * a + b * b + c * c, 1.0f, 1e-5f);
  }
  EXPECT_NEAR(sumX / 20000, 0.0, 0.02);
}

TEST(Random, ShuffleDrawsOncePerElementFromTheLast) {
  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
  Random r(21), ref(21);
  r.shuffle(items);
  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
  // Replays the shuffle by hand. The last pass, i = 0, can only swap an element with itself but
  // still draws, which the next nextU32 comparison depends on.
  for (int i = 7; i >= 0; --i) std::swap(expected[std::size_t(i)], expected[std::size_t(ref.range(0, i + 1))]);
  EXPECT_EQ(items, expected);
  EXPECT_EQ(r.nextU32(), ref.nextU32());
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

  std::vector<int> none;
  Random e(1), eref(1);
  // An empty list takes no output at all.
  e.shuffle(none);
  EXPECT_EQ(e.nextU32(), eref.nextU32());
}

TEST(Random, GuidsAre32LowercaseHexDigits) {
  Random r(4);
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string g = r.guid();
    ASSERT_EQ(g.size(), 32u);
    for (char c : g) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << g;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(Random, PresentationDrawsLeaveTheSharedStreamAlone) {
  Random::shared().setSeed(77);
  std::uint32_t first = Random::shared().nextU32();
  // Reseeding rewinds the shared stream, so its next output must equal first unless the
  // presentation draws touched it.
  Random::shared().setSeed(77);
  for (int i = 0; i < 10; ++i) Random::presentation().value();
  EXPECT_EQ(Random::shared().nextU32(), first);
  EXPECT_NE(&Random::shared(), &Random::presentation());
}

}  // namespace
