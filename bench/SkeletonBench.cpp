// Time per frame of Runtime::step with N skeletons playing, against the same frame with N trivial updating
// components as the baseline. The skeletons walk in a loop (no events and nobody hearing completions, as a
// soldier's body walks: quiet and out of the update list from the first frame on), or attack
// in a loop (an event and a completion every 0.6 s), or play a one-shot with a queued loop. The walk is also
// measured with every skeleton stepping every frame, as before quiet skeletons left the update list.
// Switching: every frame a few of the bodies change between walking and standing, as characters start and end
// moves; its items are the switches, its time mostly theirs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Trace.h"
#include "engine/presentation/AnimationData.h"
#include "engine/presentation/Skeleton.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Mover : public engine::Component {
 public:
  float x = 0;

 protected:
  void onUpdate() override { x += engine::Time::deltaTime(); }
};

void LoadData() {
  engine::SkeletonData d;
  d.animations["walk"].length = 0.8;
  d.animations["idle"].length = 1.2;
  d.animations["atk"].length = 0.6;
  d.animations["atk"].events.push_back({"gongji", 0.3, 0, 0, ""});
  engine::AnimationLibrary::add("benchSoldier", d);
}

enum Kind { Walk, Attack, OneShotThenLoop };

void Skeletons(benchmark::State& state, Kind kind, bool quiet = true) {
  LoadData();
  engine::Skeleton::quietAllowed = quiet;
  {
    engine::Runtime rt;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
      auto* obj = engine::GameObject::create("soldier");
      auto* sk = obj->addComponent<engine::Skeleton>("benchSoldier");
      // Listeners as the game connects them: an event handler on every body.
      sk->eventFired.connect([](const engine::TrackEntry&, const engine::AnimationEventData&) {});
      if (kind == Walk) sk->setAnimation(0, "walk", true);
      if (kind == Attack) sk->setAnimation(0, "atk", true);
      if (kind == OneShotThenLoop) {
        sk->setAnimation(0, "atk", false);
        sk->addAnimation(0, "idle", true, 0);
      }
      // Spread the phases so that the frames with something to do are spread too.
      sk->advance(0.013 * (i % 61));
    }
    rt.step(kFrame);  // start them
    for (auto _ : state) rt.step(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
  }
  engine::AnimationLibrary::clear();
  engine::Skeleton::quietAllowed = true;
}

void BM_SkeletonsWalkLoop(benchmark::State& state) { Skeletons(state, Walk); }
void BM_SkeletonsWalkLoopEveryFrame(benchmark::State& state) { Skeletons(state, Walk, false); }
void BM_SkeletonsAttackLoop(benchmark::State& state) { Skeletons(state, Attack); }
void BM_SkeletonsOneShotThenLoop(benchmark::State& state) { Skeletons(state, OneShotThenLoop); }

void BM_SkeletonsSwitching(benchmark::State& state) {
  LoadData();
  engine::Trace::setEnabled(false);  // as the runner plays
  {
    engine::Runtime rt;
    const int n = int(state.range(0));
    const int perFrame = int(state.range(1));
    std::vector<engine::Skeleton*> bodies;
    std::vector<char> walking(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
      auto* sk = engine::GameObject::create("soldier")->addComponent<engine::Skeleton>("benchSoldier");
      sk->eventFired.connect([](const engine::TrackEntry&, const engine::AnimationEventData&) {});
      sk->setAnimation(0, "idle", true);
      sk->advance(0.013 * (i % 61));
      bodies.push_back(sk);
    }
    rt.step(kFrame);
    std::size_t next = 0;
    // A body switched stays a while in its new animation: the rounds go over the bodies in a spread order.
    const std::size_t stride = 997;
    for (auto _ : state) {
      for (int k = 0; k < perFrame; ++k) {
        next = (next + stride) % bodies.size();
        walking[next] = !walking[next];
        bodies[next]->setAnimation(0, walking[next] ? "walk" : "idle", true);
      }
      rt.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * perFrame);
  }
  engine::AnimationLibrary::clear();
  engine::Trace::setEnabled(true);
}

void BM_BaselineTrivialComponents(benchmark::State& state) {
  engine::Runtime rt;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::create("mover")->addComponent<Mover>();
  rt.step(kFrame);
  for (auto _ : state) rt.step(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_SkeletonsWalkLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonsWalkLoopEveryFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonsAttackLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonsOneShotThenLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonsSwitching)->Args({2000, 8})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineTrivialComponents)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
