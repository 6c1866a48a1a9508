#include "NativeBridge.h"

#include "AdjustTokens.h"
#include "Device.h"
#include "Log.h"
#include "Prefs.h"

namespace GameSwitches {
namespace {
IGameSwitches*& target() {
  static IGameSwitches* t = nullptr;
  return t;
}
}  // namespace
void Install(IGameSwitches* t) { target() = t; }
}  // namespace GameSwitches

NativeBridge* NativeBridge::Instance = nullptr;

NativeBridge::~NativeBridge() {
  if (Instance == this) Instance = nullptr;
}

void NativeBridge::onCreated() {
  Instance = this;
  AdjustTokens::Load();
  skipGuide_ = isSkipGuide;
  if (auto* t = GameSwitches::target()) t->SetSkipGuide(isSkipGuide);
  if (isSkipGuide) {
    // The first guide step's done-flag, saved before the loading screen decides whether to clear the store.
    auto& prefs = engine::Prefs::current();
    prefs.setInt("Guide1", 1);
    prefs.save();
  }
}

void NativeBridge::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

HostResult NativeBridge::FreshCall(std::string_view method, std::vector<HostArg> args) {
  try {
    return Hosts::Call({HostClass::Bridge, HostCallKind::FreshObject, std::string(method), std::move(args)});
  } catch (const std::exception& e) {
    engine::Log::error("NativeBridge " + std::string(method) + " failed: " + e.what());
    throw;
  }
}

namespace {
bool AsBool(const HostResult& r) {
  if (auto* b = std::get_if<bool>(&r)) return *b;
  if (auto* i = std::get_if<int>(&r)) return *i != 0;
  return false;
}
}  // namespace

void NativeBridge::CallOnDebug() {
  bool show = AsBool(FreshCall("RequestConfig", {"Hi"}));
  showDebug_ = show;
  if (auto* t = GameSwitches::target()) t->SetShowDebug(show);
  engine::Log::info(std::string("应用debug设置 ") + (show ? "True" : "False"));
}

long long NativeBridge::GetTimeStamp() {
  HostResult r = Hosts::Call({HostClass::Analytics, HostCallKind::Static, "GetTimeStamp", {}});
  if (auto* l = std::get_if<long long>(&r)) return *l;
  if (auto* i = std::get_if<int>(&r)) return *i;
  return 0;
}

bool NativeBridge::IsRewardAdLoaded() { return AsBool(FreshCall("IsRewardAdLoaded", {""})); }

void NativeBridge::ShowRewardAd() { FreshCall("ShowRewardAd", {""}); }

void NativeBridge::QueryHistoryInApp() { FreshCall("QueryHistoryInApp", {}); }

void NativeBridge::ContactUs() {
  Hosts::Call({HostClass::Bridge, HostCallKind::Static, "ContactUs",
               {engine::Device::productName() + " v:" + engine::Device::appVersion()}});
}

void NativeBridge::Comment() { Hosts::Call({HostClass::Bridge, HostCallKind::Static, "Comment", {}}); }

const std::string& NativeBridge::Adjust(std::string_view eventName) { return AdjustTokens::Get(eventName); }
