/*
 * Turns the game's requests into host calls and the host's text messages back into rewards, grants
 * and analytics. Requests and answers are separate: an advert, a payment or a history query leaves
 * an open mark behind, and the later message is matched against it. A purchase passes through
 * PaySuccessCallBack, waits in held_ while no grant service is installed, and ends in Grant, the
 * one place that commits it. Advert revenue and purchase prices add up in two stored sums, which
 * decide the milestone tokens. onCreated must run first, since it loads the ids and registers the
 * receiver.
 */
#include "bridge/NativeBridge.h"

#include <nlohmann/json.hpp>

#include "bridge/AdjustTokens.h"
#include "bridge/BillingManager.h"
#include "bridge/BridgeServices.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/HostChannel.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Device.h"
#include "engine/store/Prefs.h"
#include "engine/values/Culture.h"
#include "engine/values/Json.h"

namespace GameSwitches {
namespace {
// Returned by reference so that Install can assign through it. Null until something is installed,
// hence the check at each use.
IGameSwitches*& target() {
  static IGameSwitches* t = nullptr;
  return t;
}
}  // namespace
void Install(IGameSwitches* t) { target() = t; }
}  // namespace GameSwitches

NativeBridge* NativeBridge::Instance = nullptr;

NativeBridge::~NativeBridge() {
  // Compared first, because a newer bridge may already have taken the place and must keep it.
  if (Instance == this) Instance = nullptr;
  // The registered callbacks capture this object, so they may not outlive it. After onDestroyed
  // the id is 0 and nothing is unregistered twice.
  if (channelId_) engine::HostChannel::unregisterReceiver(channelId_);
}

void NativeBridge::onCreated() {
  Instance = this;
  AdjustTokens::Load();
  BillingManager::LoadProductIds();
  // One bridge per process: what a former one left open belongs to nobody now.
  advertPending_ = false;
  historyQueryOpen_ = false;
  held_.clear();
  BillingManager::LoadPending();
  // Only these names reach the bridge from the host; the channel drops any other.
  auto bind = [this](void (NativeBridge::*m)(const std::string&)) {
    // Wraps a member function as a plain text callback. The lambda holds a raw pointer to the
    // bridge, which is why both ways of ending it unregister the receiver.
    return [this, m](const std::string& text) { (this->*m)(text); };
  };
  channelId_ = engine::HostChannel::registerReceiver(
      std::string(Receiver), {
                                 {"OnRewardGet", bind(&NativeBridge::OnRewardGet)},
                                 {"OnAdPlatformName", bind(&NativeBridge::OnAdPlatformName)},
                                 {"OnAdsShow", bind(&NativeBridge::OnAdsShow)},
                                 {"OnAdsClick", bind(&NativeBridge::OnAdsClick)},
                                 {"OnAdsComplete", bind(&NativeBridge::OnAdsComplete)},
                                 {"OnAdsltv", bind(&NativeBridge::OnAdsltv)},
                                 {"PaySuccessCallBack", bind(&NativeBridge::PaySuccessCallBack)},
                                 {"OnPurchaseSuccess", bind(&NativeBridge::OnPurchaseSuccess)},
                                 {"OnPurchaseHistoryResponse", bind(&NativeBridge::OnPurchaseHistoryResponse)},
                                 {"OnPurchaseFailed", bind(&NativeBridge::OnPurchaseFailed)},
                                 {"RewardAdLoaded", bind(&NativeBridge::RewardAdLoaded)},
                                 {"OnNetTime", bind(&NativeBridge::OnNetTime)},
                             });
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
  if (channelId_) engine::HostChannel::unregisterReceiver(channelId_);
  channelId_ = 0;
}

// Logs a host failure and throws it on, so callers need not log it again but must decide what the
// player sees. With no host installed nothing is thrown; the result is monostate.
HostResult NativeBridge::FreshCall(std::string_view method, std::vector<HostArg> args) {
  try {
    return Hosts::Call({HostClass::Bridge, HostCallKind::FreshObject, std::string(method), std::move(args)});
  } catch (const std::exception& e) {
    engine::Log::error("NativeBridge " + std::string(method) + " failed: " + e.what());
    throw;
  }
}

namespace {
// Accepts a bool or a non-zero int as true. Anything else, including the monostate of an absent
// host, counts as false.
bool AsBool(const HostResult& r) {
  if (auto* b = std::get_if<bool>(&r)) return *b;
  if (auto* i = std::get_if<int>(&r)) return *i != 0;
  return false;
}
}  // namespace

// If the host call throws, the exception leaves here before anything is assigned, so the former
// debug setting stays.
void NativeBridge::CallOnDebug() {
  bool show = AsBool(FreshCall("RequestConfig", {"Hi"}));
  showDebug_ = show;
  if (auto* t = GameSwitches::target()) t->SetShowDebug(show);
  engine::Log::info(std::string("应用debug设置 ") + (show ? "True" : "False"));
}

// Takes either integer width from the host and answers 0 when there is no numeric result. It
// bypasses FreshCall, so a host exception reaches the caller without a log line from here.
long long NativeBridge::GetTimeStamp() {
  HostResult r = Hosts::Call({HostClass::Analytics, HostCallKind::Static, "GetTimeStamp", {}});
  if (auto* l = std::get_if<long long>(&r)) return *l;
  if (auto* i = std::get_if<int>(&r)) return *i;
  return 0;
}

// ---- rewarded adverts ----

bool NativeBridge::IsRewardAdLoaded(std::string_view) {
  // An ad-free player always has a "loaded" advert: the host is not asked, and ShowRewardAd later
  // rewards at once.
  if (BridgeServices::IsNoAds()) return true;
  return AsBool(FreshCall("IsRewardAdLoaded", {""}));
}

void NativeBridge::EventShowAdsButton(AdsPage page) {
  // Stays empty when no advert is loaded, so the event still goes out but names no platform.
  std::optional<std::string> platform = std::string();
  try {
    if (IsRewardAdLoaded("")) platform = platformName;
  } catch (const std::exception&) {
    // Logged by the call; an offer on screen never ends the game.
    return;
  }
  OrvMgr::Event_video_ads(page, platform, AdsStatus::show_button, 0);
}

void NativeBridge::TryPlayRewardAd(AdsPage page, TextHandler handler, std::function<void()> startAction) {
  if (advertPending_) {
    // The pending advert keeps its handler: its reward belongs to whoever asked first.
    engine::Log::warning(std::string("TryPlayRewardAd: an advert is still pending; ") + std::string(EnumName(page)) +
                         " refused");
    BridgeServices::ShowTipKey("key_notfindad");
    return;
  }
  try {
    if (IsRewardAdLoaded("")) {
      // Remembered because the host's show, click and complete messages carry no page; those
      // events take it from here.
      _tempAdsPage = page;
      if (startAction) startAction();
      engine::Log::info("ShowRewardAD");
      ShowRewardAd(std::move(handler), "");
      return;
    }
  } catch (const std::exception&) {
    // Logged in full by the call; the player sees that no advert came.
    BridgeServices::ShowTipKey("key_notfindad");
    return;
  }
  BridgeServices::ShowTipKey("key_notfindad");
  OrvMgr::Event_video_ads(page, std::string(), AdsStatus::unloaded_ad, 0);
}

void NativeBridge::TryPlayRewardAd(AdsPage page, const engine::Lifetime& owner, TextHandler handler,
                                   std::function<void()> startAction) {
  // An empty handler stays empty. Wrapping it would give a callable that passes the check in
  // OnRewardGet and then throws std::bad_function_call.
  TextHandler guarded;
  if (handler) {
    // The token is shared with the owner and outlives it, so the lambda can see that the screen is
    // gone and skip a handler that would touch it.
    guarded = [life = owner.token(), fn = std::move(handler)](const std::string& result) {
      if (life->alive) fn(result);
    };
  }
  TryPlayRewardAd(page, std::move(guarded), std::move(startAction));
}

void NativeBridge::ShowRewardAd(TextHandler handler, std::string_view page) {
  // Stored before either path below, as OnRewardGet takes the handler from this field, at once for
  // an ad-free player.
  rewardAdHandler = std::move(handler);
  if (BridgeServices::IsNoAds()) {
    OnRewardGet("success");
    return;
  }
  // Set before the host call: a host that answers within the call has OnRewardGet clear the flag,
  // and setting it afterwards would refuse every later advert.
  advertPending_ = true;
  OrvMgr::OnEvent("", "", AdjustTokens::Get("Adjust_2_watch_video_ad"), AdjustType::User);
  try {
    FreshCall("ShowRewardAd", {std::string(page)});
  } catch (...) {
    // No advert is on screen, so no reward will come for this handler.
    advertPending_ = false;
    rewardAdHandler = nullptr;
    throw;
  }
}

void NativeBridge::OnRewardGet(const std::string& result) {
  BridgeServices::AddTodayWatchAd();
  advertPending_ = false;
  // Cleared before the call: a handler that starts the next advert keeps its new handler.
  TextHandler handler = std::move(rewardAdHandler);
  // A moved-from std::function has an unspecified content, so it is emptied explicitly.
  rewardAdHandler = nullptr;
  if (result != "success") {
    engine::Log::info("OnRewardGet: advert not rewarded (" + result + "); nothing granted");
    return;
  }
  if (handler) handler(result);
}

void NativeBridge::OnAdsShow(const std::string& name) {
  OrvMgr::Event_video_ads(_tempAdsPage, name, AdsStatus::show_ad, 0);
}

void NativeBridge::OnAdsClick(const std::string& name) {
  OrvMgr::Event_video_ads(_tempAdsPage, name, AdsStatus::click_ad, 0);
}

namespace {
// Keeps empty fields, so positions stay fixed: "a||b" gives "a", "" and "b", and an empty text
// gives one empty field. Callers check the count before they index.
std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    std::size_t bar = text.find('|', from);
    out.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return out;
    from = bar + 1;
  }
}

// Host numbers are plain decimals with ".", whatever the device's language. A "," is refused rather than taken as
// a group separator: "4,99" is a misformatted 4.99, never 499.
std::optional<double> HostNumber(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  auto v = engine::Culture::invariant().parseDouble(text);
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}
}  // namespace

// Expects "network|price", for example "net|0.02". An unreadable report still counts as a
// completed advert, with an empty network and price 0.
void NativeBridge::OnAdsComplete(const std::string& text) {
  std::vector<std::string> f = SplitBar(text);
  std::string network;
  double price = 0;
  std::optional<double> parsed = f.size() >= 2 ? HostNumber(f[1]) : std::nullopt;
  if (parsed) {
    network = f[0];
    price = *parsed;
  } else {
    engine::Log::warning("OnAdsComplete: unreadable report " + text);
  }
  OrvMgr::Event_video_ads(_tempAdsPage, network, AdsStatus::complete_ad, price);
  OrvMgr::Event_UserAdd(UserAdd::total_complete_ad, 1);
  OrvMgr::Evnet_UserSet(UserSet::last_complete_ad, GetTimeStamp());
}

// ---- lifetime value ----

namespace {
// Keys of the stored sums; renaming one would make existing players start again from 0.
constexpr std::string_view kLtvScore = "LtvScore";
constexpr std::string_view kLtvIap = "LtvIap";

// Written with "." so that a later change of the device's language cannot misread it; a text written in the
// device's own format by an older build still reads.
double ReadLtv(std::string_view key) {
  // A missing key reads as "0". A stored "1,5" is refused by HostNumber and then read as 1.5 on a
  // device whose decimal sign is the comma.
  std::string text = engine::Prefs::current().getString(key, "0");
  if (auto v = HostNumber(text)) return *v;
  if (auto v = engine::Culture::device().parseDouble(text); v && std::isfinite(*v)) return *v;
  engine::Log::warning(std::string(key) + " is not a number: " + text + "; counted as 0");
  return 0;
}

// Saves at once, unlike Grant, which sets its sum without saving so that it goes into the grant's
// own commit.
void WriteLtv(std::string_view key, double value) {
  auto& prefs = engine::Prefs::current();
  prefs.setString(key, engine::json::generalNumber(value));
  prefs.save();
}

void SendUserToken(std::string_view name) { OrvMgr::OnEvent("", "", AdjustTokens::Get(name), AdjustType::User); }
}  // namespace

double NativeBridge::LtvScore() { return ReadLtv(kLtvScore); }
double NativeBridge::LtvIap() { return ReadLtv(kLtvIap); }

void NativeBridge::OnAdsltv(const std::string& text) {
  std::optional<double> revenue = HostNumber(text);
  if (!revenue) {
    engine::Log::warning("OnAdsltv: unreadable revenue " + text);
    return;
  }
  OrvMgr::Event_UserAdd(UserAdd::total_ad_price, *revenue);
  double score = LtvScore();
  if (auto first = BridgeServices::FirstInGame()) {
    // Only revenue from the first 24 hours raises the score; at exactly 24 hours, or with the
    // first start unknown, it stays as stored. The milestones below are checked either way.
    if ((engine::Clock::now() - *first).totalHours() < 24) {
      score += *revenue;
      WriteLtv(kLtvScore, score);
    }
  }
  // Single-precision thresholds, highest first.
  struct Milestone {
    double threshold;
    std::string_view name;
  };
  // The widened floats matter at the edges: double(0.1f) is slightly above 0.1, so a score of
  // exactly 0.1 sends nothing, while double(0.7f) is slightly below 0.7, so 0.7 reaches its
  // milestone.
  static constexpr Milestone table[] = {
      {3, "Adjust_iaa_ltv3"},
      {2, "Adjust_iaa_ltv2"},
      {1, "Adjust_iaa_ltv1"},
      {double(0.7f), "Adjust_iaa_ltv07"},
      {0.5, "Adjust_iaa_ltv05"},
      {double(0.4f), "Adjust_iaa_ltv04"},
      {double(0.3f), "Adjust_iaa_ltv03"},
      {double(0.2f), "Adjust_iaa_ltv02"},
      {double(0.1f), "Adjust_iaa_ltv01"},
  };
  for (const auto& m : table) {
    if (score >= m.threshold) {
      SendUserToken(m.name);
      // The order of the table makes the first match the highest one: 0.75 sends only the 07
      // token.
      break;
    }
  }
  SendLtvAdjust();
}

// Sends one token for the highest whole step that both sums together reach: 8 + 4.5 = 12.5 sends
// step 9, since the next one is 14. Below 1 nothing is sent. Both sums are read from the store, so
// they must be written before the call.
void NativeBridge::SendLtvAdjust() {
  double total = LtvScore() + LtvIap();
  static constexpr int steps[] = {49, 29, 19, 15, 14, 9, 7, 6, 5, 4, 3, 2, 1};
  for (int s : steps) {
    if (total >= s) {
      SendUserToken("Adjust_iaaiap_ltv" + std::to_string(s));
      return;
    }
  }
}

// ---- purchases ----

void NativeBridge::PaySuccessCallBack(const std::string& productId) {
  // Checked before the readiness test, so held_ takes in only ids that had an open payment when
  // they arrived.
  if (!BillingManager::IsPending(productId)) {
    engine::Log::warning("PaySuccessCallBack: no payment was asked for " + productId + "; nothing granted");
    return;
  }
  if (!BridgeServices::GrantsReady()) {
    // Still pending in the store: a kill now loses nothing, and the grant follows once the game can take it.
    engine::Log::info("PaySuccessCallBack: " + productId + " held until the purchases can be granted");
    held_.push_back(productId);
    return;
  }
  Grant(productId);
}

void NativeBridge::GrantHeldConfirmations() {
  // The list is emptied before the loop, so a confirmation that arrives during a grant cannot
  // change the container being walked.
  auto held = std::exchange(held_, {});
  // Checked again for each id, because a payment may have been consumed since it was held, for
  // instance by an earlier entry with the same id.
  for (const auto& id : held)
    if (BillingManager::IsPending(id)) Grant(id);
}

// Callers have already checked that the payment is pending. The order matters: the pending entry,
// the goods and the new sum must all be changed before CommitGrant stores them together.
void NativeBridge::Grant(const std::string& productId) {
  BillingManager::TakePending(productId);
  SendUserToken("Adjust_1_all_iap_act");
  OrvMgr::OnEvent("", "", AdjustTokens::Get("Adjust_2_all_iap_act"), AdjustType::Count);
  BillingManager::SuccessCallBack(productId, false);
  // Adds the list price from the table, not the price the host reported. An id outside the table
  // adds nothing.
  if (const PurchaseData* p = BillingManager::Find(productId))
    engine::Prefs::current().setString(kLtvIap, engine::json::generalNumber(LtvIap() + p->Price));
  // The payment leaves the pending list in the same commit that stores what it gave: a kill before it keeps the
  // payment pending (granted again on the next confirmation), a kill after it keeps the goods.
  BridgeServices::CommitGrant();
  SendLtvAdjust();
}

// Reports the outcome of a payment for analytics and grants nothing; goods come through
// PaySuccessCallBack. The report needs at least six fields: outcome, product id, price, two texts
// passed on as they are, and an integer type.
void NativeBridge::OnPurchaseSuccess(const std::string& report) {
  std::vector<std::string> f = SplitBar(report);
  const auto& inv = engine::Culture::invariant();
  std::optional<int> outcome = f.size() >= 6 ? inv.parseInt32(f[0]) : std::nullopt;
  std::optional<double> price = f.size() >= 6 ? HostNumber(f[2]) : std::nullopt;
  std::optional<int> type = f.size() >= 6 ? inv.parseInt32(f[5]) : std::nullopt;
  // The outcome must lie within 0 to 2 before it is cast to PurchaseState below.
  if (!outcome || *outcome < 0 || *outcome > 2 || !price || !type) {
    engine::Log::warning("OnPurchaseSuccess: unreadable report " + report);
    return;
  }
  const PurchaseData* p = BillingManager::Find(f[1]);
  OrvMgr::Event_purchase(f[1], static_cast<PurchaseState>(*outcome), *price, f[3], f[4], p ? p->Price : 0.0, *type);
  if (*outcome == static_cast<int>(PurchaseState::success)) {
    BillingManager::EventPurchase(f[1], f[5], *price);
  } else if (BillingManager::TakePending(f[1])) {
    // Failed or cancelled: nothing will confirm this payment any more.
    std::erase(held_, f[1]);
    // No grant follows on this path, so the shortened pending list is saved here.
    engine::Prefs::current().save();
  }
}

bool NativeBridge::QueryHistoryInApp() {
  try {
    FreshCall("QueryHistoryInApp", {});
  } catch (const std::exception&) {
    // Logged in full by the call.
    historyQueryOpen_ = false;
    BridgeServices::ShowTipKey("key_restorefailed");
    if (queryHistoryFailed) queryHistoryFailed();
    return false;
  }
  historyQueryOpen_ = true;
  // The number ties the time limit to this query. If query 1 was answered and query 2 is open when
  // the first routine wakes, 1 no longer matches and query 2 keeps its full time.
  int query = ++historyQuery_;
  if (isActiveAndEnabled()) startRoutine(HistoryTimeLimitRoutine(query));
  return true;
}

engine::Routine NativeBridge::HistoryTimeLimitRoutine(int query) {
  // Waits in real time, so a paused or slowed game clock does not stretch the limit.
  co_await engine::waitRealtime(HistoryTimeLimit);
  if (!historyQueryOpen_ || historyQuery_ != query) co_return;
  historyQueryOpen_ = false;
  engine::Log::warning("QueryHistoryInApp: no answer from the host within " +
                       engine::json::generalNumber(HistoryTimeLimit) + " s; the restore ends");
  BridgeServices::ShowTipKey("key_restorefailed");
  if (queryHistoryFailed) queryHistoryFailed();
}

void NativeBridge::OnPurchaseHistoryResponse(const std::string& json) {
  if (!historyQueryOpen_) {
    engine::Log::warning("OnPurchaseHistoryResponse: no history was asked for; ignored");
    return;
  }
  // Closed before the text is examined: a second answer is ignored, and the time limit routine
  // finds nothing open and ends silently.
  historyQueryOpen_ = false;
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // catches.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::warning("OnPurchaseHistoryResponse: not a JSON object; ignored");
    return;
  }
  // Keeps text values only, so a "skus" that is a number or an array is treated as missing.
  std::map<std::string, std::string> values;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) values[it.key()] = it.value().get<std::string>();
  auto skus = values.find("skus");
  if (skus == values.end()) {
    engine::Log::warning("OnPurchaseHistoryResponse: no \"skus\" text; ignored");
    return;
  }
  if (queryHistoryHandler) queryHistoryHandler(skus->second);
}

// Sends one text such as "Name v:1.2", built from the product name and version.
void NativeBridge::ContactUs() {
  Hosts::Call({HostClass::Bridge,
               HostCallKind::Static,
               "ContactUs",
               {engine::Device::productName() + " v:" + engine::Device::appVersion()}});
}

void NativeBridge::Comment() { Hosts::Call({HostClass::Bridge, HostCallKind::Static, "Comment", {}}); }

const std::string& NativeBridge::Adjust(std::string_view eventName) { return AdjustTokens::Get(eventName); }
