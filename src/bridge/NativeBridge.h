// The one door to the Android host: rewarded adverts, payments, purchase history, the debug switch and the host's
// clock. A component on the lasting root object; the host calls it back by method name with one text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Host.h"
#include "bridge/OrvMgr.h"
#include "engine/kernel/Component.h"

// Start-up switches the bridge hands to the game manager (GameManager.IsSkipGuide, GameManager.ShowDebug).
class IGameSwitches {
 public:
  virtual ~IGameSwitches() = default;
  virtual void SetSkipGuide(bool skip) = 0;
  virtual void SetShowDebug(bool show) = 0;
};

namespace GameSwitches {
void Install(IGameSwitches* target);  // null uninstalls
}  // namespace GameSwitches

class NativeBridge : public engine::Component {
 public:
  // The live bridge; set when created, cleared when destroyed.
  static NativeBridge* Instance;

  // isSkipGuide is the scene object's setting: start with the tutorial marked as done.
  explicit NativeBridge(bool isSkipGuide = false) : isSkipGuide(isSkipGuide) {}
  ~NativeBridge() override;

  bool isSkipGuide = false;

  // Asks the host once per start whether the debug tools may show ("RequestConfig" with "Hi") and hands the
  // answer on. A host failure is logged in full and raised again.
  void CallOnDebug();
  // The host analytics clock; its unit and epoch are the host's.
  static long long GetTimeStamp();

  using TextHandler = std::function<void(const std::string&)>;

  // The name the host addresses its callbacks to.
  static constexpr std::string_view Receiver = "NativeBridge";

  // ---- rewarded adverts ----
  // An advert offer came on screen: asks the host whether one is ready and reports "show_button".
  void EventShowAdsButton(AdsPage page);
  // The player asked for an advert. When one is ready: remembers the placement, runs the start action and shows
  // it; the handler is called at most once, and only when the advert was earned ("success"; at once for the
  // ad-free entitlement). Refused with the "key_notfindad" toast, running neither the handler nor the start
  // action, when none is ready, while another advert is still pending, or when the host fails (logged, never
  // raised: this runs on a tap).
  void TryPlayRewardAd(AdsPage page, TextHandler handler, std::function<void()> startAction = {});
  // The same, with a handler that is skipped when its owner is gone by the time the reward arrives.
  void TryPlayRewardAd(AdsPage page, const engine::Lifetime& owner, TextHandler handler,
                       std::function<void()> startAction = {});
  // True without asking the host for the ad-free entitlement; the page text is not used. A host failure is
  // logged in full and raised again.
  bool IsRewardAdLoaded(std::string_view page = "");
  // Sets the pending handler. The ad-free entitlement grants at once; otherwise the watch token goes out and the
  // host shows the advert. A host failure clears the pending advert, is logged and raised again.
  void ShowRewardAd(TextHandler handler = {}, std::string_view page = "");
  // An advert was asked of the host and its reward has not come back yet.
  static bool IsAdvertPending() { return advertPending_; }

  // ---- purchases ----
  // Asks the host for the purchase history; its answer goes to queryHistoryHandler. Without an answer within
  // HistoryTimeLimit seconds of real time, or when the host fails (this runs on a tap), the query ends: the
  // "key_restorefailed" toast, queryHistoryFailed, and a later answer is ignored. False when the host failed.
  bool QueryHistoryInApp();
  static constexpr double HistoryTimeLimit = 30;
  // The restore handler of the settings window, set while it exists; it receives the history's "skus" text.
  static inline TextHandler queryHistoryHandler;
  // Told when a history query ended without an answer.
  static inline std::function<void()> queryHistoryFailed;
  static bool IsHistoryQueryOpen() { return historyQueryOpen_; }
  // No caller in the game; a scene button may bind them.
  void ContactUs();
  void Comment();

  // ---- host callbacks (one text each) ----
  // Counts the advert and clears the pending handler; runs it only when the result is "success".
  void OnRewardGet(const std::string& result);
  void OnAdPlatformName(const std::string& name) { platformName = name; }
  void OnAdsShow(const std::string& name);
  void OnAdsClick(const std::string& name);
  // "network|price".
  void OnAdsComplete(const std::string& text);
  // The revenue of one advert, a decimal number with a point.
  void OnAdsltv(const std::string& text);
  // A payment went through: grants only a product the game asked for (see BillingManager::TakePending), and
  // commits the grant with the currencies it gave. Held, still pending, while no grants are installed.
  void PaySuccessCallBack(const std::string& productId);
  // Grants the held confirmations (BridgeServices::InstallGrants calls it).
  static void GrantHeldConfirmations();
  // "outcome|product id|price|currency|order id|purchase type": purchase analytics; a failed or cancelled
  // outcome also ends the pending payment.
  void OnPurchaseSuccess(const std::string& report);
  // A JSON object of texts; "skus" goes to queryHistoryHandler. Taken only while a history query is open.
  void OnPurchaseHistoryResponse(const std::string& json);

  // Lifetime value: the highest combined milestone of advert revenue ("LtvScore") and purchases ("LtvIap").
  static void SendLtvAdjust();
  // The stored lifetime values; a text that does not read as a number counts as 0.
  static double LtvScore();
  static double LtvIap();

  // The advert network last named by the host; none until it names one.
  static inline std::optional<std::string> platformName;
  // The placement of the advert being shown, for the show, click and complete reports.
  AdsPage _tempAdsPage = AdsPage::None;
  // The completion handler of the advert being shown; at most one.
  static inline TextHandler rewardAdHandler;

  // Host callbacks that are accepted and ignored.
  void OnPurchaseFailed(const std::string&) {}
  void RewardAdLoaded(const std::string&) {}
  void OnNetTime(const std::string&) {}

  // The last answers handed on, for readers without a game manager (tests, the runner).
  static bool SkipGuide() { return skipGuide_; }
  static bool ShowDebug() { return showDebug_; }

  // Attribution token fields (NativeBridge.Adjust_*), from the attribution settings.
  static const std::string& Adjust(std::string_view eventName);
  static const std::string& Adjust_build3dormitories_act() { return Adjust("Adjust_build3dormitories_act"); }

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  // A call on a new host bridge object; a failure is printed in full and raised again.
  static HostResult FreshCall(std::string_view method, std::vector<HostArg> args);

  static void Grant(const std::string& productId);
  engine::Routine HistoryTimeLimitRoutine(int query);

  static inline bool skipGuide_ = false;
  static inline bool historyQueryOpen_ = false;
  static inline int historyQuery_ = 0;  // the open query's number, so an older time limit does not end it
  static inline bool advertPending_ = false;
  static inline std::vector<std::string> held_;  // confirmations waiting for the grants
  int channelId_ = 0;
  static inline bool showDebug_ = false;
};
