// Command line of the headless runner.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RunnerOptions {
  // Bounds of the time options: beyond MaxSeconds the frame clock would overflow, and a status period below
  // MinStatusEvery would not advance it.
  static constexpr double MaxSeconds = 1e9;
  static constexpr double MinStatusEvery = 1e-3;
  static constexpr double MinAutosaveEvery = 0.1;

  double seconds = 600;               // simulated time to run
  double statusEvery = 60;            // simulated seconds between status lines
  double autosaveEvery = 300;         // simulated seconds between auto-saves (the game's 300 by default)
  std::optional<std::uint64_t> seed;  // every random stream's seed; the engine's defaults when absent
  bool reportSaves = false;           // print a line before and after every full save
  bool skipGuide = false;             // the host's skip switch: the tutorial counts as done and never runs
  std::filesystem::path save;         // SQLite preference file
  std::filesystem::path data;         // assets folder
  // The stand-in host's adverts: "succeed" (shown and rewarded), "fail" (shown, not rewarded), "none" (none ready).
  std::string adverts = "succeed";
  // The stand-in host's payments: "succeed", "decline" or "cancel".
  std::string payments = "succeed";
  // A product kind ("noadspack.1599") bought once the game scene has started; empty: nothing is bought.
  std::string buy;
  bool autoplay = false;              // a scripted new player taps through the game
  std::filesystem::path autoplayLog;  // one line per action of the scripted player
  std::filesystem::path pacing;       // one CSV row per simulated minute
  // Minutes of absence before this run: the clock starts that long after the last leave time the save holds (or
  // after now, when that lies later). 0: no absence added.
  double awayMinutes = 0;
  static constexpr double MaxAwayMinutes = 1e7;
  // The headless player takes the offline income the start offers (x1); the window leaves it to its player.
  bool takeOfflineIncome = true;
  // The device's language (the platform's code) a new profile starts in; none: the engine's English, or in the
  // window the desktop's.
  std::optional<int> language;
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
