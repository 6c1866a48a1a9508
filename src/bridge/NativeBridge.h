// The one door to the Android host: rewarded adverts, payments, purchase history, the debug switch and the host's
// clock. A component on the lasting root object; the host calls it back by method name with one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Host.h"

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

  bool IsRewardAdLoaded();
  void ShowRewardAd();
  void QueryHistoryInApp();
  // No caller in the game; a scene button may bind them.
  void ContactUs();
  void Comment();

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

  static inline bool skipGuide_ = false;
  static inline bool showDebug_ = false;
};
