// The host of the headless runner: answers the bridge's calls and writes every analytics call as one JSON line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>

#include "Host.h"

class StandInHost : public IHost {
 public:
  struct Options {
    std::filesystem::path analyticsLog;   // JSON lines; empty: analytics calls are answered and dropped
    bool showDebug = false;               // the "RequestConfig" answer
    bool adverts = true;                  // whether a rewarded advert is ready
    std::function<long long()> timeStamp; // the "GetTimeStamp" answer; none gives 0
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
  Options options_;
  std::FILE* log_ = nullptr;
};
