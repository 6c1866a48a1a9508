// Behaviour-tree nodes: the task base every game task derives from, composites and decorators, and the
// registry that lets tree files name task classes and their fields.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/ai/TreeVariables.h"

namespace engine {

class BehaviorTree;
class GameObject;

enum class TaskStatus { Inactive, Running, Success, Failure };

const char* toString(TaskStatus s);

class Task {
 public:
  virtual ~Task() = default;

  // Once per task, when its tree is first enabled.
  virtual void onAwake() {}
  // Each activation.
  virtual void onStart() {}
  virtual TaskStatus onUpdate() { return TaskStatus::Success; }
  // When the task finishes or is cut off.
  virtual void onEnd() {}
  // When the tree is enabled again, before the authored field values are put back.
  virtual void onReset() {}
  // The owner went inactive (true) or came back (false) while the task ran.
  virtual void onPause(bool /*paused*/) {}
  // The whole tree ended: completed or disabled.
  virtual void onTreeEnd() {}

  // Pre-order reference number, root 0; a saved soldier resumes by it.
  int id() const { return id_; }
  GameObject* owner() const;
  BehaviorTree& tree() const { return *tree_; }
  // The class name the tree file gave (kept by the tree's asset).
  const std::string& className() const { return *className_; }
  bool isActive() const { return active_; }
  // The status the task ended with last (Inactive before it ever ended).
  TaskStatus lastStatus() const { return lastStatus_; }
  std::span<Task* const> children() const { return {children_, childCount_}; }

  // Runs one step of this task: starts it when inactive, updates it, ends it when it finishes.
  TaskStatus execute();
  // Ends the task (and its running children) without a result.
  void abort();

 protected:
  // True once the tree was told to stop during this tick: composites return at once.
  bool halted() const { return *halting_; }
  double now() const;

  // Called from onUpdate as it answers Running: the answer stays Running, with no other work, until `time`
  // (game time) or until wakeTree(), whichever is first. The tree may then skip its ticks and sleep, taking no
  // update slot, when everything above this task only passes Running up. A task that asks must call wakeTree()
  // from whatever changes its answer (a callback, an event); an ask from a task that finishes is dropped.
  void sleepUntil(double time);
  void sleepUntilWoken();
  // The tree ticks again from its next update slot on (this frame's, if it has not passed yet).
  void wakeTree();

  // A composite or decorator whose update, while the child returned here answers Running, answers Running
  // with no work of its own, and which updates that child before anything else. Such a branch lets the tree
  // step its running leaf directly. Null (the default): the task's update must run every tick.
  virtual Task* runningChild() const { return nullptr; }

 private:
  friend class BehaviorTree;
  TaskStatus startStep();
  TaskStatus endStep(TaskStatus s);

  // Hot fields first: one step reads these.
  BehaviorTree* tree_ = nullptr;
  const bool* halting_ = &notHalting;  // the tree's flag, read on every step
  Task* const* children_ = nullptr;    // in the tree's block, next to the task
  std::uint32_t childCount_ = 0;
  int id_ = -1;
  bool active_ = false;
  TaskStatus lastStatus_ = TaskStatus::Inactive;
  // A result the tree took from the task's update before stepping its branch down to it (see BehaviorTree).
  TaskStatus pending_ = TaskStatus::Inactive;
  const std::string* className_ = &noClassName;

  static constexpr bool notHalting = false;
  static inline const std::string noClassName;
};

inline TaskStatus Task::execute() {
  if (!active_) return startStep();
  TaskStatus s = pending_;
  if (s == TaskStatus::Inactive)
    s = onUpdate();
  else
    pending_ = TaskStatus::Inactive;
  if (*halting_) return TaskStatus::Running;
  if (s == TaskStatus::Running) return s;
  return endStep(s);
}

// A node with children; children() gives them in tree order.
class Composite : public Task {};
// A node with exactly one child.
class Decorator : public Task {
 protected:
  Task& child() const { return *children().front(); }
};

enum class TaskKind { Action, Composite, Decorator };

// One authored field of a task class: how a literal is read into it and how it binds to a variable.
struct FieldSpec {
  std::string name;
  bool shared = false;
  std::type_index valueType{typeid(void)};
  // Parses a literal once at load; the result applies it to a task.
  std::function<std::function<void(Task&)>(const nlohmann::json&, const std::string& where)> literal;
  // The variable is of valueType; both keep what they are given by reference (see Shared).
  std::function<void(Task&, Variable&, const std::string& name)> bind;
  std::function<void(Task&, GlobalSlot&)> bindGlobal;
};

// field("waitTime", &Wait::waitTime): a plain member takes a literal; a Shared<T> member also takes a binding.
template <class C, class M>
FieldSpec field(std::string name, M C::*member) {
  static_assert(std::is_base_of_v<Task, C>, "fields belong to task classes");
  FieldSpec f;
  f.name = std::move(name);
  if constexpr (IsShared<M>::value) {
    using V = typename IsShared<M>::value_type;
    f.shared = true;
    f.valueType = typeid(V);
    f.literal = [member](const nlohmann::json& j, const std::string& where) -> std::function<void(Task&)> {
      V v = parseValue<V>(j, where);
      return [member, v](Task& t) { (static_cast<C&>(t).*member).set(v); };
    };
    f.bind = [member](Task& t, Variable& var, const std::string& varName) {
      (static_cast<C&>(t).*member).bind(static_cast<TypedVariable<V>&>(var), varName);
    };
    f.bindGlobal = [member](Task& t, GlobalSlot& slot) { (static_cast<C&>(t).*member).bindGlobal(slot); };
  } else {
    f.valueType = typeid(M);
    f.literal = [member](const nlohmann::json& j, const std::string& where) -> std::function<void(Task&)> {
      M v = parseValue<M>(j, where);
      return [member, v](Task& t) { static_cast<C&>(t).*member = v; };
    };
  }
  return f;
}

class TaskRegistry {
 public:
  struct Entry {
    std::string className;
    TaskKind kind = TaskKind::Action;
    // The class's storage, and its construction in place (a tree makes its tasks in one block).
    std::size_t size = 0;
    std::size_t align = 0;
    Task* (*construct)(void* where) = nullptr;
    std::vector<FieldSpec> fields;
    const FieldSpec* findField(const std::string& name) const;
  };

  // Registering a class name again replaces it.
  template <class T>
  static void add(const std::string& className, std::vector<FieldSpec> fields = {}) {
    static_assert(std::is_base_of_v<Task, T>, "registered classes are tasks");
    Entry e;
    e.className = className;
    e.kind = std::is_base_of_v<Decorator, T>   ? TaskKind::Decorator
             : std::is_base_of_v<Composite, T> ? TaskKind::Composite
                                               : TaskKind::Action;
    e.size = sizeof(T);
    e.align = alignof(T);
    e.construct = [](void* where) -> Task* { return new (where) T(); };
    e.fields = std::move(fields);
    put(std::move(e));
  }
  static const Entry* find(const std::string& className);

 private:
  static void put(Entry e);
};

}  // namespace engine
