// The whole academy at work: every chapter-1 room built and K soldiers loaded from the save, stepped at the
// runner's 1/60 s frame. Reports simulated seconds per wall second and the process's peak resident memory; the
// baseline in the same program is the game with no soldiers. Peak memory is the process's: for the figure of one
// K alone, run it alone (--benchmark_filter=/2000/); a run after others in the same process also measures a
// heap the earlier games left behind.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "academy/rooms/DressingRoomManager.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierSaveState.h"
#include "academy/soldiers/SoldierScene.h"
#include "academy/soldiers/SoldierTreeName.h"
#include "bridge/NativeBridge.h"
#include "bridge/StandInHost.h"
#include "core/startup/GameScenes.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Trace.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/values/DateTime.h"
#include "engine/values/Json.h"
#include "engine/values/Random.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Trees the saved soldiers are dealt to, with the rank each tree expects.
const std::vector<std::pair<SoldierTreeName, SoldierRank>> kTrees{
    {SoldierTreeName::CheckIn, SoldierRank::Normal},   {SoldierTreeName::DressingRoom, SoldierRank::Normal},
    {SoldierTreeName::S1Room1, SoldierRank::Rank0},    {SoldierTreeName::S1Room2, SoldierRank::Rank0},
    {SoldierTreeName::S1Room3, SoldierRank::Rank1},    {SoldierTreeName::S1Room4, SoldierRank::Rank1},
    {SoldierTreeName::DiningRoom, SoldierRank::Rank0}, {SoldierTreeName::GoDorm, SoldierRank::Rank0},
};

// A chapter-1 game with every building of the building table built (advancement halls with a seat open) and
// `soldiers` soldiers at the gate, each at the start of its tree, in a fresh memory store.
void WriteAllRoomsSave(int soldiers) {
  auto& prefs = engine::Prefs::useMemory();
  {
    engine::Runtime runtime;
    ChangeNotify::Reset();
    auto* manager = engine::GameObject::create("Datas")->addComponent<DatasManager>();
    manager->LoadEntity(1);
    auto& chapter = *DatasManager::GetUserData<BeanChapter>();
    for (const auto& b : DatasManager::GetUserData<DataBuilder>()->GetAllBuilder()) {
      chapter.SetBuilderHasBuilded(b.Group, true);
      if (b.BuildType == int(BuildType::LevelUpRoom) && chapter.GetAdvancedBuilderSeatNumber(b.Group) < 1)
        chapter.SetAdvancedBuilderSeatNumber(b.Group, 1);
    }
    DatasManager::SetPlayerGold(1000);
    manager->SaveBeanEntity();
    std::vector<SoldierSaveState> saved;
    for (int i = 0; i < soldiers; ++i) {
      const auto& [tree, rank] = kTrees[std::size_t(i) % kTrees.size()];
      SoldierSaveState s;
      s.px = "-20";
      s.py = "-30";
      s.flipX = 1;
      s.flipY = 1;
      s.rank = int(rank);
      s.treeState = int(tree);
      saved.push_back(s);
    }
    prefs.setInt("Guide1", 1);
    prefs.setString("SoldierState", engine::json::write(saved));
    prefs.save();
  }
  ChangeNotify::Reset();
}

int aliveSoldiers() {
  int alive = 0;
  for (const auto& s : SoldierManager::SoldierList) alive += s.alive() ? 1 : 0;
  return alive;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// One iteration is one simulated second (60 frames); the soldiers on the map are counted at both ends.
void BM_AcademySimulatedSecond(benchmark::State& state) {
  const int soldiers = int(state.range(0));
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  engine::Trace::setEnabled(false);
  WriteAllRoomsSave(soldiers);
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
    GameScenes::Register(StartSettings{.isSkipGuide = true});
    engine::Scenes::load("Star");
    for (int i = 0; i < 8 && !(DatasManager::Instance && DatasManager::Instance->BeanEntity()); ++i) runtime.step(0);
    // The loading screen hands over to the game scene; the saved soldiers are then on the map and walking.
    if (!runtime.runUntil(
            30, [] { return engine::Scenes::activeName() == "Game_0"; }, kFrame))
      state.SkipWithError("the game scene never started");
    for (int f = 0; f < 60; ++f) runtime.step(kFrame);
    if (aliveSoldiers() < soldiers)
      state.SkipWithError(("only " + std::to_string(aliveSoldiers()) + " soldiers on the map").c_str());
    state.counters["soldiers_at_start"] = aliveSoldiers();
    for (auto _ : state)
      for (int f = 0; f < 60; ++f) runtime.step(kFrame);
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["soldiers_at_end"] = aliveSoldiers();
    state.counters["peak_MB"] = peakMegabytes();
  }
  Hosts::Install(nullptr);
  ChangeNotify::Reset();
}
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

}  // namespace

BENCHMARK_MAIN();
