#include "StandInHost.h"

#include <stdexcept>

#include "Json.h"

StandInHost::StandInHost(Options options) : options_(std::move(options)) {
  if (options_.analyticsLog.empty()) return;
  log_ = std::fopen(options_.analyticsLog.string().c_str(), "ab");
  if (!log_) throw std::runtime_error("cannot open the analytics log " + options_.analyticsLog.string());
}

StandInHost::~StandInHost() {
  if (log_) std::fclose(log_);
}

std::string StandInHost::JsonLine(const HostCall& call) {
  std::string out = "{\"class\":";
  engine::json::appendQuoted(out, call.className());
  out += ",\"method\":";
  engine::json::appendQuoted(out, call.method);
  out += ",\"args\":[";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i) out += ',';
    const auto& v = call.args[i].value;
    if (auto* d = std::get_if<double>(&v)) {
      // Keep the line valid JSON for values JSON cannot carry.
      if (*d != *d || *d - *d != 0) out += "null";
      else out += engine::json::formatDouble(*d);
    } else if (auto* l = std::get_if<long long>(&v)) {
      out += std::to_string(*l);
    } else {
      out += call.args[i].describe();
    }
  }
  out += "]}";
  return out;
}

HostResult StandInHost::Call(const HostCall& call) {
  if (call.cls == HostClass::Analytics) {
    if (call.method == "GetTimeStamp") return options_.timeStamp ? options_.timeStamp() : 0LL;
    if (log_) {
      std::string line = JsonLine(call);
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), log_);
      std::fflush(log_);
    }
    return std::monostate{};
  }
  if (call.method == "RequestConfig") return options_.showDebug;
  if (call.method == "IsRewardAdLoaded") return options_.adverts;
  if (call.method == "ShowRewardAd") return 0;
  return std::monostate{};
}
