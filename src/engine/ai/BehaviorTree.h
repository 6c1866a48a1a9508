// The behaviour-tree component: one tree asset per component, several per object, each enabled or
// disabled by name. An enabled tree ticks once per frame in its owner's update slot.
//
// A tree's tasks live in one block, in node order. Where the running branch only passes Running up from a
// leaf (Sequence, Selector and the decorators do), a tick steps that leaf directly; and when that leaf asks to
// sleep (Task::sleepUntil), the tree takes no update slot until the leaf's due time or a wake. Either way it
// does what a full tick would have done on every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ai/Task.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/Component.h"

namespace engine {

class BehaviorTree : public Component {
 public:
  // A tree that does not run takes no update slot: only running trees cost a frame.
  BehaviorTree() { setFrameHooksPaused(true); }
  explicit BehaviorTree(std::string treeName) : treeName_(std::move(treeName)) { setFrameHooksPaused(true); }
  // A cloned component names the same tree; its tasks are made afresh, disabled.
  BehaviorTree(const BehaviorTree& o) : Component(o), treeName_(o.treeName_) { setFrameHooksPaused(true); }
  ~BehaviorTree() override;

  // The first tree of that name on the object, or null.
  static BehaviorTree* find(const GameObject& owner, const std::string& treeName);

  const std::string& treeName() const { return treeName_; }
  // Chooses the asset by name; a running tree is stopped first and the tasks are made afresh.
  void setTree(std::string treeName);

  // Starts the tree at its root (a no-op while it runs). The first enable wakes every task; a later one
  // resets the tasks and puts back the authored field and variable values. Scene references are resolved.
  // Called during this tree's own tick, the request applies after the tick.
  void enable();
  // Stops the tree: running tasks end. Called during this tree's own tick, the tick stops at once.
  void disable();
  bool isEnabled() const { return enabled_; }
  bool isRunning() const { return running_; }

  // A sleeping tree ticks again from its next update slot on (this frame's, if that has not passed yet);
  // during its own tick, the tree does not go to sleep after it. Otherwise nothing.
  void wake();
  // Running, and skipping its ticks until a wake (see Task::sleepUntil).
  bool isSleeping() const { return sleeping_; }

  // Reaches the tasks registered for the name at this moment (and wakes the tree when any waits); an event
  // nobody waits for is dropped.
  void sendEvent(const std::string& name);
  void registerEvent(const std::string& name, Task* task, std::function<void()> handler);
  void unregisterEvent(const std::string& name, Task* task);

  // The task with the reference number, or null.
  Task* findTask(int id);
  template <class T>
  T* findTask() {
    instantiate();
    for (Task* t : tasks_)
      if (auto* p = dynamic_cast<T*>(t)) return p;
    return nullptr;
  }
  std::size_t taskCount() const { return tasks_.size(); }

  // A tree variable by name; null when absent or of another type.
  Variable* variable(const std::string& name);
  template <class T>
  T* variable(const std::string& name) {
    Variable* v = variable(name);
    if (!v || v->type() != typeid(T)) return nullptr;
    return &static_cast<TypedVariable<T>*>(v)->value;
  }

  GameObject* owner() const { return gameObject(); }
  const TreeAsset* asset() const { return asset_.get(); }

  // One tick at game time `now`; `frame` tells frames apart so a tree enabled during another tree's tick
  // waits for the next frame. The update hook calls it with the runtime's time.
  void tick(double now, long long frame);
  // The owner went inactive or came back: running tasks are told, and the tree resumes where it was.
  void pause(bool paused, double now);

  double time() const { return now_; }
  bool halting() const { return halting_; }

 protected:
  void onUpdate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  friend class Task;
  struct Alarms;

  bool instantiate();
  void destroyTasks();
  void start();
  void stop();
  void endTree();
  void applyRequests();
  void setRunning(bool running);
  TaskStatus step();
  Task* findRunningLeaf() const;
  void askSleep(Task* task, double time);
  void taskEnded(Task* task);
  void sleep();

  // What a tick reads first.
  Task* root_ = nullptr;
  Task* leaf_ = nullptr;   // the running leaf under a branch that passes Running up: stepped directly
  Task* asker_ = nullptr;  // the task that asked to sleep during this tick
  double wakeAt_ = 0;
  double now_ = 0;
  long long frame_ = -1;
  long long skipFrame_ = -2;
  std::uint64_t sleepSerial_ = 0;  // moves on every sleep and wake: an older alarm is void
  // The tree that ticked after this one last time, and its leaf then: fetched ahead, they are likely next.
  const void* nextTree_ = nullptr;
  const void* nextLeaf_ = nullptr;
  bool enabled_ = false;
  bool running_ = false;
  bool sleeping_ = false;
  bool awoken_ = false;
  bool paused_ = false;
  bool ticking_ = false;
  bool halting_ = false;
  bool restartRequested_ = false;

  std::string treeName_;
  std::shared_ptr<const TreeAsset> asset_;
  // The block laid out by the asset (TreeBlockLayout), and in it the tasks in node order and the variables.
  void* block_ = nullptr;
  std::uint32_t blockSize_ = 0;
  std::uint32_t blockAlign_ = 0;
  std::span<Task*> tasks_;
  std::span<Variable*> vars_;
  std::map<std::string, std::vector<std::pair<Task*, std::function<void()>>>> handlers_;
};

}  // namespace engine
