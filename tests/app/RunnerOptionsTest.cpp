// The runner's bounded options: each accepts its smallest and largest value and refuses the values just outside.
#include "app/RunnerOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// A text that reads back as exactly `v`.
std::string Exact(double v) {
  char buf[40];
  // Seventeen significant digits are enough for a double to survive the trip to text and back, so
  // a limit and its nearest neighbour give different texts.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// For a least of 0 this gives the smallest negative subnormal, about -4.9e-324, so even the
// tiniest step below zero must be refused.
double Below(double v) { return std::nextafter(v, -std::numeric_limits<double>::infinity()); }
double Above(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

TEST(RunnerOptions, EachBoundedTimeOptionTakesItsLimitsAndRefusesTheNextValuesOutside) {
  struct Option {
    const char* name;
    double least, most;
    // The member pointer lets one loop read back whichever field the named option fills.
    double RunnerOptions::*field;
  };
  const Option options[] = {
      {"--seconds", 0, RunnerOptions::MaxSeconds, &RunnerOptions::seconds},
      {"--status-every", RunnerOptions::MinStatusEvery, RunnerOptions::MaxSeconds, &RunnerOptions::statusEvery},
      {"--autosave-every", RunnerOptions::MinAutosaveEvery, RunnerOptions::MaxSeconds, &RunnerOptions::autosaveEvery},
  };
  for (const Option& o : options) {
    for (double v : {o.least, o.most}) {
      SCOPED_TRACE(std::string(o.name) + " " + Exact(v));
      ParseResult r = parseRunnerOptions({o.name, Exact(v)});
      // Stops the test here on a refusal, since the next line dereferences the result.
      ASSERT_TRUE(r.options) << r.error;
      EXPECT_EQ((*r.options).*o.field, v);
    }
    for (double v : {Below(o.least), Above(o.most)}) {
      SCOPED_TRACE(std::string(o.name) + " " + Exact(v));
      ParseResult r = parseRunnerOptions({o.name, Exact(v)});
      EXPECT_FALSE(r.options);
      // The message must begin with the option's name, not just contain it.
      EXPECT_EQ(r.error.rfind(o.name, 0), 0u) << r.error;
    }
  }
  // The limits as they are written on the command line.
  for (const char* text : {"0.001", "1e9", "1000000000"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(parseRunnerOptions({"--status-every", text}).options);
  }
  EXPECT_TRUE(parseRunnerOptions({"--autosave-every", "0.1"}).options);
}

TEST(RunnerOptions, TheSeedTakesEveryWholeNumberFromZeroToTheLargest64BitOne) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // 18446744073709551615 is 2^64 - 1. One more would wrap to 0 in 64 bits, and -1 would wrap to
  // the largest seed, so both must be refused.
  for (const Case& c :
       {Case{"0", true}, Case{"18446744073709551615", true}, Case{"-1", false}, Case{"18446744073709551616", false}}) {
    SCOPED_TRACE(c.text);
    ParseResult r = parseRunnerOptions({"--seed", c.text});
    ASSERT_EQ(r.options.has_value(), c.accepted) << r.error;
    if (c.accepted) {
      // Comparing decimal text shows a seed that lost low digits, as 2^64 - 1 would by passing
      // through a double.
      EXPECT_EQ(std::to_string(*r.options->seed), c.text);
    }
  }
}

}  // namespace
