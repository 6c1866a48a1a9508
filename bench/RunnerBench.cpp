// The runner's own game (GameSession: the SQLite store, the stand-in host, the HUD and the windows, the status
// lines) on the all-rooms save with K soldiers, at the runner's 1/60 s frame.
// - Crowd: the whole crowd on the map, walking, for twenty simulated seconds from one second after every saved
//   soldier is back (the window AcademyBench measures).
// - AfterLoad: the first sixty simulated seconds of a run (the loading screen's two, then the game scene, whose saved
//   soldiers are loaded, walk to their rooms and begin to leave), with the runner's status line at t=60; its frame
//   is reported against the crowd's (frame_vs_crowd, from the crowd run just before it).
// - MinuteAfterLoad: the load frame on its own (load_frame_ms), then the sixty simulated seconds after it, against
//   the crowd's frame.
// - FullSave: one full save's time on the game thread, committed at once or on the store's writer thread.
// Figures per simulated second, on the wall clock and in process CPU time (the machine may be shared; CPU time is
// what a run costs).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "bench/ProcessFigures.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/FullSave.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Time.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/store/SqlitePrefs.h"
#include "tests/support/AllRoomsSave.h"
#include "tests/support/AllocationCount.h"

namespace {

namespace fs = std::filesystem;

void removeStore(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", ".analytics.jsonl"}) fs::remove(file.string() + suffix);
}

// The all-rooms save with K soldiers, written once per K in this process and removed at its end; each run plays a
// copy of it.
fs::path pristineSave(int soldiers) {
  static struct Written : std::map<int, fs::path> {
    ~Written() {
      for (const auto& [k, file] : *this) removeStore(file);
    }
  } written;
  if (auto it = written.find(soldiers); it != written.end()) return it->second;
  const fs::path file = fs::temp_directory_path() / ("academy-runner-bench-" + std::to_string(getpid()) + "-" +
                                                     std::to_string(soldiers) + ".sqlite");
  removeStore(file);
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  {
    auto* store = new engine::SqlitePrefs(file);
    engine::Prefs::install(std::unique_ptr<engine::Prefs>(store));
    AllRoomsSave::Options options;
    options.soldiers = soldiers;
    AllRoomsSave::Write(*store, options);
  }
  engine::Prefs::useMemory();  // closes the file
  return written[soldiers] = file;
}

// The file a run plays on.
fs::path runnerSave() {
  return fs::temp_directory_path() / ("academy-runner-bench-" + std::to_string(getpid()) + ".sqlite");
}

// A runner on a fresh copy of the save, started up to t=0.
std::unique_ptr<GameSession> startRunner(int soldiers) {
  const fs::path save = runnerSave();
  removeStore(save);
  fs::copy_file(pristineSave(soldiers), save);
  RunnerOptions options;
  options.save = save;
  options.data = ACADEMY_SOURCE_ASSETS;
  options.seed = 1;
  // A player's academy past the tutorial, whose first step would start the save over.
  options.skipGuide = true;
  auto game = std::make_unique<GameSession>(options);
  if (!game->start()) throw std::runtime_error("the runner does not start on " + save.string());
  return game;
}

void endRunner(std::unique_ptr<GameSession>& game) {
  game->finish();
  game.reset();
  engine::Prefs::useMemory();
  ChangeNotify::Reset();
  removeStore(runnerSave());
}

double crowdFrameSeconds = 0;  // CPU seconds of one crowd frame, from the last Crowd run

struct Meter {
  double cpu0 = 0;
  long long allocations0 = 0;
  void start() {
    cpu0 = processSeconds();
    allocations0 = allocation_count::count;
  }
};

void report(benchmark::State& state, double cpuSeconds, long long allocations, int frames) {
  const double simulated = double(frames) / 60;
  state.counters["cpu_simulated_s_per_s"] = simulated / cpuSeconds;
  state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["cpu_us_per_frame"] = cpuSeconds / frames * 1e6;
  state.counters["allocs_per_frame"] = double(allocations) / frames;
  state.counters["peak_MB"] = peakMegabytes();
}

void BM_RunnerCrowd(benchmark::State& state) {
  const int soldiers = int(state.range(0));
  auto game = startRunner(soldiers);
  // Until every saved soldier is back on the map.
  for (int f = 0; f < 60 * 30 && GameSession::aliveSoldiers() < soldiers; ++f) game->step();
  if (GameSession::aliveSoldiers() < soldiers) state.SkipWithError("the saved soldiers never all came back");
  // Their first second goes to finding their routes.
  for (int f = 0; f < 60; ++f) game->step();
  state.counters["soldiers_at_start"] = GameSession::aliveSoldiers();
  Meter m;
  m.start();
  for (auto _ : state)
    for (int f = 0; f < 60; ++f) game->step();
  const double cpu = processSeconds() - m.cpu0;
  const int frames = int(state.iterations()) * 60;
  report(state, cpu, allocation_count::count - m.allocations0, frames);
  crowdFrameSeconds = cpu / frames;
  state.counters["soldiers_at_end"] = GameSession::aliveSoldiers();
  endRunner(game);
}

// Times the benchmark's iterations, one simulated second each, and reports their frame against the crowd's.
void timeSecondsAgainstCrowd(benchmark::State& state, GameSession& game) {
  Meter m;
  m.start();
  int frames = 0;
  for (auto _ : state) {
    for (int f = 0; f < 60; ++f) game.step();
    frames += 60;
  }
  benchmark::DoNotOptimize(game.status());
  const double cpu = processSeconds() - m.cpu0;
  report(state, cpu, allocation_count::count - m.allocations0, frames);
  if (crowdFrameSeconds > 0) state.counters["frame_vs_crowd"] = cpu / frames / crowdFrameSeconds;
  state.counters["soldiers_at_end"] = GameSession::aliveSoldiers();
}

void BM_RunnerAfterLoad(benchmark::State& state) {
  auto game = startRunner(int(state.range(0)));
  // From t=0: the loading screen, the load frame and the first minute.
  timeSecondsAgainstCrowd(state, *game);
  endRunner(game);
}

// The frame that loads the saved soldiers (CPU ms, load_frame_ms), outside the timing, then the sixty simulated
// seconds after it, in which the soldiers walk to their rooms, queue and begin to leave; its frame is reported
// against the crowd's.
void BM_RunnerMinuteAfterLoad(benchmark::State& state) {
  const int soldiers = int(state.range(0));
  auto game = startRunner(soldiers);
  double loadFrame = 0;
  for (int f = 0; f < 60 * 30 && GameSession::aliveSoldiers() < soldiers; ++f) {
    const double cpu0 = processSeconds();
    game->step();
    loadFrame = std::max(loadFrame, processSeconds() - cpu0);
  }
  if (GameSession::aliveSoldiers() < soldiers) state.SkipWithError("the saved soldiers never all came back");
  state.counters["load_frame_ms"] = loadFrame * 1e3;
  timeSecondsAgainstCrowd(state, *game);
  endRunner(game);
}

// One full save as the auto-save makes it, on the game thread: the records serialised and the commit (at once,
// or handed to the store's writer thread; its landing is awaited outside the timing). Every saved soldier is on
// the map; a few frames pass between saves, so each save writes a changed academy.
void BM_RunnerFullSave(benchmark::State& state) {
  const int soldiers = int(state.range(0));
  const bool background = state.range(1) != 0;
  auto game = startRunner(soldiers);
  for (int f = 0; f < 60 * 30 && GameSession::aliveSoldiers() < soldiers; ++f) game->step();
  if (!DatasManager::Instance) state.SkipWithError("no data manager");
  for (auto _ : state) {
    if (background)
      DatasManager::Instance->SaveBeanEntityInBackground();
    else
      DatasManager::Instance->SaveBeanEntity();
    state.PauseTiming();
    FullSave::Settle(true);
    for (int f = 0; f < 6; ++f) game->step();
    state.ResumeTiming();
  }
  state.counters["soldiers"] = GameSession::aliveSoldiers();
  endRunner(game);
}

// Crowd before AfterLoad at each K, so that the ratio compares the same academy.
BENCHMARK(BM_RunnerCrowd)->Arg(300)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerAfterLoad)->Arg(300)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerMinuteAfterLoad)->Arg(300)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerCrowd)->Arg(2000)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerAfterLoad)->Arg(2000)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerMinuteAfterLoad)->Arg(2000)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerFullSave)
    ->ArgsProduct({{300, 2000}, {0, 1}})
    ->ArgNames({"soldiers", "background"})
    ->Iterations(15)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
