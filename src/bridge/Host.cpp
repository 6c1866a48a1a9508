/*
 * Renders host arguments for messages, names the class a call goes to, and routes calls through
 * one process-wide host pointer.
 */
#include "bridge/Host.h"

#include "engine/values/Json.h"

std::string HostArg::describe() const {
  struct V {
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(long long v) const { return std::to_string(v) + "L"; }
    std::string operator()(double v) const { return engine::json::formatDouble(v); }
    // Quoted, so that the text "7" cannot be mistaken for the integer 7 in a message.
    std::string operator()(const std::string& v) const {
      std::string out;
      engine::json::appendQuoted(out, v);
      return out;
    }
    std::string operator()(std::nullopt_t) const { return "null"; }
  };
  return std::visit(V{}, value);
}

std::string_view HostCall::className() const {
  return cls == HostClass::Bridge ? Hosts::BridgeClass : Hosts::AnalyticsClass;
}

namespace Hosts {
namespace {
IHost*& current() {
  static IHost* host = nullptr;
  return host;
}
}  // namespace

void Install(IHost* host) { current() = host; }
IHost* Installed() { return current(); }

HostResult Call(const HostCall& call) {
  IHost* host = current();
  // The empty answer is what NativeBridge reads as false or as time 0.
  if (!host) return std::monostate{};
  return host->Call(call);
}

}  // namespace Hosts
