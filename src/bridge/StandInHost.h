// The host of the headless runner: answers the bridge's calls and writes every analytics call as one JSON line.
// Adverts are shown at once and rewarded (or fail, when told); a payment succeeds for the product the game asked
// for; the history lists the lasting products bought from this host. Answers come back through the host channel
// and reach the bridge in the next frame.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bridge/Host.h"

class StandInHost : public IHost {
 public:
  struct Options {
    std::filesystem::path analyticsLog;    // JSON lines; empty: analytics calls are answered and dropped
    bool showDebug = false;                // the "RequestConfig" answer
    bool adverts = true;                   // whether a rewarded advert is ready
    std::function<long long()> timeStamp;  // the "GetTimeStamp" answer; none gives 0
    bool advertsSucceed = true;            // the reward text: "success", or "failed"
    std::string advertNetwork = "stand-in";
    double advertRevenue = 0.01;  // reported per completed advert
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

  Options options_;
  std::FILE* log_ = nullptr;
  int orders_ = 0;
  std::vector<std::string> lasting_;  // lasting products sold, for the history
};
