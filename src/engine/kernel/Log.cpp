/*
 * Sends a log line to stderr, the trace and the subscribed listeners, in that order. The three
 * level functions all go through write, and only the stderr echo can be switched off or filtered
 * by level. Listeners and echo settings sit in one state built on first use. A capture is itself a
 * listener: it subscribes when built, keeps a copy of the lines it hears and unsubscribes when it
 * dies.
 */
#include "engine/kernel/Log.h"

#include <cstdio>
#include <map>

#include "engine/kernel/Trace.h"

namespace engine {
namespace {

struct LogState {
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Warning;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  auto& s = state();
  // Levels compare in enum order, so with the default settings an info line skips stderr but still
  // reaches the trace and the listeners.
  if (s.echo && level >= s.echoLevel) {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.text.c_str());
  }
  Trace::record(TraceKind::LogLine, levelName(level), line.text);
  // Copy: a listener may subscribe or unsubscribe while lines are delivered.
  auto listeners = s.listeners;
  // Ids only grow, so the map calls listeners in the order they subscribed.
  for (auto& [id, fn] : listeners) fn(line);
}

int Log::subscribe(Listener listener) {
  auto& s = state();
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::unsubscribe(int id) { state().listeners.erase(id); }
void Log::setEchoLevel(LogLevel level) { state().echoLevel = level; }
void Log::setEcho(bool on) { state().echo = on; }

Log::Capture::Capture() {
  // The listener holds this, so the capture has to stay at its address until the destructor
  // unsubscribes it.
  id_ = subscribe([this](const LogLine& line) { lines_.push_back(line); });
}

Log::Capture::~Capture() { unsubscribe(id_); }

bool Log::Capture::contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

bool Log::Capture::contains(LogLevel level, std::string_view text) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

std::size_t Log::Capture::count(LogLevel level) const {
  std::size_t n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace engine
