// A host for tests: records every call in order and answers from a script.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/Host.h"

class RecordingHost : public IHost {
 public:
  // Installs itself as the process's host while it lives.
  RecordingHost();
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  HostResult Call(const HostCall& call) override;

  // The answer a method gives from now on (default: monostate, false for bool methods is up to the test).
  void Answer(const std::string& method, HostResult result) { answers_[method] = result; }
  // The method raises a host failure with this text from now on.
  void Fail(const std::string& method, const std::string& text) { failures_[method] = text; }
  void Heal(const std::string& method) { failures_.erase(method); }

  const std::vector<HostCall>& calls() const { return calls_; }
  std::vector<HostCall> calls(const std::string& method) const;
  std::size_t count(const std::string& method) const { return calls(method).size(); }
  void clear() { calls_.clear(); }
  // "Event_UserAdd(\"total_use_gem\",30)", one line per call, for readable assertions.
  std::vector<std::string> lines() const;
  static std::string line(const HostCall& call);

 private:
  IHost* previous_;
  std::vector<HostCall> calls_;
  std::map<std::string, HostResult> answers_;
  std::map<std::string, std::string> failures_;
};

class HostFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
