// The host of the headless runner: answers the bridge's calls and writes every analytics call as one JSON line.
// Adverts are shown at once and rewarded (or fail, when told); a payment succeeds for the product the game asked
// for (or is declined or cancelled, when told); the history lists the lasting products bought from this host.
// Answers come back through the host channel and reach the bridge in the next frame. Like a store that keeps
// unacknowledged purchases, it may keep its paid orders in a file and confirm them again when the game next
// starts: the game grants only those still pending in its save.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Host.h"

class StandInHost : public IHost {
 public:
  enum class Payments { Succeed, Decline, Cancel };
  // "succeed", "decline", "cancel"; none for any other text.
  static std::optional<Payments> ParsePayments(std::string_view text);

  struct Options {
    std::filesystem::path analyticsLog;    // JSON lines; empty: analytics calls are answered and dropped
    bool showDebug = false;                // the "RequestConfig" answer
    bool adverts = true;                   // whether a rewarded advert is ready
    std::function<long long()> timeStamp;  // the "GetTimeStamp" answer; none gives 0
    bool advertsSucceed = true;            // the reward text: "success", or "failed"
    std::string advertNetwork = "stand-in";
    double advertRevenue = 0.01;  // reported per completed advert
    Payments payments = Payments::Succeed;
    // Paid orders, one product id a line; empty: kept in memory only. Those already in the file are confirmed
    // again at the first call of the game's start ("RequestConfig").
    std::filesystem::path ordersFile = {};
  };

  // Opens (appends to) the log; throws std::runtime_error naming the file when it cannot be opened.
  explicit StandInHost(Options options);
  ~StandInHost() override;
  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;

  HostResult Call(const HostCall& call) override;

  // {"class":"...OrvEvent","method":"Event_Login","args":[1,0,0.0,0,0,0,"loading_start"]}
  static std::string JsonLine(const HostCall& call);

 private:
  void Post(std::string method, std::string text);
  void ShowAdvert();
  void Pay(const std::string& productId);
  void AnswerHistory();
  void ConfirmEarlierOrders();

  Options options_;
  std::FILE* log_ = nullptr;
  int orders_ = 0;
  std::vector<std::string> lasting_;  // lasting products sold, for the history
  std::vector<std::string> earlier_;  // orders paid in an earlier run, confirmed again at start
};
