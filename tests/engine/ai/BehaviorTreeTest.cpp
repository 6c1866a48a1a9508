/*
 * Runs small trees written as JSON and compares what their tasks did, and in which order, with an
 * expected journal. Test tasks append a line to the shared journal from their hooks, so calls made
 * by different trees appear in one sequence. The first tests tick trees by hand through Frames,
 * with no object or Runtime; those in engine_objects put trees on objects and let Runtime::step
 * tick them. In either case the tasks are registered and the tree text is loaded before a tree is
 * enabled, and the journal is cleared where a new stretch of calls is to be read.
 */
#include "engine/ai/BehaviorTree.h"

#include <gtest/gtest.h>

#include "engine/ai/BuiltinTasks.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"

namespace {

using namespace engine;

// Records every hook into one journal, in call order; its update returns the authored `result`.
std::vector<std::string>& journal() {
  // One list for the whole process, so the fixtures clear it before each test.
  static std::vector<std::string> j;
  return j;
}

struct Probe : Task {
  std::string label = "?";
  std::string result = "success";
  int runningTicks = 0;  // ticks of Running before `result`
  // Counts the updates since the last start; it is not an authored field, so onStart sets it back
  // to 0.
  int ticks_ = 0;
  void onAwake() override { journal().push_back(label + ":awake"); }
  void onStart() override {
    ticks_ = 0;
    journal().push_back(label + ":start");
  }
  TaskStatus onUpdate() override {
    journal().push_back(label + ":update");
    // The old value is compared and then raised. With runningTicks 1 the first update sees 0 < 1
    // and returns Running, and the second sees 1 and goes on to the result.
    if (ticks_++ < runningTicks) return TaskStatus::Running;
    if (result == "failure") return TaskStatus::Failure;
    if (result == "running") return TaskStatus::Running;
    // Any text other than failure or running counts as success.
    return TaskStatus::Success;
  }
  void onEnd() override { journal().push_back(label + ":end"); }
  // Writes the label as it stands at that moment, which lets a test see whether the reset comes
  // before or after the authored fields are put back.
  void onReset() override { journal().push_back(label + ":reset"); }
};

// Writes `value` into its shared output when it starts.
struct WriteFloat : Task {
  Shared<float> out;
  float value = 0;
  // Assigns through the shared field, so the value ends up in the variable it is bound to and
  // later tasks of the tree can read it.
  void onStart() override { out = value; }
};
struct ReadFloat : Task {
  Shared<float> in;
  // Writes the value as text at the moment of the start: 1.5 gives read:1.5 and 7 gives read:7.
  void onStart() override { journal().push_back("read:" + in.text()); }
};

void registerTestTasks() {
  // The strings are the keys that the JSON texts below use under fields.
  TaskRegistry::add<Probe>("Probe", {field("label", &Probe::label), field("result", &Probe::result),
                                     field("runningTicks", &Probe::runningTicks)});
  TaskRegistry::add<WriteFloat>("WriteFloat", {field("out", &WriteFloat::out), field("value", &WriteFloat::value)});
  TaskRegistry::add<ReadFloat>("ReadFloat", {field("in", &ReadFloat::in)});
}

// Ticks trees frame by frame at 60 frames a second.
struct Frames {
  double now = 0;
  long long frame = 0;
  void step(std::initializer_list<BehaviorTree*> trees) {
    ++frame;
    // Frame 1 is at time 0 and frame 31 at 0.5 s. The time is worked out from the count and not
    // added up, so rounding errors do not pile up.
    now = static_cast<double>(frame - 1) / 60.0;
    // Trees tick in the order of the list, which is also the order of their lines in the journal.
    for (auto* t : trees) t->tick(now, frame);
  }
};

class BehaviorTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before a test loads its texts, since those name these tasks.
    registerTestTasks();
    journal().clear();
  }
};

TEST_F(BehaviorTreeTest, SequenceWaitsOnASharedTimeBeforeItsLastStep) {
  Trees::loadText(R"({"name": "Abc", "variables": {"t": {"type": "float", "value": 0.5}},
    "root": {"task": "Sequence", "children": [
      {"task": "Log", "fields": {"text": "A"}},
      {"task": "Wait", "fields": {"waitTime": {"var": "t"}}},
      {"task": "Log", "fields": {"text": "B"}}]}})",
                  "abc.json");
  BehaviorTree tree("Abc");
  tree.enable();
  // Ids run from the root through its children in order, so the sequence is 0 and its three leaves
  // are 1 to 3. Other tests pick tasks by these numbers.
  for (int id = 0; id < 4; ++id) EXPECT_EQ(tree.findTask(id)->id(), id);
  Log::Capture log;
  Frames f;
  double aAt = -1, bAt = -1;
  // Ends as soon as B is logged; the limit of 60 frames keeps a wait that never ends from hanging
  // the test.
  for (int i = 0; i < 60 && bAt < 0; ++i) {
    f.step({&tree});
    if (aAt < 0 && log.contains("A")) aAt = f.now;
    if (log.contains("B")) bAt = f.now;
  }
  // A is logged in the first frame, at time 0; -1 would mean that it was never seen.
  EXPECT_EQ(aAt, 0);
  EXPECT_NEAR(bAt, 0.5, 1e-9);  // the first frame at or after 0.5 s, not a frame later
  EXPECT_FALSE(tree.isRunning());
}

struct CompositeCase {
  const char* name;
  const char* root;
  // Exactly this many ticks are made, even if the tree finishes sooner, so a case can also show
  // that a finished tree does nothing more.
  int ticks;
  bool running;  // still running after `ticks`
  std::vector<std::string> journal;
};

class Composites : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(Composites, RunChildrenByTheirRules) {
  registerTestTasks();
  journal().clear();
  const auto& c = GetParam();
  Trees::loadText(std::string(R"({"name": "Case", "root": )") + c.root + "}", "case.json");
  BehaviorTree tree("Case");
  tree.enable();
  Frames f;
  for (int i = 0; i < c.ticks; ++i) f.step({&tree});
  EXPECT_EQ(tree.isRunning(), c.running);
  std::vector<std::string> got;
  // Awake lines are left out, so the cases list the starts, updates and ends that the composites
  // decide on.
  for (auto& e : journal())
    if (e.find(":awake") == std::string::npos) got.push_back(e);
  EXPECT_EQ(got, c.journal);
}

// In the parallel that fails, a is still updated before b fails in tick 2, then b ends, and a is
// cut off with an end of its own. In the one that succeeds, a is finished after tick 1 and gets no
// second update. In the deep branch, a finishes in tick 3, b starts and fails in that same tick,
// the inverter makes it a success and the selector leaves c alone. The repeaters start their child
// afresh one tick after it ended, and the plain one has a third tick left over that adds nothing.
INSTANTIATE_TEST_SUITE_P(
    BehaviorTree, Composites,
    ::testing::Values(
        CompositeCase{"SequenceStopsAtAFailure",
                      R"({"task": "Sequence", "children": [{"task": "Probe", "fields": {"label": "a"}},
                         {"task": "Probe", "fields": {"label": "b", "result": "failure"}},
                         {"task": "Probe", "fields": {"label": "c"}}]})",
                      1,
                      false,
                      {"a:start", "a:update", "a:end", "b:start", "b:update", "b:end"}},
        CompositeCase{
            "SelectorStopsAtASuccess",
            R"({"task": "Selector", "children": [{"task": "Probe", "fields": {"label": "a", "result": "failure"}},
                         {"task": "Probe", "fields": {"label": "b"}}, {"task": "Probe", "fields": {"label": "c"}}]})",
            1,
            false,
            {"a:start", "a:update", "a:end", "b:start", "b:update", "b:end"}},
        CompositeCase{"ParallelCutsTheOthersOffWhenOneFails",
                      R"({"task": "Parallel", "children": [
                         {"task": "Probe", "fields": {"label": "a", "result": "running"}},
                         {"task": "Probe", "fields": {"label": "b", "result": "failure", "runningTicks": 1}}]})",
                      2,
                      false,
                      {"a:start", "a:update", "b:start", "b:update", "a:update", "b:update", "b:end", "a:end"}},
        CompositeCase{"ParallelSucceedsWhenAllHave",
                      R"({"task": "Parallel", "children": [{"task": "Probe", "fields": {"label": "a"}},
                         {"task": "Probe", "fields": {"label": "b", "runningTicks": 1}}]})",
                      2,
                      false,
                      {"a:start", "a:update", "a:end", "b:start", "b:update", "b:update", "b:end"}},
        CompositeCase{"InverterTurnsFailureIntoSuccess",
                      R"({"task": "Sequence", "children": [
                         {"task": "Inverter", "children": [{"task": "Probe", "fields": {"label": "a", "result": "failure"}}]},
                         {"task": "Probe", "fields": {"label": "b"}}]})",
                      1,
                      false,
                      {"a:start", "a:update", "a:end", "b:start", "b:update", "b:end"}},
        CompositeCase{"ReturnSuccessHidesAFailure",
                      R"({"task": "Sequence", "children": [
                         {"task": "ReturnSuccess", "children": [{"task": "Probe", "fields": {"label": "a", "result": "failure"}}]},
                         {"task": "Probe", "fields": {"label": "b"}}]})",
                      1,
                      false,
                      {"a:start", "a:update", "a:end", "b:start", "b:update", "b:end"}},
        CompositeCase{
            "UntilSuccessRetriesOnTheNextTick",
            R"({"task": "UntilSuccess", "children": [{"task": "Probe", "fields": {"label": "a", "result": "failure"}}]})",
            2,
            true,
            {"a:start", "a:update", "a:end", "a:start", "a:update", "a:end"}},
        CompositeCase{"ARunningLeafDeepInItsBranchFinishesIntoItsNextSiblingThatTick",
                      R"({"task": "Selector", "children": [
                         {"task": "Inverter", "children": [{"task": "Sequence", "children": [
                           {"task": "Probe", "fields": {"label": "a", "runningTicks": 2}},
                           {"task": "Probe", "fields": {"label": "b", "result": "failure"}}]}]},
                         {"task": "Probe", "fields": {"label": "c"}}]})",
                      3,
                      false,
                      {"a:start", "a:update", "a:update", "a:update", "a:end", "b:start", "b:update", "b:end"}},
        CompositeCase{
            "ARepeatedRunningChildStartsAgainAtTheTickAfterItEnds",
            R"({"task": "Repeater", "fields": {"count": 2}, "children": [{"task": "Probe", "fields": {"label": "a", "runningTicks": 1}}]})",
            4,
            false,
            {"a:start", "a:update", "a:update", "a:end", "a:start", "a:update", "a:update", "a:end"}},
        CompositeCase{
            "RepeaterRunsItsChildCountTimesOncePerTick",
            R"({"task": "Repeater", "fields": {"count": 2}, "children": [{"task": "Probe", "fields": {"label": "a"}}]})",
            3,
            false,
            {"a:start", "a:update", "a:end", "a:start", "a:update", "a:end"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BehaviorTreeTest, RestartWhenCompleteBeginsAgainAtTheNextTickOnly) {
  Trees::loadText(R"({"name": "Loop", "options": {"restartWhenComplete": true},
    "root": {"task": "Probe", "fields": {"label": "a"}}})",
                  "loop.json");
  BehaviorTree tree("Loop");
  tree.enable();
  Frames f;
  f.step({&tree});
  // The task ends once in this tick: the restart has to wait for the next one, or a single tick
  // could go round for ever.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:start", "a:update", "a:end"}));
  EXPECT_TRUE(tree.isRunning());
  f.step({&tree});
  // The second run adds a start, an update and an end, 4 + 3 = 7. A restart brings neither a
  // second awake nor a reset.
  EXPECT_EQ(journal().size(), 7u);
}

TEST_F(BehaviorTreeTest, DisableEndsRunningTasksAndReEnableResetsAuthoredValues) {
  Trees::loadText(R"({"name": "Hold", "variables": {"v": {"type": "float", "value": 1.5}},
    "root": {"task": "Sequence", "children": [
      {"task": "ReadFloat", "fields": {"in": {"var": "v"}}},
      {"task": "WriteFloat", "fields": {"out": {"var": "v"}, "value": 7}},
      {"task": "Probe", "fields": {"label": "p", "result": "running"}}]}})",
                  "hold.json");
  BehaviorTree tree("Hold");
  tree.enable();
  Frames f;
  // One tick reads 1.5, overwrites the variable with 7 and then stays in the running probe.
  f.step({&tree});
  EXPECT_EQ(*tree.variable<float>("v"), 7.0f);
  // Node 3 is the probe: the sequence is 0, the reader 1 and the writer 2. The cast checks
  // nothing, so it depends on this order.
  auto* probe = static_cast<Probe*>(tree.findTask(3));
  probe->label = "changed";
  // The running task gets its onEnd inside this call, without another tick.
  tree.disable();
  EXPECT_FALSE(tree.isRunning());
  EXPECT_EQ(journal().back(), "changed:end");
  journal().clear();
  tree.enable();
  f.step({&tree});
  // No second awake; the reset comes before the authored label is put back; the variable is authored again.
  EXPECT_EQ(journal(), (std::vector<std::string>{"changed:reset", "read:1.5", "p:start", "p:update"}));
}

TEST_F(BehaviorTreeTest, TreesOfOneAssetShareNothingMutable) {
  // The writer comes before the reader, so a tree that reads 7 has taken it from its own writer.
  Trees::loadText(R"({"name": "Twin", "variables": {"v": {"type": "float", "value": 1.5}},
    "root": {"task": "Sequence", "children": [
      {"task": "WriteFloat", "fields": {"out": {"var": "v"}, "value": 7}},
      {"task": "ReadFloat", "fields": {"in": {"var": "v"}}},
      {"task": "Probe", "fields": {"label": "p", "result": "running"}}]}})",
                  "twin.json");
  BehaviorTree a("Twin");
  BehaviorTree b("Twin");
  a.enable();
  b.enable();
  Frames f;
  // Only a ticks, so the 7 must show up in a's variable while b's keeps the authored 1.5.
  f.step({&a});
  EXPECT_EQ(*a.variable<float>("v"), 7.0f);
  EXPECT_EQ(*b.variable<float>("v"), 1.5f);
  *a.variable<float>("v") = 9.0f;
  // From here on a differs from the asset in its variable and in two authored fields, and b's tick
  // must show none of that: its writer still writes 7, not 8.
  static_cast<Probe*>(a.findTask(3))->label = "changed";
  static_cast<WriteFloat*>(a.findTask(1))->value = 8;
  journal().clear();
  f.step({&b});
  // b's tasks read b's variable and b's authored fields; a's stay as a left them.
  EXPECT_EQ(journal(), (std::vector<std::string>{"read:7", "p:start", "p:update"}));
  EXPECT_EQ(*a.variable<float>("v"), 9.0f);
  EXPECT_EQ(a.findTask<ReadFloat>()->in.boundName(), "v");
  EXPECT_NE(a.findTask(1), b.findTask(1));
  // Neither touched what the asset authored.
  BehaviorTree c("Twin");
  // This tree was never enabled; asking for a variable or a task is enough to have them made with
  // the authored values.
  EXPECT_EQ(*c.variable<float>("v"), 1.5f);
  EXPECT_EQ(static_cast<WriteFloat*>(c.findTask(1))->value, 7.0f);
  EXPECT_EQ(static_cast<Probe*>(c.findTask(3))->label, "p");
}

TEST_F(BehaviorTreeTest, ATreeKeepsTheAssetItWasMadeFromWhenItsNameIsLoadedAgain) {
  Trees::loadText(R"({"name": "Swap", "variables": {"first": {"type": "float", "value": 1}},
    "root": {"task": "Sequence", "children": [{"task": "ReadFloat", "fields": {"in": {"var": "first"}}},
      {"task": "Probe", "fields": {"result": "running"}}]}})",
                  "swap.json");
  BehaviorTree old("Swap");
  // Enabled before the name is loaded again, so the tree already holds tasks made from the first
  // text.
  old.enable();
  Trees::loadText(R"({"name": "Swap", "variables": {"second": {"type": "float", "value": 2}},
    "root": {"task": "ReadFloat", "fields": {"in": {"var": "second"}}}})",
                  "swap.json");
  BehaviorTree fresh("Swap");
  fresh.enable();
  // Three nodes of the first text; the second has just one.
  EXPECT_EQ(old.taskCount(), 3u);
  EXPECT_EQ(old.findTask<ReadFloat>()->in.boundName(), "first");
  old.disable();
  journal().clear();
  old.enable();  // restarts the tree it was made from
  Frames f;
  f.step({&old, &fresh});
  // The probe has no authored label, hence the question mark. The old tree is reset, reads its own
  // first variable and runs its probe, and then the fresh tree reads 2.
  EXPECT_EQ(journal(), (std::vector<std::string>{"?:reset", "read:1", "?:start", "?:update", "read:2"}));
  EXPECT_EQ(fresh.findTask<ReadFloat>()->in.boundName(), "second");
}

TEST_F(BehaviorTreeTest, EventsReachOnlyTasksWaitingAtThatMoment) {
  Trees::loadText(R"({"name": "Ev", "root": {"task": "Sequence", "children": [
      {"task": "Probe", "fields": {"label": "first", "runningTicks": 1}},
      {"task": "HasReceivedEvent", "fields": {"eventName": "Click"}},
      {"task": "Probe", "fields": {"label": "after"}}]}})",
                  "ev.json");
  BehaviorTree tree("Ev");
  tree.enable();
  Frames f;
  // The probe stays Running in this tick, so the event task has not started yet.
  f.step({&tree});
  tree.sendEvent("Click");  // nobody waits yet: dropped
  f.step({&tree});          // now the event task waits
  // A tick with no event in between: had the early Click been kept, the tree would finish here.
  f.step({&tree});
  EXPECT_TRUE(tree.isRunning());
  tree.sendEvent("Other");
  // An event of another name leaves the task waiting.
  f.step({&tree});
  EXPECT_TRUE(tree.isRunning());
  tree.sendEvent("Click");
  f.step({&tree});
  // One tick after the matching event the tree runs through its last probe and ends.
  EXPECT_FALSE(tree.isRunning());
  EXPECT_EQ(journal().back(), "after:end");
}

TEST_F(BehaviorTreeTest, GlobalVariablesAreReadWhenUsedSoARepublishedObjectWins) {
  Trees::loadText(R"({"name": "Glob", "options": {"restartWhenComplete": true},
      "root": {"task": "ReadFloat", "fields": {"in": {"global": "speed"}}}})",
                  "glob.json");
  BehaviorTree tree("Glob");
  tree.enable();
  Frames f;
  // The global has not been set yet, so the field reads as 0.
  f.step({&tree});
  GlobalVariables::set<float>("speed", 2.5f);
  f.step({&tree});
  GlobalVariables::set<float>("speed", 4.0f);
  // The tree was enabled once, before either value was set. That it reads 2.5 and then 4 shows
  // that the global is looked up at each use and not kept from the enable.
  f.step({&tree});
  EXPECT_EQ(journal(), (std::vector<std::string>{"read:0", "read:2.5", "read:4"}));
  EXPECT_EQ(tree.findTask<ReadFloat>()->in.boundName(), "speed");
  // Globals belong to no tree and would still be set in the next test.
  GlobalVariables::clear();
}

TEST_F(BehaviorTreeTest, SceneReferencesAreResolvedWhenEnabledAndAFailureIsReported) {
  Trees::loadText(R"({"name": "Refs", "variables": {"room": {"type": "int", "ref": {"buildId": 3}}},
      "root": {"task": "Probe", "fields": {"result": "running"}}})",
                  "trees/Refs.json");
  // The resolver gets the variable, its ref object from the JSON and the owner, and reports by its
  // return value whether it filled the variable.
  Trees::setResolver([](Variable& v, const nlohmann::json& ref, GameObject*) {
    if (ref.value("buildId", 0) != 3) return false;
    // The cast relies on the variable being declared as int in the text above.
    static_cast<TypedVariable<int>&>(v).value = 300;
    return true;
  });
  BehaviorTree tree("Refs");
  tree.enable();
  EXPECT_EQ(*tree.variable<int>("room"), 300);

  // Without a resolver the same reference cannot be filled.
  Trees::setResolver(nullptr);
  BehaviorTree other("Refs");
  Log::Capture log;
  other.enable();
  // Checked first because lines()[0] is read next. The message has to name both the file and the
  // variable, so the author of a tree can find the spot.
  ASSERT_EQ(log.count(LogLevel::Error), 1u);
  EXPECT_NE(log.lines()[0].text.find("trees/Refs.json"), std::string::npos);
  EXPECT_NE(log.lines()[0].text.find("\"room\""), std::string::npos);
}

TEST_F(BehaviorTreeTest, AnUnknownTreeNameIsALoggedErrorAndNothingRuns) {
  BehaviorTree tree("NoSuchTree");
  // Capturing begins after the tree is made, so the error found below comes from enable().
  Log::Capture log;
  tree.enable();
  EXPECT_FALSE(tree.isRunning());
  EXPECT_TRUE(log.contains(LogLevel::Error, "BehaviorTree: no tree named \"NoSuchTree\""));
}

TEST_F(BehaviorTreeTest, APausedWaitKeepsItsRemainingTime) {
  Trees::loadText(R"({"name": "PauseWait", "root": {"task": "Sequence", "children": [
      {"task": "Wait", "fields": {"waitTime": 0.5}}, {"task": "Probe", "fields": {"label": "done"}}]}})",
                  "pausewait.json");
  BehaviorTree tree("PauseWait");
  tree.enable();
  Frames f;
  for (int i = 0; i < 15; ++i) f.step({&tree});  // 0.25 s into the wait
  // The pause begins in frame 15, at 14/60 s, and ends at 74/60 s, so the due time moves on by one
  // second, from 0.5 to 1.5.
  tree.pause(true, f.now);
  for (int i = 0; i < 60; ++i) f.step({&tree});
  tree.pause(false, f.now);
  // Frame 89 is at 88/60 s, short of 1.5 s.
  for (int i = 0; i < 14; ++i) f.step({&tree});
  EXPECT_TRUE(tree.isRunning());
  f.step({&tree});
  // Frame 91 is at 90/60 = 1.5 s: the wait ends and the probe behind it finishes in the same tick.
  f.step({&tree});
  EXPECT_FALSE(tree.isRunning());
}

// Object-level behaviour: trees on a GameObject tick in its update slot.
namespace engine_objects {

using namespace engine;

// Enables another tree of its owner and disables its own, in its start step.
struct SwitchTree : Task {
  std::string to;
  void onStart() override {
    journal().push_back("switch:start");
    // The name must belong to a tree on the same owner, since the result is used as it comes.
    BehaviorTree::find(*owner(), to)->enable();
    // Stops the tree while this very task is in its start step. The end is written during this
    // call, and the task gets no update.
    tree().disable();
  }
  void onEnd() override { journal().push_back("switch:end"); }
};

class BehaviorTreeOnObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTasks();
    // Old hands over to New in its second step, and its last probe is there to show that nothing
    // behind the switch runs.
    TaskRegistry::add<SwitchTree>("SwitchTree", {field("to", &SwitchTree::to)});
    Trees::loadText(R"({"name": "Old", "root": {"task": "Sequence", "children": [
        {"task": "Probe", "fields": {"label": "old-before"}},
        {"task": "SwitchTree", "fields": {"to": "New"}},
        {"task": "Probe", "fields": {"label": "old-after"}}]}})",
                    "old.json");
    Trees::loadText(R"({"name": "New", "root": {"task": "Probe", "fields": {"label": "new", "result": "running"}}})",
                    "new.json");
    journal().clear();
  }
  std::vector<std::string> withoutAwake() {
    std::vector<std::string> out;
    // Drops the awake lines, so the lists compared below hold starts, updates, ends and resets.
    for (auto& e : journal())
      if (e.find(":awake") == std::string::npos) out.push_back(e);
    return out;
  }
};

TEST_F(BehaviorTreeOnObjects, ATreeSwitchedInAStartStepGetsNoFurtherTickThatFrame) {
  // Trees on one object tick in the order in which they were added. With New behind Old, its slot
  // is still to come when it is enabled, and it must stay quiet in that frame all the same.
  for (bool newFirst : {false, true}) {
    Runtime runtime;
    journal().clear();
    auto* soldier = GameObject::create("soldier");
    BehaviorTree* oldTree = nullptr;
    BehaviorTree* newTree = nullptr;
    if (newFirst) newTree = soldier->addComponent<BehaviorTree>("New");
    oldTree = soldier->addComponent<BehaviorTree>("Old");
    if (!newFirst) newTree = soldier->addComponent<BehaviorTree>("New");
    // New is left idle; the switch task is what enables it.
    oldTree->enable();
    runtime.step(1.0 / 60);
    // The journal stops at switch:end: no update of the switch, no old-after, and no start of the
    // new tree in this frame.
    EXPECT_EQ(withoutAwake(), (std::vector<std::string>{"old-before:start", "old-before:update", "old-before:end",
                                                        "switch:start", "switch:end"}))
        << "new tree first: " << newFirst;
    EXPECT_FALSE(oldTree->isRunning());
    EXPECT_TRUE(newTree->isRunning());
    journal().clear();
    runtime.step(1.0 / 60);
    // The new tree begins one frame later, whichever tree was added first.
    EXPECT_EQ(withoutAwake(), (std::vector<std::string>{"new:start", "new:update"}));
  }
}

TEST_F(BehaviorTreeOnObjects, AnInactiveOwnerPausesItsTreeWhereItWas) {
  Runtime runtime;
  auto* obj = GameObject::create("figure");
  auto* tree = obj->addComponent<BehaviorTree>("New");
  tree->enable();
  runtime.step(1.0 / 60);
  obj->setActive(false);
  // A frame with the owner inactive adds nothing to the journal.
  runtime.step(1.0 / 60);
  obj->setActive(true);
  runtime.step(1.0 / 60);
  // Three steps give two updates and one start. There is no end either, so the pause does not
  // count as a stop.
  EXPECT_EQ(withoutAwake(), (std::vector<std::string>{"new:start", "new:update", "new:update"}));
  EXPECT_TRUE(tree->isRunning());
}

TEST_F(BehaviorTreeOnObjects, ATreeTicksOnlyWhileItRunsAndAgainOnceEnabledOrCloned) {
  Trees::loadText(R"({"name": "Once", "root": {"task": "Probe", "fields": {"label": "once"}}})", "once.json");
  Runtime runtime;
  auto* obj = GameObject::create("figure");
  auto* once = obj->addComponent<BehaviorTree>("Once");
  auto* running = obj->addComponent<BehaviorTree>("New");
  once->enable();
  running->enable();
  runtime.step(1.0 / 60);
  // Once finished in the first frame, so this step adds only an update of the other tree.
  runtime.step(1.0 / 60);
  EXPECT_EQ(withoutAwake(), (std::vector<std::string>{"once:start", "once:update", "once:end", "new:start",
                                                      "new:update", "new:update"}));
  journal().clear();
  once->enable();
  runtime.step(1.0 / 60);
  // Enabling a finished tree runs it from the top: the task is reset but not made anew, so no
  // awake is written.
  EXPECT_EQ(journal(), (std::vector<std::string>{"once:reset", "once:start", "once:update", "once:end", "new:update"}));
  // A copy of the object carries idle trees: nothing of it ticks until one is enabled.
  journal().clear();
  auto* copy = instantiate(*obj);
  runtime.step(1.0 / 60);
  // The single update belongs to the original. Its running tree was copied too, but the copy
  // starts out idle.
  EXPECT_EQ(journal(), (std::vector<std::string>{"new:update"}));
  BehaviorTree::find(*copy, "New")->enable();
  // Cleared after the enable, so the check covers what the next step does.
  journal().clear();
  runtime.step(1.0 / 60);
  // The original updates first, then the copy starts its own run from the beginning.
  EXPECT_EQ(withoutAwake(), (std::vector<std::string>{"new:update", "new:start", "new:update"}));
}

TEST_F(BehaviorTreeOnObjects, DestroyingTheOwnerEndsRunningTasks) {
  Runtime runtime;
  auto* obj = GameObject::create("figure");
  obj->addComponent<BehaviorTree>("New")->enable();
  runtime.step(1.0 / 60);
  destroy(obj);
  runtime.step(1.0 / 60);
  // The task still gets its onEnd when its owner goes, so it can finish off what it began.
  EXPECT_EQ(journal().back(), "new:end");
}

struct ReadObject : Task {
  Shared<Handle<GameObject>> who;
  // Gives the name of the object, or null when the handle no longer leads to one.
  void onStart() override { journal().push_back("who:" + who.text()); }
};

TEST_F(BehaviorTreeOnObjects, ASceneReferenceFillsAnObjectVariableThatReadsNullOnceGone) {
  TaskRegistry::add<ReadObject>("ReadObject", {field("who", &ReadObject::who)});
  Trees::loadText(R"({"name": "Room", "options": {"restartWhenComplete": true},
      "variables": {"room": {"type": "object", "ref": {"buildId": 1}}},
      "root": {"task": "ReadObject", "fields": {"who": {"var": "room"}}}})",
                  "room.json");
  Runtime runtime;
  auto* room = GameObject::create("S1Room1");
  Trees::setResolver([&](Variable& v, const nlohmann::json& ref, GameObject*) {
    // The type is compared before the cast below, which checks nothing itself. A reference of
    // another kind is turned down with false.
    if (ref.value("buildId", 0) != 1 || v.type() != typeid(Handle<GameObject>)) return false;
    static_cast<TypedVariable<Handle<GameObject>>&>(v).value = room;
    return true;
  });
  // The resolver runs within this call, so the variable is filled before the first tick.
  GameObject::create("soldier")->addComponent<BehaviorTree>("Room")->enable();
  runtime.step(1.0 / 60);
  // Takes effect after the objects have ticked: the next step still reads the name, and the one
  // after it reads null.
  destroy(room);
  runtime.step(1.0 / 60);
  runtime.step(1.0 / 60);
  // The resolver is global and holds a reference to the local room, so it has to be removed before
  // this function returns.
  Trees::setResolver(nullptr);
  EXPECT_EQ(journal(), (std::vector<std::string>{"who:S1Room1", "who:S1Room1", "who:null"}));
}

}  // namespace engine_objects

}  // namespace
