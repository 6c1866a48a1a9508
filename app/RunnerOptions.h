// Command line of the headless runner.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RunnerOptions {
  double seconds = 600;        // simulated time to run
  double statusEvery = 60;     // simulated seconds between status lines
  std::filesystem::path save;  // SQLite preference file
  std::filesystem::path data;  // assets folder
  // The stand-in host's adverts: "succeed" (shown and rewarded), "fail" (shown, not rewarded), "none" (none ready).
  std::string adverts = "succeed";
  bool help = false;
};

struct ParseResult {
  std::optional<RunnerOptions> options;
  std::string error;  // set when options is empty
};

ParseResult parseRunnerOptions(const std::vector<std::string>& args);
std::string runnerUsage();
std::filesystem::path defaultSavePath();
std::filesystem::path defaultDataPath();
