// The runner's status line: "t=<simulated seconds>" followed by key=value pairs that the game's parts add.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class StatusLine {
 public:
  explicit StatusLine(double simulatedSeconds);

  // Keys and values are written as given; values must not contain spaces.
  StatusLine& add(std::string_view key, std::string_view value);
  StatusLine& add(std::string_view key, std::int64_t value);
  StatusLine& add(std::string_view key, int value) { return add(key, std::int64_t(value)); }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Each reporter appends its figures to the line; the runner calls them in the order given.
using StatusReporter = std::function<void(StatusLine&)>;

std::string statusLine(double simulatedSeconds, const std::vector<StatusReporter>& reporters);
// Whole seconds without a fraction ("60"), others with up to three decimals ("90.5").
std::string formatSeconds(double seconds);
