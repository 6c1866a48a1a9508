/*
 * Implements the update steps of the engine's own tree nodes and registers their classes by name.
 * Parents run children through execute() and keep their place in members such as index_ or done_,
 * so a later tick resumes where the last one stopped. Leaves that must wait answer Running and ask
 * the tree to sleep.
 */
#include "engine/ai/BuiltinTasks.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/Log.h"

namespace engine {
namespace nodes {

TaskStatus Sequence::onUpdate() {
  const auto& c = children();
  // index_ outlives the tick: if child 0 succeeds and child 1 answers Running, the next tick
  // begins at child 1. With no children the loop is skipped and the sequence succeeds.
  while (index_ < c.size()) {
    TaskStatus s = c[index_]->execute();
    // A child can stop the tree in its onEnd() and still return Success, so halted() is tested
    // too; otherwise the next child would start in a stopped tree.
    if (halted() || s == TaskStatus::Running) return TaskStatus::Running;
    if (s == TaskStatus::Failure) return TaskStatus::Failure;
    ++index_;
  }
  return TaskStatus::Success;
}

TaskStatus Selector::onUpdate() {
  const auto& c = children();
  while (index_ < c.size()) {
    TaskStatus s = c[index_]->execute();
    if (halted() || s == TaskStatus::Running) return TaskStatus::Running;
    if (s == TaskStatus::Success) return TaskStatus::Success;
    ++index_;
  }
  // Reached when every child failed, and also when there are none.
  return TaskStatus::Failure;
}

TaskStatus Parallel::onUpdate() {
  const auto& c = children();
  bool all = true;
  for (std::size_t i = 0; i < c.size(); ++i) {
    // A finished child is inactive, so execute() would start it afresh.
    if (done_[i]) continue;
    TaskStatus s = c[i]->execute();
    if (halted()) return TaskStatus::Running;
    if (s == TaskStatus::Failure) {
      // abort() returns at once for inactive children, so the failed one needs no exception here.
      for (Task* other : c) other->abort();
      return TaskStatus::Failure;
    }
    if (s == TaskStatus::Success)
      done_[i] = true;
    else
      all = false;
  }
  return all ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus Inverter::onUpdate() {
  TaskStatus s = child().execute();
  if (halted() || s == TaskStatus::Running) return TaskStatus::Running;
  return s == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
}

TaskStatus Repeater::onUpdate() {
  TaskStatus s = child().execute();
  if (halted() || s == TaskStatus::Running) return TaskStatus::Running;
  if (s == TaskStatus::Failure && endOnFailure) return TaskStatus::Failure;
  // A failure counts as a run unless endOnFailure is set. With count 3, runs 1 and 2 answer
  // Running and run 3 answers Success; zero or a negative count never ends it.
  ++runs_;
  if (count.get() > 0 && runs_ >= count.get()) return TaskStatus::Success;
  return TaskStatus::Running;
}

TaskStatus UntilSuccess::onUpdate() {
  TaskStatus s = child().execute();
  if (halted()) return TaskStatus::Running;
  return s == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus ReturnSuccess::onUpdate() {
  TaskStatus s = child().execute();
  if (halted() || s == TaskStatus::Running) return TaskStatus::Running;
  return TaskStatus::Success;
}

void Wait::onStart() {
  start_ = now();
  // Read once, so a change to a bound variable affects only the next activation.
  duration_ = waitTime.get();
  pausedAt_ = -1;
}

TaskStatus Wait::onUpdate() {
  // Time is kept in whole ticks by the runtime; the margin only absorbs the double conversion.
  if (now() - start_ >= duration_ - 1e-9) return TaskStatus::Success;
  sleepUntil(start_ + duration_ - 1e-9);
  return TaskStatus::Running;
}

void Wait::onPause(bool paused) {
  if (paused) {
    pausedAt_ = now();
  } else if (pausedAt_ >= 0) {
    // Moves the start by the length of the pause: start 10, paused at 11, resumed at 15 gives
    // start 14, so a 2 second wait ends at 16.
    start_ += now() - pausedAt_;
    pausedAt_ = -1;
  }
}

void HasReceivedEvent::onStart() {
  received_ = false;
  // The name is copied so that onEnd() unregisters the same one even if the bound variable has
  // changed since.
  registered_ = eventName.get();
  tree().registerEvent(registered_, this, [this] {
    received_ = true;
    wakeTree();
  });
}

TaskStatus HasReceivedEvent::onUpdate() {
  if (received_) return TaskStatus::Success;
  // This sleep has no end time, so the wakeTree() in the callback is what ends it.
  sleepUntilWoken();
  return TaskStatus::Running;
}

// Also runs on abort(), so no callback holding this task stays registered after a cut-off.
void HasReceivedEvent::onEnd() {
  tree().unregisterEvent(registered_, this);
  received_ = false;
}

void LogTask::onStart() {
  if (logError)
    Log::error(text.get());
  else
    Log::info(text.get());
}

}  // namespace nodes

void registerBuiltinTasks() {
  using namespace nodes;
  static bool done = false;
  if (done) return;
  // Set before the first add(), because add() reaches put(), which calls this function again.
  done = true;
  TaskRegistry::add<Sequence>("Sequence");
  TaskRegistry::add<Selector>("Selector");
  TaskRegistry::add<Parallel>("Parallel");
  TaskRegistry::add<Inverter>("Inverter");
  TaskRegistry::add<Repeater>("Repeater",
                              {field("count", &Repeater::count), field("endOnFailure", &Repeater::endOnFailure)});
  TaskRegistry::add<UntilSuccess>("UntilSuccess");
  TaskRegistry::add<ReturnSuccess>("ReturnSuccess");
  TaskRegistry::add<Wait>("Wait", {field("waitTime", &Wait::waitTime)});
  TaskRegistry::add<HasReceivedEvent>("HasReceivedEvent", {field("eventName", &HasReceivedEvent::eventName)});
  TaskRegistry::add<LogTask>("Log", {field("text", &LogTask::text), field("logError", &LogTask::logError)});
}

}  // namespace engine
