// Frame time of 300 characters each running a 20-node behaviour tree, against the same agents making their
// nodes' calls without a tree (and, separately, walking agents); and the cost of a tree's first enable and of its
// end, for a tree shaped like a character's room visit.
#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <memory>

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/nav/NavAgent2D.h"
#include "tests/support/AllocationCount.h"

namespace {

using namespace engine;

// A conditional that alternates its answer, so selectors and inverters take both branches.
struct Flip : Task {
  Shared<int> counter;
  TaskStatus onUpdate() override {
    int& c = counter.ref();
    ++c;
    return (c & 1) ? TaskStatus::Success : TaskStatus::Failure;
  }
};

// Repeater > Sequence > Wait(shared 0) + 4 x (Selector > Inverter > Flip, Flip) + Flip: 20 nodes, all run
// every frame.
const char* kTree = R"({"name": "Bench20", "variables": {"t": {"type": "float", "value": 0}, "n": {"type": "int"}},
  "root": {"task": "Repeater", "children": [{"task": "Sequence", "children": [
    {"task": "Wait", "fields": {"waitTime": {"var": "t"}}},
    {"task": "Selector", "children": [{"task": "Inverter", "children": [{"task": "Flip", "fields": {"counter": {"var": "n"}}}]}, {"task": "Flip", "fields": {"counter": {"var": "n"}}}]},
    {"task": "Selector", "children": [{"task": "Inverter", "children": [{"task": "Flip", "fields": {"counter": {"var": "n"}}}]}, {"task": "Flip", "fields": {"counter": {"var": "n"}}}]},
    {"task": "Selector", "children": [{"task": "Inverter", "children": [{"task": "Flip", "fields": {"counter": {"var": "n"}}}]}, {"task": "Flip", "fields": {"counter": {"var": "n"}}}]},
    {"task": "Selector", "children": [{"task": "Inverter", "children": [{"task": "Flip", "fields": {"counter": {"var": "n"}}}]}, {"task": "Flip", "fields": {"counter": {"var": "n"}}}]},
    {"task": "Flip", "fields": {"counter": {"var": "n"}}}]}]}})";

void BM_TreeFrame300Agents(benchmark::State& state) {
  TaskRegistry::add<Flip>("Flip", {field("counter", &Flip::counter)});
  auto asset = Trees::loadText(kTree, "bench20.json");
  if (asset->nodes().size() != 20) state.SkipWithError("the bench tree must have 20 nodes");
  Runtime runtime;
  for (int i = 0; i < 300; ++i) GameObject::create("agent")->addComponent<BehaviorTree>("Bench20")->enable();
  runtime.step(1.0 / 60);
  const long long before = allocation_count::count;
  for (auto _ : state) runtime.step(1.0 / 60);
  state.counters["allocs_per_frame"] = double(allocation_count::count - before) / double(state.iterations());
  state.SetLabel("time per frame, 300 trees of 20 nodes");
}
BENCHMARK(BM_TreeFrame300Agents)->Unit(benchmark::kMicrosecond);

// The tree frame's own baseline: the same 300 agents in the update slot, each making the 20 virtual calls of
// its nodes' work directly, with no tree around them.
struct PlainNode {
  virtual ~PlainNode() = default;
  virtual bool run(int& c) { return (++c & 1) != 0; }
};
class PlainAgent : public Component {
 public:
  PlainAgent() {
    for (auto& n : nodes) n = std::make_unique<PlainNode>();
  }
  int counter = 0;
  int successes = 0;

 protected:
  void onUpdate() override {
    for (auto& n : nodes) successes += n->run(counter) ? 1 : 0;
  }
  std::unique_ptr<PlainNode> nodes[20];
};

void BM_PlainFrame300Agents(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < 300; ++i) GameObject::create("agent")->addComponent<PlainAgent>();
  runtime.step(1.0 / 60);
  for (auto _ : state) runtime.step(1.0 / 60);
  state.SetLabel("baseline: the same agents making their 20 nodes' calls without a tree");
}
BENCHMARK(BM_PlainFrame300Agents)->Unit(benchmark::kMicrosecond);

// A step of a room visit: reads the character and a place, writes a flag.
struct Visit : Task {
  Shared<Handle<GameObject>> who;
  Shared<Handle<GameObject>> where;
  Shared<bool> done;
  std::string label;
  int amount = 0;
};

// Selector > 2 x Sequence > 39 visits, and three waits: 45 nodes, 8 variables (two of them scene
// references), every visit bound to three of them.
std::string visitTree() {
  std::string visits;
  for (int i = 0; i < 39; ++i)
    visits += std::string(i ? "," : "") + R"({"task": "Visit", "fields": {"who": {"var": "me"}, "where": {"var": "p)" +
              std::to_string(i % 5) + R"("}, "done": {"var": "flag"}, "label": "step", "amount": )" +
              std::to_string(i) + "}}";
  return R"({"name": "Visit45", "variables": {"me": {"type": "object", "ref": {"self": true}},
    "p0": {"type": "object"}, "p1": {"type": "object"}, "p2": {"type": "object"}, "p3": {"type": "object"},
    "p4": {"type": "object", "ref": {"self": true}}, "flag": {"type": "bool"}, "t": {"type": "float", "value": 2}},
    "root": {"task": "Selector", "children": [
      {"task": "Sequence", "children": [)" +
         visits + R"(, {"task": "Wait", "fields": {"waitTime": {"var": "t"}}}]},
      {"task": "Sequence", "children": [{"task": "Wait"}, {"task": "Wait"}]}]}})";
}

// Trees made, enabled and destroyed in batches of 200, as a crowd loads its saved characters and leaves.
void BM_TreeEnableAndEnd(benchmark::State& state) {
#ifdef __GLIBC__
  // A running game's heap seldom hands its top back to the system between two batches; without this the batch
  // would measure the page faults of the memory returned and taken again.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  TaskRegistry::add<Visit>("Visit",
                           {field("who", &Visit::who), field("where", &Visit::where), field("done", &Visit::done),
                            field("label", &Visit::label), field("amount", &Visit::amount)});
  auto asset = Trees::loadText(visitTree(), "visit45.json");
  if (asset->nodes().size() != 45) state.SkipWithError("the visit tree must have 45 nodes");
  Trees::setResolver([](Variable& v, const nlohmann::json&, GameObject*) {
    static_cast<TypedVariable<Handle<GameObject>>&>(v).value = Handle<GameObject>();
    return true;
  });
  std::vector<std::unique_ptr<BehaviorTree>> trees(200);
  const long long before = allocation_count::count;
  for (auto _ : state) {
    for (auto& t : trees) {
      t = std::make_unique<BehaviorTree>("Visit45");
      t->enable();
    }
    for (auto& t : trees) t.reset();
  }
  const double made = double(state.iterations()) * double(trees.size());
  state.counters["allocs_per_tree"] = double(allocation_count::count - before) / made;
  state.counters["time_per_tree"] = benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Trees::setResolver({});
  state.SetLabel("a 45-node tree made, enabled and destroyed");
}
BENCHMARK(BM_TreeEnableAndEnd)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame300Objects(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < 300; ++i) GameObject::create("agent");
  runtime.step(1.0 / 60);
  for (auto _ : state) runtime.step(1.0 / 60);
  state.SetLabel("baseline: the same objects without trees");
}
BENCHMARK(BM_EmptyFrame300Objects)->Unit(benchmark::kMicrosecond);

void BM_NavFrame300Agents(benchmark::State& state) {
  Runtime runtime;
  std::vector<NavAgent2D*> agents;
  for (int i = 0; i < 300; ++i) agents.push_back(GameObject::create("walker")->addComponent<NavAgent2D>());
  runtime.step(1.0 / 60);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 120 == 0)
      for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->setDestination({float(i % 17), float(frame % 13)});
    runtime.step(1.0 / 60);
  }
  state.SetLabel("time per frame, 300 walking agents on open ground");
}
BENCHMARK(BM_NavFrame300Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
