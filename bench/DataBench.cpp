// A full load of chapter 1 (its 27 table files and the five save records, as a later start reads them) and a full
// save of the five records, against reading the same text files alone as the baseline.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/records/BeanEntity.h"
#include "data/tables/DataEntity.h"
#include "data/tables/DataScenes.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/store/SqlitePrefs.h"

namespace {

struct ChapterOne : ICurrentScene {
  int CurrentScene() const override { return 1; }
};

struct Game {
  Game() {
    engine::Log::setEcho(false);
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    engine::Clock::set(engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9));
    CurrentSceneSource::Install(&chapter);
  }
  ~Game() { CurrentSceneSource::Install(nullptr); }
  engine::Runtime runtime;
  ChapterOne chapter;
};

// Every table file of a chapter-1 load, read as text only.
void BM_ReadTableFilesOnly(benchmark::State& state) {
  Game game;
  std::vector<std::string> paths;
  {
    engine::Resources::Capture reads;
    DataEntity tables(1);
    paths = reads.paths();
  }
  for (auto _ : state)
    for (const auto& p : paths) benchmark::DoNotOptimize(engine::Resources::loadText(p));
}
BENCHMARK(BM_ReadTableFilesOnly)->Unit(benchmark::kMillisecond);

// Tables, then records read back from a store that holds a saved game.
void BM_FullLoad(benchmark::State& state) {
  Game game;
  engine::Prefs::useMemory();
  {
    DataEntity tables(1);
    BeanEntity beans(1);
  }
  for (auto _ : state) {
    DataEntity tables(1);
    BeanEntity beans(1);
    benchmark::DoNotOptimize(&beans);
  }
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

void BM_FullSaveMemoryStore(benchmark::State& state) {
  Game game;
  engine::Prefs::useMemory();
  DataEntity tables(1);
  BeanEntity beans(1);
  for (auto _ : state) beans.Save();
}
BENCHMARK(BM_FullSaveMemoryStore)->Unit(benchmark::kMillisecond);

// The same save into the game's SQLite file: five flushed transactions.
void BM_FullSaveSqliteStore(benchmark::State& state) {
  Game game;
  auto file = std::filesystem::temp_directory_path() / "academy-databench.sqlite";
  std::filesystem::remove(file);
  engine::Prefs::install(std::make_unique<engine::SqlitePrefs>(file));
  {
    DataEntity tables(1);
    BeanEntity beans(1);
    for (auto _ : state) beans.Save();
  }
  engine::Prefs::useMemory();
  std::filesystem::remove(file);
}
BENCHMARK(BM_FullSaveSqliteStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
