// The whole academy at work: every chapter-1 room built and K soldiers loaded from the save, stepped at the
// runner's 1/60 s frame. Reports simulated seconds per wall second, heap allocations per frame (soldiers arriving
// and leaving and new routes allocate) and the process's peak resident memory; the baseline in the same program is
// the game with no soldiers. Peak memory is the process's: for the figure of one K alone, run it alone
// (--benchmark_filter=/2000/); a run after others in the same process also measures a heap the earlier games left
// behind.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "academy/rooms/DressingRoomManager.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierScene.h"
#include "battle/BattleScene.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyBuildMgr.h"
#include "bench/ProcessFigures.h"
#include "bridge/NativeBridge.h"
#include "bridge/StandInHost.h"
#include "core/startup/GameScenes.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Trace.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/values/DateTime.h"
#include "engine/values/Random.h"
#include "tests/support/AllRoomsSave.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr double kFrame = 1.0 / 60;

int aliveSoldiers() {
  int alive = 0;
  for (const auto& s : SoldierManager::SoldierList) alive += s.alive() ? 1 : 0;
  return alive;
}

// A battle on the rally ground beside the academy: `fighters` soldiers of ranks 1 to 4 sent from the standby lists
// and `monsters` wave monsters among them, each too strong to fall within the run, so the fight lasts throughout.
void StartBattle(int fighters, int monsters) {
  auto* field = BattlefieldManager::Instance;
  auto* enemy = EnemyBuildMgr::Instance;
  if (!field || !enemy || !SoldierManager::Instance) return;
  int n = 0;
  for (auto& a : DatasManager::GetUserData<BeanSolider>()->SoliderAttrs) a.IsUnlock = n++ < 4;
  const auto at = field->DispatchPoint();
  for (int i = 0; i < fighters; ++i) {
    const int rank = 1 + i % 4;
    auto* s = SoldierManager::Instance->CreateSoldier(at, SoldierRank(rank), false, false);
    BattlefieldManager::SoldierDictionary[std::to_string(rank)].emplace_back(s);
    field->ToFight(rank);
  }
  for (int i = 0; i < monsters; ++i)
    if (auto* m = enemy->CreateMonster()) {
      m->SetPlayerHp(100000000);
      auto* agent = m->NavAgent();
      const engine::Vec2 near{at.x - 3.0f - float(i % 6), at.y - 2.5f + float(i / 6)};
      if (agent) agent->warp(near);
    }
}

// One iteration is one simulated second (60 frames); the soldiers on the map are counted at both ends. With
// fighters, a battle of that many against three fifths as many monsters runs beside the academy.
void RunAcademy(benchmark::State& state, int soldiers, int fighters) {
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  engine::Trace::setEnabled(false);
  AllRoomsSave::Options options;
  options.soldiers = soldiers;
  AllRoomsSave::Write(engine::Prefs::useMemory(), options);
  // The game's process-wide counter and random stream start as in a fresh process.
  DressingRoomManager::InDressingTreeCount = 0;
  engine::Random::shared().setSeed(engine::Random::DefaultSeed);
  StandInHost host(StandInHost::Options{});
  Hosts::Install(&host);
  {
    engine::Runtime runtime;
    engine::Clock::set(engine::DateTime::fromParts(2025, 3, 1, 9, 0, 0));
    AcademyScene::Register();
    SoldierScene::Register();
    if (fighters) BattleScene::Register();
    GameScenes::Register(StartSettings{.isSkipGuide = true});
    engine::Scenes::load("Star");
    for (int i = 0; i < 8 && !(DatasManager::Instance && DatasManager::Instance->BeanEntity()); ++i) runtime.step(0);
    // The loading screen hands over to the game scene; the saved soldiers are then on the map and walking.
    if (!runtime.runUntil(
            30, [] { return engine::Scenes::activeName() == "Game_0"; }, kFrame))
      state.SkipWithError("the game scene never started");
    for (int f = 0; f < 60; ++f) runtime.step(kFrame);
    if (fighters) {
      StartBattle(fighters, fighters * 3 / 5);
      if (int(BattlefieldManager::soldiers.size()) < fighters) state.SkipWithError("the fighters did not go");
    }
    if (aliveSoldiers() < soldiers)
      state.SkipWithError(("only " + std::to_string(aliveSoldiers()) + " soldiers on the map").c_str());
    state.counters["soldiers_at_start"] = aliveSoldiers();
    const long long allocationsBefore = allocation_count::count;
    for (auto _ : state)
      for (int f = 0; f < 60; ++f) runtime.step(kFrame);
    state.counters["allocs_per_frame"] =
        double(allocation_count::count - allocationsBefore) / double(60 * state.iterations());
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["soldiers_at_end"] = aliveSoldiers();
    if (fighters) {
      state.counters["fighters_at_end"] = double(BattlefieldManager::soldiers.size());
      state.counters["monsters_at_end"] = double(EnemyBuildMgr::enemys.size());
    }
    state.counters["peak_MB"] = peakMegabytes();
  }
  Hosts::Install(nullptr);
  ChangeNotify::Reset();
  GameScenes::ClearExtensions();
}

void BM_AcademySimulatedSecond(benchmark::State& state) { RunAcademy(state, int(state.range(0)), 0); }
// The academy of the second argument's size with a battle of the first's fighters.
void BM_AcademyWithBattle(benchmark::State& state) { RunAcademy(state, int(state.range(1)), int(state.range(0))); }
// Ascending, so that each peak-memory figure belongs to the largest academy run so far. Twenty simulated seconds
// each: saved soldiers finish their rounds and leave, so a longer run would measure a smaller academy.
BENCHMARK(BM_AcademySimulatedSecond)
    ->Arg(0)
    ->Arg(50)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// 50 fighters and 30 monsters beside 2,000 soldiers.
BENCHMARK(BM_AcademyWithBattle)->Args({50, 2000})->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
