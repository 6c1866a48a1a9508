// The Android host layer as the game sees it: calls on the host's bridge and analytics classes.
// The game installs one host; tests install a RecordingHost, the headless runner a StandInHost.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One argument as the host receives it: 32-bit integer, 64-bit integer, double, text or absent text.
struct HostArg {
  std::variant<int, long long, double, std::string, std::nullopt_t> value;

  HostArg(int v) : value(v) {}
  HostArg(long v) : value((long long)v) {}
  HostArg(long long v) : value(v) {}
  HostArg(double v) : value(v) {}
  HostArg(std::string v) : value(std::move(v)) {}
  HostArg(const char* v) : value(std::string(v)) {}
  HostArg(std::string_view v) : value(std::string(v)) {}
  HostArg(std::nullopt_t) : value(std::nullopt) {}
  HostArg(const std::optional<std::string>& v) : value(std::nullopt) {
    if (v) value = *v;
  }

  bool operator==(const HostArg&) const = default;
  // "7", "7L", "7.5", "\"text\"", "null": for messages and test failures.
  std::string describe() const;
};

// The host method's own return value; monostate for a method without one.
using HostResult = std::variant<std::monostate, bool, int, long long>;

enum class HostClass { Bridge, Analytics };
// Static: a static method of the host class. FreshObject: a new instance of the bridge class made for this call.
enum class HostCallKind { Static, FreshObject };

struct HostCall {
  HostClass cls = HostClass::Bridge;
  HostCallKind kind = HostCallKind::Static;
  std::string method;
  std::vector<HostArg> args;

  // The fully qualified host class name the call goes to.
  std::string_view className() const;
};

class IHost {
 public:
  virtual ~IHost() = default;
  // Makes the call; a host failure is raised as an exception.
  virtual HostResult Call(const HostCall& call) = 0;
};

namespace Hosts {
// Fully qualified names of the two host classes (NativeBridge.JAVA_CLASS, NativeBridge.JAVA_CLASSORV).
inline constexpr std::string_view BridgeClass = "com.academy.host.NativeBridge";
inline constexpr std::string_view AnalyticsClass = "com.academy.host.OrvEvent";

// The process's host; null uninstalls. Without a host every call is dropped and answers nothing.
void Install(IHost* host);
IHost* Installed();
// Sends through the installed host; monostate when none is installed.
HostResult Call(const HostCall& call);
}  // namespace Hosts
