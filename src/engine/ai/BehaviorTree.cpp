#include "engine/ai/BehaviorTree.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/SlabPool.h"
#include "engine/kernel/Time.h"

namespace engine {
namespace {
// The frame of the tick in progress, when any tree ticks: a tree enabled from inside a tick starts next frame.
struct TickState {
  int depth = 0;
  long long frame = -1;
};
TickState& tickState() {
  static TickState s;
  return s;
}

constexpr double kNever = std::numeric_limits<double>::infinity();

// The tree that ticked last, which learns that this one followed it.
BehaviorTree* lastTicked = nullptr;

}  // namespace

// The due times of sleeping trees, per runtime. They ring after the fixed steps, just before the update pass, so
// a tree due this frame takes its slot in this frame's pass. A due time rings a little early rather than late:
// a tree woken before its leaf is done is stepped and asks again.
struct BehaviorTree::Alarms {
  static constexpr double kEarly = 1e-6;
  struct Entry {
    double due;
    std::uint64_t order;
    Handle<BehaviorTree> tree;
    std::uint64_t serial;
  };
  std::vector<Entry> heap;
  std::uint64_t next = 0;

  Alarms() {
    Runtime::current().addPhaseHook(Phase::Fixed, [this] { ring(Time::time()); });
  }
  static bool later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
  void add(double due, BehaviorTree* tree, std::uint64_t serial) {
    heap.push_back({due - kEarly, next++, Handle<BehaviorTree>(tree), serial});
    std::push_heap(heap.begin(), heap.end(), later);
  }
  void ring(double now) {
    while (!heap.empty() && heap.front().due <= now) {
      std::pop_heap(heap.begin(), heap.end(), later);
      Entry e = std::move(heap.back());
      heap.pop_back();
      if (auto* t = e.tree.get(); t && t->sleeping_ && t->sleepSerial_ == e.serial) t->wake();
    }
  }
};

BehaviorTree::~BehaviorTree() {
  if (lastTicked == this) lastTicked = nullptr;
  destroyTasks();
}

BehaviorTree* BehaviorTree::find(const GameObject& owner, const std::string& treeName) {
  for (auto* t : owner.getComponents<BehaviorTree>())
    if (t->treeName() == treeName) return t;
  return nullptr;
}

void BehaviorTree::onUpdate() { tick(Time::time(), Time::frameCount()); }
void BehaviorTree::onEnabled() { pause(false, Time::time()); }
void BehaviorTree::onDisabled() { pause(true, Time::time()); }

void BehaviorTree::onDestroyed() {
  // Running tasks end while their owner still exists.
  if (running_ && !ticking_) stop();
}

void BehaviorTree::setTree(std::string treeName) {
  if (running_) stop();
  treeName_ = std::move(treeName);
  destroyTasks();
  asset_.reset();
  handlers_.clear();
  awoken_ = false;
}

void BehaviorTree::destroyTasks() {
  root_ = leaf_ = asker_ = nullptr;
  // Tasks first: they hold their variables.
  for (Task* t : tasks_) t->~Task();
  tasks_ = {};
  for (Variable* v : vars_) v->~Variable();
  vars_ = {};
  if (block_) {
    if (detail::kPoolKernelObjects && detail::SlabPool::serves(blockSize_, blockAlign_))
      detail::SlabPool::give(block_, blockSize_, blockAlign_);
    else
      ::operator delete(block_, std::align_val_t(blockAlign_));
  }
  block_ = nullptr;
}

bool BehaviorTree::instantiate() {
  if (asset_) return true;
  auto asset = Trees::get(treeName_);
  if (!asset) return false;
  const auto& nodes = asset->nodes();
  const auto& decls = asset->variables();
  const auto& layout = asset->blockLayout();
  destroyTasks();
  // Trees are made and dropped as soldiers come and go: most blocks are small enough for the kernel's pools,
  // whose free lists serve them at once, where the heap would search and merge its free chunks.
  blockSize_ = static_cast<std::uint32_t>(layout.size);
  blockAlign_ = static_cast<std::uint32_t>(layout.align);
  block_ = detail::kPoolKernelObjects && detail::SlabPool::serves(layout.size, layout.align)
               ? detail::SlabPool::take(layout.size, layout.align)
               : ::operator new(layout.size, std::align_val_t(layout.align));
  auto* base = static_cast<std::byte*>(block_);
  auto** taskList = reinterpret_cast<Task**>(base + layout.tasksAt);
  auto** varList = reinterpret_cast<Variable**>(base + layout.variablesAt);
  try {
    // The lists cover what is made so far, for destroyTasks to undo.
    for (std::size_t v = 0; v < decls.size(); ++v) {
      varList[v] = decls[v].initial->cloneAt(base + decls[v].at);
      vars_ = {varList, v + 1};
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const auto& n = nodes[i];
      Task* t = n.construct(base + n.at);
      taskList[i] = t;
      tasks_ = {taskList, i + 1};
      t->id_ = n.id;
      t->tree_ = this;
      t->halting_ = &halting_;
      t->className_ = &n.className;
      for (const auto& apply : n.literals) apply(*t);
      for (const auto& b : n.bindings) b.bind(*t, *varList[b.variable], decls[b.variable].name);
      for (const auto& g : n.globals) g.bind(*t, *g.slot);
    }
  } catch (...) {
    destroyTasks();
    throw;
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const auto& n = nodes[i];
    if (n.children.empty()) continue;
    auto** list = reinterpret_cast<Task**>(base + n.childrenAt);
    for (std::size_t c = 0; c < n.children.size(); ++c) list[c] = taskList[n.children[c]];
    taskList[i]->children_ = list;
    taskList[i]->childCount_ = static_cast<std::uint32_t>(n.children.size());
  }
  asset_ = std::move(asset);
  root_ = tasks_.empty() ? nullptr : tasks_.front();
  return true;
}

void BehaviorTree::enable() {
  if (ticking_) {
    // The switch happens after this tick; an enable after a disable in the same tick restarts the tree.
    if (halting_) restartRequested_ = true;
    return;
  }
  if (running_) return;
  if (!instantiate()) {
    Log::error("BehaviorTree: no tree named \"" + treeName_ + "\"");
    return;
  }
  start();
  if (tickState().depth > 0) skipFrame_ = tickState().frame;
}

void BehaviorTree::start() {
  const auto& a = *asset_;
  leaf_ = nullptr;
  if (!awoken_) {
    awoken_ = true;
    for (Task* t : tasks_) t->onAwake();
  } else {
    for (std::size_t i = 0; i < vars_.size(); ++i) vars_[i]->assign(*a.variables()[i].initial);
    for (Task* t : tasks_) {
      t->onReset();
      for (const auto& apply : a.nodes()[t->id()].literals) apply(*t);
      t->lastStatus_ = TaskStatus::Inactive;
    }
  }
  for (std::size_t i = 0; i < vars_.size(); ++i) {
    const auto& d = a.variables()[i];
    if (!d.isRef) continue;
    const auto& resolve = Trees::resolver();
    if (!resolve || !resolve(*vars_[i], d.ref, owner()))
      Log::error(a.file() + ": variable \"" + d.name + "\": the scene reference " + d.ref.dump() + " matches nothing");
  }
  enabled_ = true;
  setRunning(true);
}

void BehaviorTree::setRunning(bool running) {
  running_ = running;
  if (sleeping_) {
    sleeping_ = false;
    ++sleepSerial_;
  }
  setFrameHooksPaused(!running);
}

void BehaviorTree::disable() {
  if (ticking_) {
    halting_ = true;
    restartRequested_ = false;
    return;
  }
  enabled_ = false;
  if (running_) stop();
}

void BehaviorTree::stop() {
  if (root_) root_->abort();
  leaf_ = nullptr;
  endTree();
}

void BehaviorTree::endTree() {
  setRunning(false);
  paused_ = false;
  for (Task* t : tasks_) t->onTreeEnd();
  handlers_.clear();
}

void BehaviorTree::tick(double now, long long frame) {
  now_ = now;
  frame_ = frame;
  if (!running_ || paused_ || !root_ || frame == skipFrame_) return;
  // Ticks come in the same order frame after frame: fetching the next tree and its leaf now hides their
  // misses behind the work between the two ticks. A fetch ahead has no effect but on the cache.
  if (lastTicked && lastTicked != this) {
    lastTicked->nextTree_ = this;
    lastTicked->nextLeaf_ = leaf_;
  }
  lastTicked = this;
  __builtin_prefetch(nextTree_);
  __builtin_prefetch(nextLeaf_);
  auto& ts = tickState();
  ++ts.depth;
  ts.frame = frame;
  ticking_ = true;
  asker_ = nullptr;
  TaskStatus s = TaskStatus::Running;
  try {
    s = step();
  } catch (...) {
    ticking_ = false;
    halting_ = false;
    leaf_ = asker_ = nullptr;
    --ts.depth;
    throw;
  }
  ticking_ = false;
  --ts.depth;
  if (halting_) {
    asker_ = nullptr;
    applyRequests();
    return;
  }
  if (s == TaskStatus::Running) {
    if (!leaf_) leaf_ = findRunningLeaf();
    if (asker_ && asker_ == leaf_) sleep();
    asker_ = nullptr;
    return;
  }
  // The root finished: with restart the root begins again at the next tick, never twice in one.
  leaf_ = asker_ = nullptr;
  for (Task* t : tasks_) t->onTreeEnd();
  handlers_.clear();
  if (!asset_->restartWhenComplete()) {
    setRunning(false);
    enabled_ = false;
  }
}

TaskStatus BehaviorTree::step() {
  Task* leaf = leaf_;
  if (!leaf) return root_->execute();
  // Above the leaf every task would only pass its Running up.
  TaskStatus s = leaf->onUpdate();
  if (halting_ || s == TaskStatus::Running) return TaskStatus::Running;
  // The leaf finished: the branch steps down to it as a full tick does, and the leaf's step takes this result
  // instead of updating again.
  leaf_ = nullptr;
  leaf->pending_ = s;
  s = root_->execute();
  leaf->pending_ = TaskStatus::Inactive;
  return s;
}

Task* BehaviorTree::findRunningLeaf() const {
  Task* t = root_;
  if (!t->active_) return nullptr;
  while (t->childCount_) {
    t = t->runningChild();
    if (!t || !t->active_) return nullptr;
  }
  return t;
}

void BehaviorTree::askSleep(Task* task, double time) {
  if (!ticking_) return;
  asker_ = task;
  wakeAt_ = time;
}

void BehaviorTree::taskEnded(Task* task) {
  if (task == asker_) asker_ = nullptr;
  if (task == leaf_) leaf_ = nullptr;
}

void BehaviorTree::sleep() {
  // Only a tree in its owner's update slot can leave it.
  if (!gameObject() || !Runtime::exists()) return;
  sleeping_ = true;
  ++sleepSerial_;
  setFrameHooksPaused(true);
  if (wakeAt_ != kNever) Runtime::current().service<Alarms>().add(wakeAt_, this, sleepSerial_);
}

void BehaviorTree::wake() {
  if (ticking_) {
    asker_ = nullptr;
    return;
  }
  if (!sleeping_) return;
  sleeping_ = false;
  ++sleepSerial_;
  setFrameHooksPaused(!running_);
}

void BehaviorTree::applyRequests() {
  halting_ = false;
  bool restart = restartRequested_;
  restartRequested_ = false;
  enabled_ = false;
  stop();
  if (restart) {
    start();
    skipFrame_ = frame_;
  }
}

void BehaviorTree::pause(bool paused, double now) {
  if (!running_ || paused_ == paused) return;
  now_ = now;
  paused_ = paused;
  wake();
  for (Task* t : tasks_)
    if (t->isActive()) t->onPause(paused);
}

void BehaviorTree::sendEvent(const std::string& name) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return;
  wake();
  auto list = it->second;  // handlers may register or leave while the event is delivered
  for (auto& [task, fn] : list) fn();
}

void BehaviorTree::registerEvent(const std::string& name, Task* task, std::function<void()> handler) {
  auto& list = handlers_[name];
  for (auto& [t, fn] : list)
    if (t == task) {
      fn = std::move(handler);
      return;
    }
  list.emplace_back(task, std::move(handler));
}

void BehaviorTree::unregisterEvent(const std::string& name, Task* task) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [task](const auto& e) { return e.first == task; }), list.end());
  if (list.empty()) handlers_.erase(it);
}

Task* BehaviorTree::findTask(int id) {
  instantiate();
  if (id < 0 || id >= static_cast<int>(tasks_.size())) return nullptr;
  return tasks_[id];
}

Variable* BehaviorTree::variable(const std::string& name) {
  if (!instantiate()) return nullptr;
  int i = asset_->variableIndex(name);
  return i < 0 ? nullptr : vars_[i];
}

}  // namespace engine
