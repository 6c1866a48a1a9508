// Command line of the windowed academy: the runner's options, and the window's own (speed, size).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"

struct WindowOptions {
  static constexpr double MaxSpeed = 1000;
  static constexpr int MinSize = 200;
  static constexpr int MaxSize = 8192;

  RunnerOptions runner;
  // Simulated seconds per wall second.
  double speed = 1;
  int width = 1280;
  int height = 720;
  // --seconds closes the window after that much simulated time; without it the window stays until closed.
  bool untilClosed = true;
};

struct WindowParseResult {
  std::optional<WindowOptions> options;
  std::string error;
};

WindowParseResult parseWindowOptions(const std::vector<std::string>& args);
std::string windowUsage();
