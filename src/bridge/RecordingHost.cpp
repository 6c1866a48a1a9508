/*
 * Logs each call, then answers from two scripts keyed by method name. The constructor installs the
 * object as the host and the destructor puts the previous host back.
 */
#include "bridge/RecordingHost.h"

RecordingHost::RecordingHost() : previous_(Hosts::Installed()) { Hosts::Install(this); }

RecordingHost::~RecordingHost() {
  // Restores only while this object is still the installed one, so a host installed later is not
  // displaced.
  if (Hosts::Installed() == this) Hosts::Install(previous_);
}

HostResult RecordingHost::Call(const HostCall& call) {
  calls_.push_back(call);
  // A scripted failure wins over a scripted answer, and the call is already logged when this
  // throws.
  if (auto f = failures_.find(call.method); f != failures_.end()) throw HostFailure(f->second);
  if (auto a = answers_.find(call.method); a != answers_.end()) return a->second;
  return std::monostate{};
}

std::vector<HostCall> RecordingHost::calls(const std::string& method) const {
  std::vector<HostCall> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

std::string RecordingHost::line(const HostCall& call) {
  std::string s = call.method + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i) s += ",";
    s += call.args[i].describe();
  }
  return s + ")";
}

std::vector<std::string> RecordingHost::lines() const {
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(line(c));
  return out;
}
