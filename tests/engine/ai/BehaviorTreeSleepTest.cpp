// Trees that sleep while their running leaf waits, and the block their tasks live in. A sleeping tree must do
// what a tree ticked every frame does: the reference tree of each case runs under a Parallel, which never lets
// its tree sleep.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BuiltinTasks.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"

namespace {

using namespace engine;

// Game time at which each labelled mark started, in order.
std::vector<std::pair<std::string, double>>& marks() {
  // Shared by all tests in the process, so each test, or each round of one, clears it before its
  // trees run.
  static std::vector<std::pair<std::string, double>> m;
  return m;
}
// Keeps the order in which the marks started. With a sleeping and a polled tree side by side,
// entries 0 and 1 of a label are the two trees' times, and equal values mean that both got there
// in the same frame.
std::vector<double> marksOf(const std::string& label) {
  std::vector<double> out;
  for (auto& [l, t] : marks())
    if (l == label) out.push_back(t);
  return out;
}

struct Mark : Task {
  std::string label;
  void onStart() override { marks().emplace_back(label, now()); }
};

// Waits for its gate to open; sleeps meanwhile unless `polls`.
struct Gate : Task {
  // Filled by onAwake, so trees enabled earlier come first. The entries are plain pointers that
  // nothing takes out when a tree goes, which is why the list is cleared before new trees are
  // made.
  static inline std::vector<Gate*> all;
  bool polls = false;
  bool opened = false;
  int updates = 0;
  void onAwake() override { all.push_back(this); }
  // A gate opened in an earlier run has to wait again when it is restarted.
  void onStart() override { opened = false; }
  TaskStatus onUpdate() override {
    ++updates;
    // Asked before going to sleep, so the update that follows a wake finishes the task instead of
    // sleeping again.
    if (opened) return TaskStatus::Success;
    // The request to sleep goes together with Running: the task is still under way, but the tree
    // need not ask it again until something wakes it.
    if (!polls) sleepUntilWoken();
    return TaskStatus::Running;
  }
  void open() {
    // Set before the wake, because the woken tree reads it in its next update.
    opened = true;
    wakeTree();
  }
};

// Sleeps until `seconds` after its start and counts its updates.
struct Nap : Task {
  float seconds = 0.5f;
  double due = 0;
  int updates = 0;
  // The tiny amount taken off keeps rounding from pushing the due time just past the frame it
  // should fall on. A nap of 0.5 s started at 12/60 s is due at 42/60 s, and must end in that
  // frame and not the next.
  void onStart() override { due = now() + seconds - 1e-9; }
  TaskStatus onUpdate() override {
    ++updates;
    if (now() >= due) return TaskStatus::Success;
    // The due time is handed to the tree, which then leaves the task alone until that time. A nap
    // that sleeps undisturbed is therefore updated twice, once at its start and once when due.
    sleepUntil(due);
    return TaskStatus::Running;
  }
};

// Asks to sleep, then wakes its own tree in the same update: the tree must stay awake.
struct Restless : Task {
  int updates = 0;
  TaskStatus onUpdate() override {
    ++updates;
    sleepUntilWoken();
    wakeTree();
    return TaskStatus::Running;
  }
};

// Opens every gate in its update of frame `at`.
class Opener : public Component {
 public:
  int at = 0;

 protected:
  void onUpdate() override {
    // The count is compared for equality, so the gates open in a single frame. Whether a tree sees
    // that in the same frame depends on whether its slot comes after this component's.
    if (Time::frameCount() == at)
      for (Gate* g : Gate::all) g->open();
  }
};

// Must run before a tree text that names these tasks is used. The field list ties a JSON key to
// the member it fills; Restless has none to fill.
void registerSleepTasks() {
  TaskRegistry::add<Mark>("Mark", {field("label", &Mark::label)});
  TaskRegistry::add<Gate>("Gate", {field("polls", &Gate::polls)});
  TaskRegistry::add<Nap>("Nap", {field("seconds", &Nap::seconds)});
  TaskRegistry::add<Restless>("Restless");
}

// The branch under test, as the root (it may sleep) and under a Parallel (it is ticked every frame).
void loadPair(const std::string& name, const std::string& branch) {
  // The branch is pasted in as raw JSON, so it has to be one complete task object. The result is a
  // tree called name and a second one called name with Polled added.
  Trees::loadText(R"({"name": ")" + name + R"(", "root": )" + branch + "}", name + ".json");
  Trees::loadText(R"({"name": ")" + name + R"(Polled", "root": {"task": "Parallel", "children": [)" + branch + "]}}",
                  name + "Polled.json");
}

// The order of calls fixes the order of update slots, and with it the order in which the trees
// write their marks and gates.
BehaviorTree* addTree(const std::string& objectName, const std::string& treeName) {
  auto* tree = GameObject::create(objectName)->addComponent<BehaviorTree>(treeName);
  tree->enable();
  return tree;
}

class BehaviorTreeSleep : public ::testing::Test {
 protected:
  // The lists are static and outlive a test, so entries of an earlier one would otherwise be
  // counted again.
  void SetUp() override {
    registerSleepTasks();
    marks().clear();
    Gate::all.clear();
  }
};

struct WaitCase {
  const char* name;
  double dt;
  float waitTime;
  int pauseAt;  // frame the owners go inactive (0: never), for `pauseFrames` frames
  int pauseFrames;
};

class SleepingWait : public ::testing::TestWithParam<WaitCase> {};

// Runs the same wait in a sleeping and a polled tree, with the same pauses, and demands that both
// reach the mark behind it in the same frame.
TEST_P(SleepingWait, EndsOnTheFrameAPolledWaitEnds) {
  registerSleepTasks();
  marks().clear();
  const auto& c = GetParam();
  loadPair("Waits", R"({"task": "Sequence", "children": [{"task": "Mark", "fields": {"label": "begin"}},
      {"task": "Wait", "fields": {"waitTime": )" +
                        std::to_string(c.waitTime) + R"(}}, {"task": "Mark", "fields": {"label": "end"}}]})");
  Runtime runtime;
  BehaviorTree* sleeper = addTree("sleeper", "Waits");
  BehaviorTree* polled = addTree("polled", "WaitsPolled");
  bool slept = false;
  // Far more frames than any case needs; the longest pause is over by frame 65.
  for (int f = 1; f <= 400; ++f) {
    // Both owners change state before the same step, so the pause is of equal length for the two
    // trees.
    if (f == c.pauseAt) {
      sleeper->gameObject()->setActive(false);
      polled->gameObject()->setActive(false);
    }
    if (c.pauseAt && f == c.pauseAt + c.pauseFrames) {
      sleeper->gameObject()->setActive(true);
      polled->gameObject()->setActive(true);
    }
    runtime.step(c.dt);
    // Collected over the whole run, because a finished tree no longer sleeps. Without this check a
    // tree that never slept would pass as well.
    slept = slept || sleeper->isSleeping();
    EXPECT_FALSE(polled->isSleeping());
  }
  EXPECT_TRUE(slept);
  ASSERT_EQ(marksOf("end").size(), 2u);
  // Compared exactly: both values are the time of a frame, so they are equal if the frame is the
  // same and at least one step apart if not.
  EXPECT_EQ(marksOf("end")[0], marksOf("end")[1]);
  EXPECT_EQ(marksOf("begin")[0], marksOf("begin")[1]);
}

// The steps and waits are chosen around the edges of a frame: 0.2 s at 30 frames a second falls on
// a frame boundary, and 0.05 s is over before the next step of 0.1 s. In PausedPastItsDueTime the
// wait begins in frame 1 and would end in frame 16, but the owner is away from frame 5 to 64, so
// the due time passes while nothing ticks.
INSTANTIATE_TEST_SUITE_P(BehaviorTree, SleepingWait,
                         ::testing::Values(WaitCase{"HalfASecondAt60", 1.0 / 60, 0.5f, 0, 0},
                                           WaitCase{"AWholeNumberOfFrames", 1.0 / 30, 0.2f, 0, 0},
                                           WaitCase{"OddSteps", 0.013, 0.25f, 0, 0},
                                           WaitCase{"ShorterThanAStep", 0.1, 0.05f, 0, 0},
                                           WaitCase{"PausedOnTheWay", 1.0 / 60, 0.5f, 10, 25},
                                           WaitCase{"PausedPastItsDueTime", 1.0 / 60, 0.25f, 5, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BehaviorTreeSleep, AWakeBeforeTheTreesSlotTicksItThatFrameAndOneAfterItTheNext) {
  loadPair("Gated", R"({"task": "Sequence", "children": [{"task": "Gate"},
      {"task": "Mark", "fields": {"label": "through"}}]})");
  // The runtime is made anew in each round, so the marks and gates of the round before are dropped
  // first.
  for (bool openerFirst : {true, false}) {
    marks().clear();
    Gate::all.clear();
    Runtime runtime;
    Opener* opener = nullptr;
    // Objects update in the order in which they were made here, so this places the opener's slot
    // before both trees, and the later line places it behind them.
    if (openerFirst) opener = GameObject::create("opener")->addComponent<Opener>();
    BehaviorTree* sleeper = addTree("sleeper", "Gated");
    BehaviorTree* polled = addTree("polled", "GatedPolled");
    if (!openerFirst) opener = GameObject::create("opener")->addComponent<Opener>();
    opener->at = 6;
    for (int f = 1; f <= 5; ++f) runtime.step(1.0 / 60);
    EXPECT_TRUE(sleeper->isSleeping());
    EXPECT_FALSE(polled->isSleeping());
    // The gates open in frame 6. With the opener first, the sleeper's slot is still to come and it
    // ticks in frame 6; otherwise its slot has passed and it ticks in frame 7. The polled tree
    // sets the standard for both.
    for (int f = 6; f <= 8; ++f) runtime.step(1.0 / 60);
    ASSERT_EQ(marksOf("through").size(), 2u) << "opener first: " << openerFirst;
    EXPECT_EQ(marksOf("through")[0], marksOf("through")[1]) << "opener first: " << openerFirst;
    // Frame 6 begins at 6/60 s.
    EXPECT_DOUBLE_EQ(marksOf("through")[0], (openerFirst ? 6 : 7) / 60.0);
    // Asleep, the gate was asked once before the wake and once after it.
    EXPECT_EQ(Gate::all[0]->updates, 2);
    // The mark was the last step of the sequence, so the woken tree has run to its end.
    EXPECT_FALSE(sleeper->isRunning());
  }
}

TEST_F(BehaviorTreeSleep, AnEventWakesATreeWaitingForIt) {
  loadPair("Hears", R"({"task": "Sequence", "children": [{"task": "HasReceivedEvent", "fields": {"eventName": "Go"}},
      {"task": "Mark", "fields": {"label": "heard"}}]})");
  Runtime runtime;
  BehaviorTree* sleeper = addTree("sleeper", "Hears");
  BehaviorTree* polled = addTree("polled", "HearsPolled");
  for (int f = 0; f < 4; ++f) runtime.step(1.0 / 60);
  EXPECT_TRUE(sleeper->isSleeping());
  // An event of another name must not even wake the tree.
  sleeper->sendEvent("Other");
  EXPECT_TRUE(sleeper->isSleeping());
  // Sent between two steps, so both trees meet it in their next tick.
  sleeper->sendEvent("Go");
  polled->sendEvent("Go");
  runtime.step(1.0 / 60);
  ASSERT_EQ(marksOf("heard").size(), 2u);
  EXPECT_EQ(marksOf("heard")[0], marksOf("heard")[1]);
}

TEST_F(BehaviorTreeSleep, ADueTimeRingsOnceAndAnOldOneIsVoidAfterARestart) {
  Trees::loadText(R"({"name": "Naps", "root": {"task": "Sequence", "children": [
      {"task": "Nap", "fields": {"seconds": 0.5}}, {"task": "Mark", "fields": {"label": "up"}}]}})",
                  "naps.json");
  Runtime runtime;
  BehaviorTree* tree = addTree("napper", "Naps");
  // The pointer stays in use over the disable and enable below: a restart runs the same task
  // objects again.
  auto* nap = tree->findTask<Nap>();
  // Frames 1 to 10. The nap starts in frame 1 and is due 30 frames later, in frame 31.
  for (int f = 0; f < 10; ++f) runtime.step(1.0 / 60);
  EXPECT_TRUE(tree->isSleeping());
  EXPECT_EQ(nap->updates, 1);
  // Restarted while asleep (frame 12 starts the second nap, due at frame 42): the first nap's due time, frame
  // 31, must not step the second nap.
  tree->disable();
  EXPECT_FALSE(tree->isSleeping());
  // Frame 11 passes with the tree off, which puts the second start in frame 12.
  runtime.step(1.0 / 60);
  tree->enable();
  nap->updates = 0;
  // Runs past frame 31. The one update counted is the start of the second nap, so the old due time
  // has not reached it.
  for (int f = 12; f <= 36; ++f) runtime.step(1.0 / 60);
  EXPECT_TRUE(marksOf("up").empty());
  EXPECT_EQ(nap->updates, 1);
  for (int f = 37; f <= 56; ++f) runtime.step(1.0 / 60);
  // The second update is the one in frame 42, when the new due time comes.
  EXPECT_EQ(nap->updates, 2);
  ASSERT_EQ(marksOf("up").size(), 1u);
  EXPECT_DOUBLE_EQ(marksOf("up")[0], 42 / 60.0);
}

TEST_F(BehaviorTreeSleep, AnOwnerDestroyedInItsSleepLeavesNothingToRing) {
  Trees::loadText(R"({"name": "Naps", "root": {"task": "Nap", "fields": {"seconds": 0.2}}})", "naps.json");
  Runtime runtime;
  BehaviorTree* doomed = addTree("doomed", "Naps");
  BehaviorTree* other = addTree("other", "Naps");
  // One frame starts both naps and puts both trees to sleep, so the tree destroyed next still has
  // a due time outstanding.
  runtime.step(1.0 / 60);
  EXPECT_TRUE(doomed->isSleeping());
  destroy(doomed->gameObject());
  // Goes well past the 0.2 s at which both naps were due. The surviving tree must still be woken
  // and finish.
  for (int f = 0; f < 30; ++f) runtime.step(1.0 / 60);
  EXPECT_FALSE(other->isRunning());
}

// The tree that ticked last learns which one followed it; one destroyed in between must not be written to
// (a fault the sanitizer build sees).
TEST_F(BehaviorTreeSleep, TheLastTreeToTickCanBeDestroyedBeforeTheNextTicks) {
  // Restless never finishes and never lets its tree sleep, so both trees tick in each frame and
  // the second is the last to have ticked when it is destroyed.
  Trees::loadText(R"({"name": "Busy", "root": {"task": "Restless"}})", "busy.json");
  Runtime runtime;
  BehaviorTree* first = addTree("first", "Busy");
  BehaviorTree* last = addTree("last", "Busy");
  runtime.step(1.0 / 60);
  destroy(last->gameObject());
  runtime.step(1.0 / 60);
  runtime.step(1.0 / 60);
  // One update for each of the three steps: losing its neighbour costs the first tree no tick.
  EXPECT_EQ(first->findTask<Restless>()->updates, 3);
}

TEST_F(BehaviorTreeSleep, AWakeDuringItsOwnTickKeepsTheTreeAwake) {
  Trees::loadText(R"({"name": "Fidget", "root": {"task": "Sequence", "children": [{"task": "Restless"}]}})",
                  "fidget.json");
  Runtime runtime;
  BehaviorTree* tree = addTree("fidget", "Fidget");
  for (int f = 0; f < 5; ++f) runtime.step(1.0 / 60);
  EXPECT_FALSE(tree->isSleeping());
  // Five frames, five updates. Had the request to sleep won over the wake, the count would have
  // stayed at 1.
  EXPECT_EQ(tree->findTask<Restless>()->updates, 5);
}

// The first gate asks to sleep in each update and is updated again all the same. The polled trees
// of the other tests rely on this for a true frame-by-frame reference.
TEST_F(BehaviorTreeSleep, AParallelStepsEveryChildEachTickAndNeverSleeps) {
  Trees::loadText(R"({"name": "Both", "root": {"task": "Parallel", "children": [
      {"task": "Gate"}, {"task": "Gate", "fields": {"polls": true}}]}})",
                  "both.json");
  Runtime runtime;
  BehaviorTree* tree = addTree("both", "Both");
  for (int f = 0; f < 6; ++f) runtime.step(1.0 / 60);
  EXPECT_FALSE(tree->isSleeping());
  ASSERT_EQ(Gate::all.size(), 2u);
  EXPECT_EQ(Gate::all[0]->updates, 6);
  EXPECT_EQ(Gate::all[1]->updates, 6);
}

// ---- The block of tasks ----

int& liveTasks() {
  // Goes up and down with each Counted, Wide and Faulty object, so a test can tell whether a block
  // has destroyed what it built.
  static int n = 0;
  return n;
}

struct Counted : Task {
  Counted() { ++liveTasks(); }
  // Overrides the destructor of Task, so a task destroyed through its base is counted too.
  ~Counted() override { --liveTasks(); }
};

// Over 64 bytes of content at an alignment of 64 make the size at least 128, so packing it next to
// small tasks forces gaps into the block.
struct alignas(64) Wide : Counted {
  char payload[100] = {};
};

struct Faulty : Counted {
  // The Counted part is complete when this throws, so the language destroys it again and the count
  // is back where it was.
  Faulty() { throw std::runtime_error("cannot make this task"); }
};

TEST_F(BehaviorTreeSleep, TasksOfEverySizeAndAlignmentLiveOnceInTheirBlock) {
  TaskRegistry::add<Counted>("Counted");
  TaskRegistry::add<Wide>("Wide");
  Trees::loadText(R"({"name": "Mixed", "root": {"task": "Sequence", "children": [
      {"task": "Counted"}, {"task": "Wide"}, {"task": "Selector", "children": [{"task": "Wide"}, {"task": "Counted"}]},
      {"task": "Wide"}]}})",
                  "mixed.json");
  {
    // This tree lives on the stack with no object to own it; enable() builds its tasks.
    BehaviorTree tree("Mixed");
    tree.enable();
    // Ids run depth first with a parent before its children: 0 Sequence, 1 Counted, 2 Wide, 3
    // Selector, 4 Wide, 5 Counted, 6 Wide. The five leaves are the ones that liveTasks() counts.
    ASSERT_EQ(tree.taskCount(), 7u);
    EXPECT_EQ(liveTasks(), 5);
    for (int id : {2, 4, 6}) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tree.findTask(id)) % 64, 0u) << "node " << id;
    EXPECT_EQ(tree.findTask(3)->children().size(), 2u);
    EXPECT_EQ(tree.findTask(3)->children()[1], tree.findTask(5));
    EXPECT_EQ(tree.findTask(5)->className(), "Counted");
    // Setting a tree drops the old block at once, even for the same name, and the new tasks appear
    // with the next enable().
    tree.setTree("Mixed");
    EXPECT_EQ(liveTasks(), 0);
    tree.enable();
    EXPECT_EQ(liveTasks(), 5);
  }
  EXPECT_EQ(liveTasks(), 0);
}

// A variable value that counts its live copies.
struct Tally {
  static inline int live = 0;
  int value = 0;
  Tally() { ++live; }
  // Declaring this copy also means that no move constructor is generated, so a moved value is
  // copied and counted like the rest. Assignment makes no new object and can stay the default.
  Tally(const Tally& o) : value(o.value) { ++live; }
  Tally& operator=(const Tally&) = default;
  ~Tally() { --live; }
};

struct CountsUp : Task {
  Shared<Tally> tally;
  // Adds through the reference, so the sum builds up in the variable the field is bound to.
  void onStart() override { tally.ref().value += 1; }
};

TEST_F(BehaviorTreeSleep, VariablesLiveInTheBlockAndGoWithIt) {
  VariableTypes::add<Tally>("tally");
  TaskRegistry::add<CountsUp>("CountsUp", {field("tally", &CountsUp::tally)});
  Trees::loadText(R"({"name": "Tallies", "options": {"restartWhenComplete": true},
      "variables": {"bound": {"type": "tally"}, "unbound": {"type": "tally"}},
      "root": {"task": "Sequence", "children": [{"task": "CountsUp", "fields": {"tally": {"var": "bound"}}},
        {"task": "CountsUp", "fields": {"tally": {"var": "bound"}}}]}})",
                  "tallies.json");
  // The loaded asset may hold values of its own, so later counts are taken relative to this one.
  const int authored = Tally::live;
  {
    BehaviorTree tree("Tallies");
    tree.enable();
    EXPECT_EQ(Tally::live, authored + 4);  // two variables, and the two tasks' own values
    // The tree ends and restarts once a tick, and each run adds 1 twice: three ticks make 6.
    // Nothing is bound to the other variable, which stays at 0.
    for (long long f = 1; f <= 3; ++f) tree.tick(f / 60.0, f);
    EXPECT_EQ(tree.variable<Tally>("bound")->value, 6);
    EXPECT_EQ(tree.variable<Tally>("unbound")->value, 0);
    tree.setTree("Tallies");
    EXPECT_EQ(Tally::live, authored);
    // Asking for a variable builds the block again without an enable(). It holds the authored 0,
    // not the 6 of before, and the count is back at four more.
    EXPECT_EQ(tree.variable<Tally>("bound")->value, 0);
    EXPECT_EQ(Tally::live, authored + 4);
  }
  EXPECT_EQ(Tally::live, authored);
}

TEST_F(BehaviorTreeSleep, ATaskThatCannotBeMadeUndoesTheOthers) {
  TaskRegistry::add<Counted>("Counted");
  TaskRegistry::add<Faulty>("Faulty");
  TaskRegistry::add<CountsUp>("CountsUp", {field("tally", &CountsUp::tally)});
  VariableTypes::add<Tally>("tally");
  // Faulty stands last, behind a counted task and one that is bound to a variable, so there is
  // something to take down when it throws.
  Trees::loadText(R"({"name": "Broken", "variables": {"bound": {"type": "tally"}, "unbound": {"type": "tally"}},
      "root": {"task": "Sequence", "children": [{"task": "Counted"},
        {"task": "CountsUp", "fields": {"tally": {"var": "bound"}}}, {"task": "Faulty"}]}})",
                  "broken.json");
  const int authored = Tally::live;
  BehaviorTree tree("Broken");
  // The exception reaches the caller of enable(). The tree must then be empty and idle, not half
  // built.
  EXPECT_THROW(tree.enable(), std::runtime_error);
  EXPECT_EQ(liveTasks(), 0);
  EXPECT_EQ(Tally::live, authored);  // the variables made before the fault, and the task's own value
  EXPECT_EQ(tree.taskCount(), 0u);
  EXPECT_FALSE(tree.isRunning());
}

// Blocks small enough for the kernel's pools come from them, larger ones from the heap; each goes back where it
// came from, so trees made afterwards never share memory with those still alive.
TEST_F(BehaviorTreeSleep, BlocksOfEverySizeGoBackWhereTheyCameFrom) {
  TaskRegistry::add<Counted>("Counted");
  TaskRegistry::add<Wide>("Wide");
  // Trees of 1, 2, 3 and 30 wide tasks, and one of a single small task (the pools' largest slot lies between).
  const std::vector<int> widths{0, 1, 2, 3, 30};
  std::vector<std::string> names;
  // Gives trees of n + 2 nodes: the sequence, one small task and n wide ones.
  for (int n : widths) {
    std::string children = R"({"task": "Counted"})";
    for (int i = 0; i < n; ++i) children += R"(, {"task": "Wide"})";
    names.push_back("Wide" + std::to_string(n));
    Trees::loadText(
        R"({"name": ")" + names.back() + R"(", "root": {"task": "Sequence", "children": [)" + children + "]}}",
        names.back() + ".json");
  }
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;  // the tasks of every live tree
  // Records the address range of each task and checks it against all ranges claimed so far, those
  // of the same tree included. Ranges are half open, so tasks that touch do not overlap. A node
  // that is not a Wide is claimed with the size of a Counted.
  auto claim = [&](BehaviorTree& t) {
    for (std::size_t id = 0; id < t.taskCount(); ++id) {
      Task* task = t.findTask(int(id));
      auto from = reinterpret_cast<std::uintptr_t>(task);
      auto to = from + (task->className() == "Wide" ? sizeof(Wide) : sizeof(Counted));
      for (auto [f, e] : spans) EXPECT_TRUE(to <= f || from >= e) << t.treeName() << " node " << id;
      spans.emplace_back(from, to);
    }
  };
  int expected = 0;
  {
    std::vector<std::unique_ptr<BehaviorTree>> kept;
    BehaviorTree shifting(names[0]);
    // Ten rounds, twice through the five sizes. Each round frees a block of one size and then
    // makes five trees that stay alive, so memory given back to the wrong place would soon be
    // handed out twice.
    for (std::size_t round = 0; round < 2 * names.size(); ++round) {
      shifting.setTree(names[round % names.size()]);  // its block changes size every round
      shifting.enable();
      for (std::size_t i = 0; i < names.size(); ++i) {
        kept.push_back(std::make_unique<BehaviorTree>(names[i]));
        kept.back()->enable();
        // One Counted and n Wide for each tree, 41 a round and 410 in the end.
        expected += 1 + widths[i];
      }
    }
    // The last round, 9, picks names[9 % 5], the tree with 30 wide tasks, which adds 1 + 30 to the
    // 410.
    EXPECT_EQ(liveTasks(), expected + 1 + widths.back());
    // Claimed when all trees exist, so each block is compared with the others while they are
    // alive.
    for (auto& t : kept) claim(*t);
    claim(shifting);
  }
  // Leaving the scope destroys the trees of all sizes, and no task may be left over.
  EXPECT_EQ(liveTasks(), 0);
}

}  // namespace
