#include "engine/ai/BehaviorTree.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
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
}  // namespace

BehaviorTree::~BehaviorTree() = default;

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
  asset_.reset();
  tasks_.clear();
  vars_.clear();
  handlers_.clear();
  awoken_ = false;
}

bool BehaviorTree::instantiate() {
  if (asset_) return true;
  asset_ = Trees::get(treeName_);
  if (!asset_) return false;
  const auto& a = *asset_;
  vars_.clear();
  for (const auto& d : a.variables()) vars_.push_back(std::shared_ptr<Variable>(d.initial->clone()));
  tasks_.clear();
  tasks_.reserve(a.nodes().size());
  for (const auto& n : a.nodes()) {
    auto t = n.make();
    t->id_ = n.id;
    t->tree_ = this;
    t->halting_ = &halting_;
    t->className_ = n.className;
    for (const auto& apply : n.literals) apply(*t);
    for (const auto& b : n.bindings) b.bind(*t, vars_[b.variable], a.variables()[b.variable].name);
    for (const auto& g : n.globals) g.bind(*t, GlobalVariables::slot(g.name));
    tasks_.push_back(std::move(t));
  }
  for (const auto& n : a.nodes())
    for (int c : n.children) tasks_[n.id]->children_.push_back(tasks_[c].get());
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
  if (!awoken_) {
    awoken_ = true;
    for (auto& t : tasks_) t->onAwake();
  } else {
    for (std::size_t i = 0; i < vars_.size(); ++i) vars_[i]->assign(*a.variables()[i].initial);
    for (auto& t : tasks_) {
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
  if (!tasks_.empty()) tasks_.front()->abort();
  endTree();
}

void BehaviorTree::endTree() {
  setRunning(false);
  paused_ = false;
  for (auto& t : tasks_) t->onTreeEnd();
  handlers_.clear();
}

void BehaviorTree::tick(double now, long long frame) {
  now_ = now;
  frame_ = frame;
  if (!running_ || paused_ || tasks_.empty() || frame == skipFrame_) return;
  auto& ts = tickState();
  ++ts.depth;
  ts.frame = frame;
  ticking_ = true;
  TaskStatus s = TaskStatus::Running;
  try {
    s = tasks_.front()->execute();
  } catch (...) {
    ticking_ = false;
    halting_ = false;
    --ts.depth;
    throw;
  }
  ticking_ = false;
  --ts.depth;
  if (halting_) {
    applyRequests();
    return;
  }
  if (s == TaskStatus::Running) return;
  // The root finished: with restart the root begins again at the next tick, never twice in one.
  for (auto& t : tasks_) t->onTreeEnd();
  handlers_.clear();
  if (!asset_->restartWhenComplete()) {
    setRunning(false);
    enabled_ = false;
  }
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
  for (auto& t : tasks_)
    if (t->isActive()) t->onPause(paused);
}

void BehaviorTree::sendEvent(const std::string& name) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return;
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
  return tasks_[id].get();
}

Variable* BehaviorTree::variable(const std::string& name) {
  if (!instantiate()) return nullptr;
  int i = asset_->variableIndex(name);
  return i < 0 ? nullptr : vars_[i].get();
}

}  // namespace engine
