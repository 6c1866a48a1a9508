// The start-up and shutdown that both executables share: the assets folder checked, the save, the stand-in host
// and the scenes installed, the chapter loaded through "Star" and "Loading", the status and save lines, and the
// quit that saves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/StatusLine.h"
#include "engine/kernel/Runtime.h"

class StandInHost;

class GameSession {
 public:
  explicit GameSession(const RunnerOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Whether --buy names a product kind (else the reason on stderr): a usage error, before anything starts.
  static bool BuyKindKnown(const RunnerOptions& options);
  // Loads the chapter; false (with the reason on stderr) when the assets or the save cannot be used.
  bool start();
  engine::Runtime& runtime() { return *runtime_; }

  // After each frame: "loaded ..." once the game scene has started (when the options ask for save lines), and a
  // status line whenever a status period has passed, up to but not at `endTicks` (the last line is the caller's).
  void afterFrame(std::int64_t endTicks);
  void printStatus() const;
  // Focus lost, then quit: the game saves.
  void finish();
  // After finish: false (with the reason on stderr) when another process's lock kept the last save out.
  bool lastSaveWritten() const;

 private:
  void reportLoad();
  void buy();
  RunnerOptions options_;
  std::optional<engine::Runtime> runtime_;
  std::unique_ptr<StandInHost> host_;
  bool hostInstalled_ = false;
  bool loadReported_ = false;
  bool bought_ = false;
  std::int64_t nextStatus_ = 0;
  std::vector<StatusReporter> reporters_;
};
