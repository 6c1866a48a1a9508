// The game as the runner plays it: the store and the stand-in host its options name, every library's scenes, the
// start through "Star" and the loading screen, frames of 1/60 s and the status lines. The runner's main and the
// runner bench both run it, so the bench measures what a player's run costs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/StatusLine.h"
#include "engine/kernel/Runtime.h"

class StandInHost;

class RunnerGame {
 public:
  static constexpr double Frame = 1.0 / 60;

  // Starts the game up to t=0. Throws std::runtime_error with the reason the runner prints (exit code 1): an
  // assets folder or a save it cannot use, a chapter that does not load.
  explicit RunnerGame(const RunnerOptions& options);
  ~RunnerGame();
  RunnerGame(const RunnerGame&) = delete;
  RunnerGame& operator=(const RunnerGame&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  // One frame; with --report-saves, the "loaded" line once the game scene runs.
  void step();
  // Whether the run asked to quit.
  bool quitting() const { return runtime_->quitRequested(); }
  // The end of a run: the focus goes, then the game quits (each saves).
  void finish();
  // The status line now. With --report-saves, a save being written lands and is reported first.
  std::string status();
  // Soldiers on the map.
  static int aliveSoldiers();

 private:
  void reportLoad();

  RunnerOptions options_;
  std::vector<StatusReporter> reporters_;
  bool loadReported_ = false;
  // Uninstalls the host before it dies, also when the start fails.
  struct HostInstallation {
    explicit HostInstallation(StandInHost* host);
    ~HostInstallation();
    HostInstallation(const HostInstallation&) = delete;
    HostInstallation& operator=(const HostInstallation&) = delete;
  };
  // In this order, so that the host is uninstalled and gone before the runtime.
  std::optional<engine::Runtime> runtime_;
  std::unique_ptr<StandInHost> host_;
  std::optional<HostInstallation> installed_;
};
