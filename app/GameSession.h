// The game as an executable plays it, shared by the runner, the window and the runner's bench (so the bench measures
// what a player's run costs): the assets folder checked, the save, the stand-in host and the scenes installed, the
// chapter loaded through "Star" and "Loading", the status and save lines, and the quit that saves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/StatusLine.h"
#include "engine/kernel/Runtime.h"

class Autoplay;
class EarnedLastMinute;
class Pacing;
class StandInHost;

class GameSession {
 public:
  // The runner's frame.
  static constexpr double Frame = 1.0 / 60;

  explicit GameSession(const RunnerOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Whether --buy names a product kind (else the reason on stderr): a usage error, before anything starts.
  static bool BuyKindKnown(const RunnerOptions& options);
  // Loads the chapter; false (with the reason on stderr) when the assets or the save cannot be used.
  bool start();
  engine::Runtime& runtime() { return *runtime_; }
  // One frame of `Frame` seconds, then the "loaded ..." line once due. A caller stepping by real time steps the
  // runtime itself and calls afterFrame.
  void step();
  // Whether the game asked to quit.
  bool quitting() const { return runtime_->quitRequested(); }

  // After each frame: "loaded ..." once the game scene has started (when the options ask for save lines), and a
  // status line whenever a status period has passed, up to but not at `endTicks` (the last line is the caller's).
  void afterFrame(std::int64_t endTicks);
  // The status line now. With --report-saves, a save being written lands and is reported first, so that the lines
  // keep the order of the game's events.
  std::string status();
  void printStatus();
  // Focus lost, then quit: the game saves.
  void finish();
  // After finish: false (with the reason on stderr) when another process's lock kept the last save out.
  bool lastSaveWritten() const;
  // Soldiers on the map.
  static int aliveSoldiers();

 private:
  void reportLoad();
  void buy();
  void StartAfterAbsence(double minutes);
  void collectOffline();
  RunnerOptions options_;
  std::optional<engine::Runtime> runtime_;
  std::unique_ptr<StandInHost> host_;
  std::unique_ptr<Autoplay> autoplay_;
  std::unique_ptr<Pacing> pacing_;
  std::unique_ptr<EarnedLastMinute> earned_;
  bool hostInstalled_ = false;
  bool loadReported_ = false;
  bool bought_ = false;
  bool offlineTapped_ = false;
  bool offlineCollected_ = false;
  double offlineOffered_ = 0;
  bool offlineReported_ = false;
  double offlinePaid_ = 0;
  std::int64_t nextStatus_ = 0;
  std::vector<StatusReporter> reporters_;
};
