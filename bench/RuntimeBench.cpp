// Time per frame of Runtime::step with 1,000 updating components, against a plain loop of the same virtual
// updates as the baseline; and the academy's layout, where each soldier's components are made among the
// soldier's other allocations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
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

// A soldier as the academy makes one: an object with a walking agent and a facing control, a body child with a
// pose, each made between the soldier's other allocations (names, routes, records: a few kilobytes), so that on
// the general heap one soldier's components and the next soldier's lie kilobytes apart.
class Walker : public engine::Component {
 public:
  float x = 0;
  char route[200] = {};

 protected:
  void onUpdate() override { x += engine::Time::deltaTime() * transform().localPosition().x; }
};

class Facing : public engine::Component {
 public:
  float angle = 0;
  char state[40] = {};

 protected:
  void onUpdate() override { angle += transform().localScale().x; }
};

class Pose : public engine::Component {
 public:
  double time = 0;
  char bones[120] = {};

 protected:
  void onUpdate() override { time += engine::Time::deltaTime(); }
};

class Academy {
 public:
  void add() {
    Soldier s;
    s.root = engine::GameObject::create("soldier " + std::to_string(next_++));
    noise(s, 6);
    s.root->addComponent<Walker>();
    noise(s, 6);
    s.root->addComponent<Facing>();
    noise(s, 6);
    engine::GameObject::create("body", s.root)->addComponent<Pose>();
    noise(s, 6);
    soldiers_.push_back(std::move(s));
  }
  // Every third soldier leaves and as many new ones arrive, as in the academy over a few minutes.
  void churn(engine::Runtime& rt) {
    const std::size_t n = soldiers_.size();
    std::vector<Soldier> kept;
    for (std::size_t i = 0; i < n; ++i) {
      if (i % 3 == 1)
        engine::destroy(soldiers_[i].root);
      else
        kept.push_back(std::move(soldiers_[i]));
    }
    rt.step(1.0 / 60);
    soldiers_ = std::move(kept);
    while (soldiers_.size() < n) add();
    rt.step(1.0 / 60);
  }

 private:
  struct Soldier {
    engine::GameObject* root = nullptr;
    std::vector<std::unique_ptr<char[]>> data;
  };
  void noise(Soldier& s, int blocks) {
    for (int i = 0; i < blocks; ++i) {
      seed_ = seed_ * 1103515245u + 12345u;
      s.data.push_back(std::make_unique<char[]>(32 + (seed_ >> 16) % 480));
    }
  }
  std::vector<Soldier> soldiers_;
  int next_ = 0;
  unsigned seed_ = 1;
};

// range(0) soldiers (three updating components each); range(1) rounds of churn before the measure.
void BM_RuntimeStepAcademyLayout(benchmark::State& state) {
  engine::Runtime rt;
  Academy academy;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) academy.add();
  rt.step(1.0 / 60);
  for (int r = 0; r < state.range(1); ++r) academy.churn(rt);
  for (auto _ : state) rt.step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n * 3);
}
BENCHMARK(BM_RuntimeStepAcademyLayout)->Args({300, 0})->Args({2000, 0})->Args({2000, 3})->Unit(benchmark::kMicrosecond);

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
