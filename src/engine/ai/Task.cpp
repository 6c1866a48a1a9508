/*
 * Carries a task through start, finish and cut-off, and keeps the table of task classes. The
 * header's execute() enters startStep() for an inactive task, and finished results pass through
 * endStep(). Sleep and wake requests go on to the tree and do nothing for a task without one.
 */
#include "engine/ai/Task.h"

#include <limits>
#include <map>

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BuiltinTasks.h"

namespace engine {
namespace {
std::map<std::string, TaskRegistry::Entry>& registry() {
  static std::map<std::string, TaskRegistry::Entry> r;
  return r;
}
}  // namespace

const char* toString(TaskStatus s) {
  switch (s) {
    case TaskStatus::Inactive:
      return "Inactive";
    case TaskStatus::Running:
      return "Running";
    case TaskStatus::Success:
      return "Success";
    case TaskStatus::Failure:
      return "Failure";
  }
  return "?";
}

GameObject* Task::owner() const { return tree_ ? tree_->owner() : nullptr; }
double Task::now() const { return tree_ ? tree_->time() : 0.0; }

// onStart() and the first onUpdate() share one step, so an instant task starts and ends within a
// single execute().
TaskStatus Task::startStep() {
  active_ = true;
  onStart();
  // A start step that stopped its own tree ends the tick here; the stop ends this task too.
  if (*halting_) return TaskStatus::Running;
  TaskStatus s = onUpdate();
  if (*halting_) return TaskStatus::Running;
  if (s == TaskStatus::Running) return s;
  return endStep(s);
}

TaskStatus Task::endStep(TaskStatus s) {
  // Cleared before onEnd(), so an abort() called from there returns at once and onEnd() does not
  // run twice.
  active_ = false;
  lastStatus_ = s;
  if (tree_) tree_->taskEnded(this);
  onEnd();
  return s;
}

void Task::abort() {
  if (!active_) return;
  // Children go first, so their onEnd() runs before their parent's. lastStatus_ keeps the previous
  // result.
  for (Task* c : children()) c->abort();
  active_ = false;
  // A leftover result would be taken by a later activation in place of its own onUpdate().
  pending_ = TaskStatus::Inactive;
  if (tree_) tree_->taskEnded(this);
  onEnd();
}

void Task::sleepUntil(double time) {
  if (tree_) tree_->askSleep(this, time);
}

void Task::sleepUntilWoken() {
  if (tree_) tree_->askSleep(this, std::numeric_limits<double>::infinity());
}

void Task::wakeTree() {
  if (tree_) tree_->wake();
}

const FieldSpec* TaskRegistry::Entry::findField(const std::string& name) const {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

void TaskRegistry::put(Entry e) {
  registerBuiltinTasks();  // first, so a game class of the same name replaces the built-in one
  std::string name = e.className;
  registry()[name] = std::move(e);
}

// The pointer stays valid as classes are added, since map entries do not move; registering the
// same name again overwrites the entry in place.
const TaskRegistry::Entry* TaskRegistry::find(const std::string& className) {
  registerBuiltinTasks();
  auto& r = registry();
  auto it = r.find(className);
  return it == r.end() ? nullptr : &it->second;
}

}  // namespace engine
