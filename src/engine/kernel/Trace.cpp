/*
 * Collects events in one process-wide list and renders them as text lines. Both record forms
 * append in call order while recording is enabled; the readers either expose the list itself or
 * build filtered copies and text from it. Switching recording off keeps what is already there, and
 * only clear empties it.
 */
#include "engine/kernel/Trace.h"

#include <cstdio>

namespace engine {
namespace {

struct TraceState {
  std::vector<TraceEvent> events;
  bool enabled = true;
};

TraceState& state() {
  // Built on first use, so recording works even during the start-up of other static objects.
  static TraceState s;
  return s;
}

const char* kindName(TraceKind k) {
  switch (k) {
    case TraceKind::SoundPlayed:
      return "sound.play";
    case TraceKind::SoundStopped:
      return "sound.stop";
    case TraceKind::SoundVolume:
      return "sound.volume";
    case TraceKind::AnimationSet:
      return "anim.set";
    case TraceKind::AnimationAdded:
      return "anim.add";
    case TraceKind::SkinSet:
      return "anim.skin";
    case TraceKind::TriggerSet:
      return "anim.trigger";
    case TraceKind::WindowOpened:
      return "window.open";
    case TraceKind::WindowClosed:
      return "window.close";
    case TraceKind::HostStaticCall:
      return "host.static";
    case TraceKind::HostObjectCall:
      return "host.object";
    case TraceKind::LogLine:
      return "log";
    case TraceKind::Custom:
      return "custom";
  }
  // Reached by a kind without a case above; a new enumerator needs its own name there.
  return "?";
}

void appendValue(std::string& out, const TraceValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) {
    out += std::to_string(*i);
  } else if (const auto* l = std::get_if<std::int64_t>(&v)) {
    // The suffix tells the types apart in text: 7 is an int32, 7L an int64 and 7.0 a double.
    out += std::to_string(*l) + "L";
  } else if (const auto* d = std::get_if<double>(&v)) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    std::string s = buf;
    // 2 prints as "2" and becomes "2.0"; "1e+20" is left alone, and the n also catches "nan" and
    // "inf".
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";  // a double never reads as an int
    out += s;
  } else {
    out += '"';
    out += std::get<std::string>(v);
    out += '"';
  }
}

}  // namespace

std::string TraceEvent::toString() const {
  std::string out = kindName(kind);
  out += ' ';
  out += target;
  if (!name.empty()) {
    // A log line reads "log warning: text", other kinds "kind target.name"; with an empty target
    // the name directly follows the space.
    if (!target.empty()) out += kind == TraceKind::LogLine ? ": " : ".";
    out += name;
  }
  if (!args.empty()) {
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) out += ", ";
      appendValue(out, args[i]);
    }
    out += ')';
  }
  return out;
}

void Trace::record(TraceEvent event) {
  auto& s = state();
  if (s.enabled) s.events.push_back(std::move(event));
}

void Trace::record(TraceKind kind, std::string_view target, std::string_view name, std::vector<TraceValue> args) {
  // Checked here as well, so that no strings are built while recording is off.
  if (!state().enabled) return;
  record(TraceEvent{kind, std::string(target), std::string(name), std::move(args)});
}

// This is the live list: a later record may move its elements and clear empties it, so copy what
// must outlast them.
const std::vector<TraceEvent>& Trace::events() { return state().events; }

std::vector<TraceEvent> Trace::of(TraceKind kind) {
  std::vector<TraceEvent> out;
  for (const auto& e : state().events)
    if (e.kind == kind) out.push_back(e);
  return out;
}

std::vector<std::string> Trace::names(TraceKind kind) {
  std::vector<std::string> out;
  for (const auto& e : state().events)
    if (e.kind == kind) out.push_back(e.name);
  return out;
}

std::string Trace::text() {
  std::string out;
  for (const auto& e : state().events) {
    out += e.toString();
    out += '\n';
  }
  return out;
}

void Trace::clear() { state().events.clear(); }
void Trace::setEnabled(bool on) { state().enabled = on; }
bool Trace::enabled() { return state().enabled; }

}  // namespace engine
