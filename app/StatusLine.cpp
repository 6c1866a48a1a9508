/*
 * Builds the status text by appending to one string: the constructor writes the time, then the
 * reporters add their pairs in order through the reference they are given.
 */
#include "app/StatusLine.h"

#include <cmath>
#include <cstdio>

std::string formatSeconds(double seconds) {
  char buf[64];
  double whole = std::round(seconds);
  // Catches values that three decimals would round to a whole: 59.9996 gives "60" here, while
  // below it would become "60.000" and be stripped to "60.".
  if (std::fabs(seconds - whole) < 5e-4) {
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

StatusLine::StatusLine(double simulatedSeconds) : text_("t=" + formatSeconds(simulatedSeconds)) {}

StatusLine& StatusLine::add(std::string_view key, std::string_view value) {
  text_ += ' ';
  text_ += key;
  text_ += '=';
  text_ += value;
  return *this;
}

StatusLine& StatusLine::add(std::string_view key, std::int64_t value) { return add(key, std::to_string(value)); }

std::string statusLine(double simulatedSeconds, const std::vector<StatusReporter>& reporters) {
  StatusLine line(simulatedSeconds);
  for (auto& r : reporters) r(line);
  return line.text();
}
