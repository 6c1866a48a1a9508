/*
 * Feeds argument lists to parseWindowOptions and checks that a good list gives one record holding
 * the window's own settings and the nested runner's, while a bad one gives no options but a
 * message.
 */
#include "app/WindowOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WindowOptions, TheWindowsOwnOptionsAndTheRunners) {
  auto p = parseWindowOptions({"--speed", "12.5", "--size", "800x600", "--seed", "7", "--adverts", "fail"});
  // Has to be an ASSERT: the lines below dereference options, which is empty after a refusal.
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_DOUBLE_EQ(p.options->speed, 12.5);
  EXPECT_EQ(p.options->width, 800);
  EXPECT_EQ(p.options->height, 600);
  EXPECT_EQ(*p.options->runner.seed, 7u);
  EXPECT_EQ(p.options->runner.adverts, "fail");
  EXPECT_TRUE(p.options->untilClosed);  // no --seconds: until the window closes

  auto timed = parseWindowOptions({"--seconds", "30"});
  ASSERT_TRUE(timed.options);
  EXPECT_FALSE(timed.options->untilClosed);
  EXPECT_DOUBLE_EQ(timed.options->runner.seconds, 30);
}

TEST(WindowOptions, BadValuesAreRefusedWithTheirReason) {
  struct Case {
    std::vector<std::string> args;
    // A fragment of the message, looked up with find, so the full text may say more around it. The
    // refused speeds include 0 and 1001.
    const char* error;
  } cases[] = {
      {{"--speed"}, "--speed needs a value"},
      {{"--speed", "0"}, "--speed: '0'"},
      {{"--speed", "-2"}, "--speed: '-2'"},
      {{"--speed", "1001"}, "--speed: '1001'"},
      {{"--speed", "fast"}, "--speed: 'fast'"},
      {{"--size", "800"}, "--size: '800'"},
      {{"--size", "100x600"}, "--size: '100x600'"},
      {{"--size", "800x600x2"}, "--size: '800x600x2'"},
      {{"--size"}, "--size needs"},
      {{"--seed", "x"}, "--seed: 'x'"},  // the runner's own checks still hold
      {{"--nope"}, "unknown option '--nope'"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto p = parseWindowOptions(c.args);
    EXPECT_FALSE(p.options);
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
}

}  // namespace
