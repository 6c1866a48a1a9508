// The scripted player (`academy --autoplay --seed 1`) from a fresh install, through the runner's game (GameSession)
// at its 1/60 s frame: simulated seconds per wall second (and per CPU second) over fixed spans of its play.
// - Start: the first simulated hour (the tutorial, the first rooms); one iteration is one simulated minute.
// - Later: the hour after the first six (played before the timing starts), a busier academy with more windows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "bench/ProcessFigures.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Time.h"
#include "engine/store/Prefs.h"

namespace {

namespace fs = std::filesystem;

fs::path saveFile() {
  return fs::temp_directory_path() / ("academy-autoplay-bench-" + std::to_string(getpid()) + ".sqlite");
}

void removeStore(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", ".analytics.jsonl"}) fs::remove(file.string() + suffix);
}

struct Player {
  std::unique_ptr<GameSession> game;
  std::int64_t end = engine::Time::toTicks(RunnerOptions::MaxSeconds);

  Player() {
    removeStore(saveFile());
    RunnerOptions options;
    options.save = saveFile();
    options.data = ACADEMY_SOURCE_ASSETS;
    options.seed = 1;
    options.autoplay = true;
    options.statusEvery = RunnerOptions::MaxSeconds;  // no status lines
    game = std::make_unique<GameSession>(options);
    if (!game->start()) throw std::runtime_error("the runner does not start on " + saveFile().string());
  }
  ~Player() {
    game->finish();
    game.reset();
    engine::Prefs::useMemory();
    ChangeNotify::Reset();
    removeStore(saveFile());
  }
  void play(double seconds) {
    for (int f = 0, frames = int(seconds / GameSession::Frame + 0.5); f < frames; ++f) {
      game->step();
      game->afterFrame(end);
    }
  }
};

void measure(benchmark::State& state, Player& player) {
  const double cpu0 = processSeconds();
  for (auto _ : state) player.play(60);
  const double simulated = double(state.iterations()) * 60;
  state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["cpu_simulated_s_per_s"] = simulated / (processSeconds() - cpu0);
  state.counters["t_end_s"] = engine::Time::unscaledTime();
}

void BM_AutoplayStart(benchmark::State& state) {
  Player player;
  measure(state, player);
}

void BM_AutoplayLater(benchmark::State& state) {
  Player player;
  player.play(6 * 3600);
  measure(state, player);
}

BENCHMARK(BM_AutoplayStart)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayLater)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
