/*
 * Checks that calls from different subsystems and log lines end up in one ordered trace, with a
 * fixed text form. Events come in through Trace::record or through the log, and are read back
 * whole, by kind or as text. The trace is static state shared by all tests, so the fixture resets
 * it around each one.
 */
#include "engine/kernel/Trace.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"

namespace {

using engine::Trace;
using engine::TraceEvent;
using engine::TraceKind;

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    // Tracing is switched on again before and after each test because the last case turns it off,
    // and that would leave later tests with an empty trace.
    Trace::setEnabled(true);
    Trace::clear();
  }
  void TearDown() override {
    engine::Log::setEcho(true);
    Trace::setEnabled(true);
    Trace::clear();
  }
};

TEST_F(TraceTest, KeepsEveryKindInOneOrder) {
  Trace::record(TraceKind::WindowOpened, "ShopWindow", "");
  Trace::record(TraceKind::SoundPlayed, "AudioSource3", "ui_click");
  // Nothing is recorded by hand here: the log call itself adds the third event, with its level as
  // the subject.
  engine::Log::warning("应用debug设置 True");
  // One argument of each type, to fix how they print: a plain int32, an int64 with an L suffix, a
  // double that keeps its .0 and a string in quotes.
  Trace::record(TraceKind::HostStaticCall, "Analytics", "logEvent",
                {std::int32_t(3), std::int64_t(9000000000), 1.0, std::string("level_up")});
  Trace::record(TraceKind::WindowClosed, "ShopWindow", "");

  ASSERT_EQ(Trace::events().size(), 5u);
  EXPECT_EQ(Trace::events()[2], (TraceEvent{TraceKind::LogLine, "warning", "应用debug设置 True", {}}));
  EXPECT_EQ(Trace::text(),
            "window.open ShopWindow\n"
            "sound.play AudioSource3.ui_click\n"
            "log warning: 应用debug设置 True\n"
            "host.static Analytics.logEvent(3, 9000000000L, 1.0, \"level_up\")\n"
            "window.close ShopWindow\n");
  EXPECT_EQ(Trace::names(TraceKind::SoundPlayed), std::vector<std::string>{"ui_click"});
  EXPECT_EQ(Trace::of(TraceKind::WindowOpened).size(), 1u);
}

// An int and an int64 of the same value are different calls to a host.
TEST_F(TraceTest, ArgumentsKeepTheirTypes) {
  Trace::record(TraceKind::HostObjectCall, "Pay", "buy", {std::int32_t(5)});
  Trace::record(TraceKind::HostObjectCall, "Pay", "buy", {std::int64_t(5)});
  Trace::record(TraceKind::HostObjectCall, "Pay", "buy", {5.0});
  const auto& e = Trace::events();
  // All three arguments equal 5, so only the type held in the variant can tell the events apart.
  EXPECT_NE(e[0], e[1]);
  EXPECT_NE(e[1], e[2]);
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(e[1].args[0]));
  EXPECT_EQ(e[2].toString(), "host.object Pay.buy(5.0)");
}

TEST_F(TraceTest, ClearAndDisable) {
  Trace::record(TraceKind::SkinSet, "Soldier", "lv_1");
  Trace::clear();
  EXPECT_TRUE(Trace::events().empty());
  // Clearing alone leaves tracing on. Once disabled, both ways in must be shut: the direct record
  // and the log line.
  Trace::setEnabled(false);
  Trace::record(TraceKind::SkinSet, "Soldier", "lv_2");
  engine::Log::info("not traced");
  EXPECT_TRUE(Trace::events().empty());
}

}  // namespace
