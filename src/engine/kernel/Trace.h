// One ordered record of what the game did that a player would see or a host would receive: sounds, animations,
// windows, host calls with typed arguments, log lines. Tests clear it, act, and read it back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A host-call argument keeps its type: int, int64, double or text.
using TraceValue = std::variant<std::int32_t, std::int64_t, double, std::string>;

enum class TraceKind {
  SoundPlayed,
  SoundStopped,
  SoundVolume,     // args: the volume
  AnimationSet,    // args: the track (int), loop flag (int 0/1)
  AnimationAdded,  // queued after the current one; args as AnimationSet
  SkinSet,
  TriggerSet,
  WindowOpened,
  WindowClosed,
  HostStaticCall,  // a static method of a host class
  HostObjectCall,  // a method on a fresh host object
  LogLine,         // target: "info", "warning" or "error"
  Custom,
};

struct TraceEvent {
  TraceKind kind;
  std::string target;  // the source, skeleton, window class, host class or log level
  std::string name;    // the clip, animation, skin, trigger, method or log text
  std::vector<TraceValue> args;

  bool operator==(const TraceEvent&) const = default;
  // One readable line, e.g. `host.static Analytics.logEvent(3, 9000000000L, 1.5, "x")`.
  std::string toString() const;
};

class Trace {
 public:
  static void record(TraceEvent event);
  static void record(TraceKind kind, std::string_view target, std::string_view name, std::vector<TraceValue> args = {});

  static const std::vector<TraceEvent>& events();
  // Events of one kind, in order.
  static std::vector<TraceEvent> of(TraceKind kind);
  // Names of the events of one kind (clips played, windows opened...), in order.
  static std::vector<std::string> names(TraceKind kind);
  // Every event as its line, joined by newlines.
  static std::string text();
  static void clear();

  // Recording is on by default; a long headless run may turn it off.
  static void setEnabled(bool on);
  static bool enabled();
};

}  // namespace engine
