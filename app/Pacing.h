// How a run paces: the gold earned over the last simulated minute for the status line, and one CSV row per
// simulated minute for a plot (scripts/plot.sh).
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <utility>

// Gold earned over the last simulated minute, sampled once a simulated second.
class EarnedLastMinute {
 public:
  void afterFrame(double now);
  double value() const;

 private:
  std::deque<std::pair<double, double>> samples_;  // (simulated time, gold earned since the process started)
  double next_ = 0;
};

class Pacing {
 public:
  static constexpr const char* Header = "time,gold,gems,honor,earned,income,soldiers,rooms,levels,guide";

  // Opens (and empties) the file and writes the header; good() says whether it could.
  explicit Pacing(const std::filesystem::path& file);
  bool good() const { return out_.good(); }
  // A row at every whole simulated minute once the game scene stands.
  void afterFrame(double now);

 private:
  std::ofstream out_;
  double next_ = 60;
  double earnedAtLastRow_ = 0;
};
