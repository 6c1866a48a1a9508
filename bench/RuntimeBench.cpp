// Time per frame of Runtime::step with 1,000 updating components, against a plain loop of the same virtual
// updates as the baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"

namespace {

class Mover : public engine::Component {
 public:
  float x = 0;

 protected:
  void onUpdate() override { x += engine::Time::deltaTime(); }
};

struct PlainMover {
  virtual ~PlainMover() = default;
  virtual void update(float dt) { x += dt; }
  float x = 0;
};

void BM_RuntimeStep1000Components(benchmark::State& state) {
  engine::Runtime rt;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::create("mover")->addComponent<Mover>();
  rt.step(1.0 / 60);  // start them
  for (auto _ : state) rt.step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RuntimeStep1000Components)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Same with each object also running a routine that waits 0.5 s in a loop, and one repeating invoke each.
class Busy : public engine::Component {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }

 protected:
  void onStarted() override {
    startRoutine(loop());
    invokeRepeating("Tick", 0.1, 0.25);
  }
  void onUpdate() override { ++ticks; }
  const engine::MethodTable* methodTable() const override {
    static const auto t = engine::MethodTable::of<Busy>({{"Tick", &Busy::Tick}});
    return &t;
  }
  engine::Routine loop() {
    while (true) co_await engine::wait(0.5);
  }
};

void BM_RuntimeStepRoutinesAndInvokes(benchmark::State& state) {
  engine::Runtime rt;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::create("busy")->addComponent<Busy>();
  rt.step(1.0 / 60);
  for (auto _ : state) rt.step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RuntimeStepRoutinesAndInvokes)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BaselineVirtualUpdates(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<std::unique_ptr<PlainMover>> v;
  for (int i = 0; i < n; ++i) v.push_back(std::make_unique<PlainMover>());
  for (auto _ : state) {
    for (auto& m : v) m->update(1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineVirtualUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
