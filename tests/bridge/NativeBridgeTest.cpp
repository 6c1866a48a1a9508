#include "bridge/NativeBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bridge/AdjustTokens.h"
#include "bridge/BillingManager.h"
#include "bridge/RecordingHost.h"
#include "bridge/StandInHost.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"

namespace {

// Keeps the switches as words in order of arrival, so comparing the whole list also proves that no
// other switch was set.
struct Switches : IGameSwitches {
  std::vector<std::string> got;
  void SetSkipGuide(bool s) override { got.push_back(s ? "skip" : "noskip"); }
  void SetShowDebug(bool s) override { got.push_back(s ? "debug" : "nodebug"); }
};

class NativeBridgeTest : public ::testing::Test {
 protected:
  // The switches are installed in the constructor body, when the member already exists, and taken
  // out in the destructor body, before it is destroyed.
  NativeBridgeTest() : prefs(engine::Prefs::useMemory()) { GameSwitches::Install(&switches); }
  ~NativeBridgeTest() override { GameSwitches::Install(nullptr); }
  NativeBridge& Create(bool skip) {
    return *engine::GameObject::create("GameManager")->addComponent<NativeBridge>(skip);
  }
  engine::Runtime runtime;
  engine::MemoryPrefs& prefs;
  RecordingHost host;
  Switches switches;
};

TEST_F(NativeBridgeTest, WithoutSkipTheBridgeWritesNothing) {
  NativeBridge& b = Create(false);
  EXPECT_EQ(NativeBridge::Instance, &b);
  EXPECT_TRUE(prefs.writes().empty());
  // Creation reports the skip switch even when it is off, and leaves the debug switch alone.
  EXPECT_EQ(switches.got, std::vector<std::string>{"noskip"});
}

TEST_F(NativeBridgeTest, SkippingTheGuideSavesItsFirstDoneFlagAtOnce) {
  Create(true);
  // Looks in saved(), not just at the current entries: the flag must already have been committed
  // when creation returns.
  EXPECT_EQ(prefs.saved().at("Guide1"), engine::Prefs::Value(1));
  EXPECT_EQ(switches.got, std::vector<std::string>{"skip"});
  EXPECT_TRUE(NativeBridge::SkipGuide());
}

TEST_F(NativeBridgeTest, TheDebugSwitchAsksTheHostOnAFreshObjectAndLogsTheAnswer) {
  NativeBridge& b = Create(false);
  // The answer has to be in place before the call, because the bridge uses the host's reply within
  // CallOnDebug itself.
  host.Answer("RequestConfig", true);
  engine::Log::Capture log;
  b.CallOnDebug();
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0].kind, HostCallKind::FreshObject);
  EXPECT_EQ(RecordingHost::line(host.calls()[0]), R"(RequestConfig("Hi"))");
  EXPECT_TRUE(log.contains("应用debug设置 True"));
  EXPECT_TRUE(NativeBridge::ShowDebug());
  // Only the last entry counts here, since creating the bridge has already put "noskip" in the
  // list.
  EXPECT_EQ(switches.got.back(), "debug");
}

TEST_F(NativeBridgeTest, AFreshObjectFailureIsLoggedInFullAndRaisedAgain) {
  NativeBridge& b = Create(false);
  host.Fail("IsRewardAdLoaded", "no advert service");
  engine::Log::Capture log;
  // The failure must do both: leave its text in the error log and still reach the caller as an
  // exception.
  EXPECT_THROW(b.IsRewardAdLoaded(), HostFailure);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no advert service"));
}

TEST_F(NativeBridgeTest, StaticCallsGoToTheirHostClass) {
  NativeBridge& b = Create(false);
  host.Answer("GetTimeStamp", 1700000000000LL);
  EXPECT_EQ(NativeBridge::GetTimeStamp(), 1700000000000LL);
  b.Comment();
  ASSERT_EQ(host.calls().size(), 2u);
  // Both calls are made through the bridge, but the time stamp is asked of the analytics class and
  // the comment of the bridge class.
  EXPECT_EQ(host.calls()[0].className(), Hosts::AnalyticsClass);
  EXPECT_EQ(host.calls()[1].className(), Hosts::BridgeClass);
  EXPECT_EQ(host.calls()[1].kind, HostCallKind::Static);
}

TEST(AdjustTokens, TheShippedSettingsNameEveryEventAndAreEmpty) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  auto text = engine::Resources::loadText("bridge/AdjustTokens");
  ASSERT_TRUE(text);
  auto j = nlohmann::json::parse(*text);
  // Equal sizes together with the loop below rule out an extra key as well as a missing one, as
  // long as the names are distinct.
  EXPECT_EQ(j.size(), AdjustTokens::Names().size());
  for (auto name : AdjustTokens::Names()) {
    ASSERT_TRUE(j.contains(std::string(name))) << name;
    EXPECT_EQ(j[std::string(name)], "") << name;
  }
  EXPECT_EQ(AdjustTokens::Load(), 0);
}

TEST(AdjustTokens, AMissingFileWarnsNamingItAndLeavesNoToken) {
  engine::Resources::setRoot(std::filesystem::path(::testing::TempDir()) / "no-bridge-files");
  engine::Log::Capture log;
  EXPECT_EQ(AdjustTokens::Load(), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "bridge/AdjustTokens: no such file"));
  // Emptied so that the count of one below belongs to the product ids alone.
  log.clear();
  EXPECT_EQ(BillingManager::LoadProductIds(), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "bridge/Products: no such file"));
  engine::Resources::setRoot("");
}

TEST(AdjustTokens, UnknownNamesAndNonTextValuesAreReportedAndSkipped) {
  engine::Log::Capture log;
  // Of the three entries, glory_850 is a known name with text and is set, glory_851 is not a known
  // name, and glory_480 is known but holds a number. That gives a result of 1 and two warnings.
  int set =
      AdjustTokens::LoadText(R"({"Adjust_glory_850":"ab12cd","Adjust_glory_851":"x","Adjust_glory_480":5})", "test");
  EXPECT_EQ(set, 1);
  EXPECT_EQ(AdjustTokens::Get("Adjust_glory_850"), "ab12cd");
  EXPECT_EQ(AdjustTokens::Get("Adjust_glory_480"), "");
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 2u);
  // Text that does not parse still replaces the table: the glory_850 token loaded above is gone
  // afterwards.
  EXPECT_EQ(AdjustTokens::LoadText("not json", "test"), 0);
  EXPECT_EQ(AdjustTokens::Get("Adjust_glory_850"), "");
  // Setting an unknown name directly throws, whereas the loader only warns and goes on.
  EXPECT_THROW(AdjustTokens::Set("Adjust_nothing", "a"), std::invalid_argument);
}

TEST(StandInHost, WritesEveryAnalyticsCallAsOneJsonLineAndAnswersTheBridge) {
  auto path = std::filesystem::path(::testing::TempDir()) / "standin-analytics.jsonl";
  // Lines from an earlier run would upset the count below.
  std::filesystem::remove(path);
  {
    StandInHost host({path, true, true, [] { return 5LL; }});
    IHost* previous = Hosts::Installed();
    Hosts::Install(&host);
    EXPECT_EQ(Hosts::Call({HostClass::Bridge, HostCallKind::FreshObject, "RequestConfig", {"Hi"}}), HostResult(true));
    EXPECT_EQ(Hosts::Call({HostClass::Analytics, HostCallKind::Static, "GetTimeStamp", {}}), HostResult(5LL));
    Hosts::Call({HostClass::Analytics, HostCallKind::Static, "Event_UserAdd", {"total_use_gem", 30}});
    Hosts::Call({HostClass::Analytics,
                 HostCallKind::Static,
                 "Event_coin_get",
                 {1, 0, 1500.0, 0, 0, 0, "course", 1e300 * 1e300, std::nullopt}});
    // The channel holds a plain pointer, so the former host goes back in before this one leaves
    // scope.
    Hosts::Install(previous);
  }
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Four calls leave two lines: the config request goes to the bridge class, and the time stamp,
  // though asked of the analytics class, is answered without a line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["method"], "Event_UserAdd");
  EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["total_use_gem",30])"));
  EXPECT_EQ(lines[1]["class"], std::string(Hosts::AnalyticsClass));
  EXPECT_EQ(lines[1]["args"][7], nullptr);  // infinity has no JSON form
}

}  // namespace
