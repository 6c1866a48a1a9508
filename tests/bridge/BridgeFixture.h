// A bridge on a fresh runtime with a recording host, an in-memory store, a fake profile and fake screens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AdjustTokens.h"
#include "bridge/BillingManager.h"
#include "bridge/BridgeServices.h"
#include "bridge/NativeBridge.h"
#include "bridge/RecordingHost.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/HostChannel.h"
#include "engine/kernel/Runtime.h"
#include "engine/store/Prefs.h"

struct FakeProfile : IBridgeProfile {
  bool noAds = false;
  int watched = 0;
  engine::DateTime first = engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9);
  bool IsNoAds() const override { return noAds; }
  void AddTodayWatchAd() override { ++watched; }
  engine::DateTime FirstInGame() const override { return first; }
};

struct FakeScreens : IBridgeScreens {
  std::vector<std::string> tips;
  std::vector<int> purchaseWindows;
  void ShowTipKey(std::string_view key) override { tips.emplace_back(key); }
  void ShowPurchaseSuccess(int groupId) override { purchaseWindows.push_back(groupId); }
};

// The game's full save as the bridge sees it: counts the commits and lands them in the store.
struct FakeGrants : IBridgeGrants {
  int commits = 0;
  void CommitGrant() override {
    ++commits;
    engine::Prefs::current().save();
  }
};

class BridgeFixture : public ::testing::Test {
 protected:
  BridgeFixture() : prefs(engine::Prefs::useMemory()) {
    engine::Clock::set(profile.first + engine::TimeSpan::fromHours(1));
    BridgeServices::InstallProfile(&profile);
    BridgeServices::InstallScreens(&screens);
    BridgeServices::InstallGrants(&grants);
    NativeBridge::rewardAdHandler = nullptr;
    NativeBridge::queryHistoryHandler = nullptr;
    NativeBridge::queryHistoryFailed = nullptr;
    NativeBridge::platformName.reset();
    BillingManager::ClearPending();
    bridge = engine::GameObject::create("GameManager")->addComponent<NativeBridge>(false);
    host.Answer("IsRewardAdLoaded", true);
    host.Answer("GetTimeStamp", 1700000000000LL);
  }
  ~BridgeFixture() override {
    BridgeServices::InstallProfile(nullptr);
    BridgeServices::InstallScreens(nullptr);
    BridgeServices::InstallGrants(nullptr);
    AdjustTokens::Clear();
    BillingManager::ClearPending();
  }
  // A host callback as the host sends it, delivered in the next frame.
  void Callback(const std::string& method, const std::string& text) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), method, text);
    runtime.step(0);
  }
  // Host lines of one method.
  std::vector<std::string> Lines(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& c : host.calls(method)) out.push_back(RecordingHost::line(c));
    return out;
  }

  engine::Runtime runtime;
  engine::MemoryPrefs& prefs;
  RecordingHost host;
  FakeProfile profile;
  FakeScreens screens;
  FakeGrants grants;
  NativeBridge* bridge = nullptr;
};

// "Event_video_ads(\"study\",\"net\",\"show_ad\",\"0\")": a behaviour event without its player-state row.
inline std::string WithoutRow(const HostCall& call) {
  std::string s = call.method + "(";
  for (std::size_t i = 6; i < call.args.size(); ++i) {
    if (i > 6) s += ",";
    s += call.args[i].describe();
  }
  return s + ")";
}
