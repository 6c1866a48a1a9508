// Engine-internal state of a Runtime, shared by the kernel's sources. Game code never includes this.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/HookList.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"

namespace engine {

struct RoutineEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle top;
  detail::RoutineState state;
  bool running = false;                               // inside resume
  bool stopped = false;                               // stop requested while running; frame destroyed when it parks
  bool finished = false;                              // frame destroyed
  detail::WaitKind counted = detail::WaitKind::None;  // the kind Impl::parked counts it under
  int timers = 0;  // items of Impl::routineTimers that point at it; the entry is freed only once none do
};

struct InvokeEntry {
  Component* owner = nullptr;
  std::string name;
  std::int64_t base = 0;    // due of the first call, scaled ticks
  std::int64_t period = 0;  // 0: once
  std::int64_t k = 0;       // next call is due at base + k * period
  std::uint64_t seq = 0;
  bool cancelled = false;
  int timers = 0;  // items of Impl::invokeTimers that point at it; the entry is freed only once none do
  std::int64_t due() const { return base + k * period; }
};

// A routine parked on a scaled wait, or the next call of an invoke, filed by due time then scheduling order.
// An item whose target has moved on since (stopped, re-parked, cancelled, called) is dropped when it comes up.
struct RoutineTimer {
  std::int64_t due;
  std::uint64_t seq;
  RoutineEntry* routine;
};
struct InvokeTimer {
  std::int64_t due;
  std::uint64_t seq;
  InvokeEntry* invoke;
  std::int64_t k;
};
// For std::push_heap and std::pop_heap: the earliest on top.
struct LaterTimer {
  template <class Timer>
  bool operator()(const Timer& a, const Timer& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};

// A routine or invoke call due in this frame's scheduled pass.
struct DueItem {
  std::int64_t due;
  std::uint64_t seq;
  RoutineEntry* routine;
  InvokeEntry* invoke;
  std::int64_t k;
};

struct DelayedDestroy {
  Handle<GameObject> obj;
  Handle<Component> comp;
  std::int64_t due = 0;
};

// The destroy pass's working lists, kept between passes so that a frame in which objects go allocates nothing
// for them.
struct DestroyScratch {
  std::vector<Handle<GameObject>> objs;
  std::vector<Handle<Component>> comps;
  std::vector<GameObject*> doomed, tops, freed;
  std::vector<Component*> doomedComps;
  std::vector<std::size_t> at;
  std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
  std::vector<std::pair<GameObject*, std::size_t>> topAt;
  std::vector<std::unique_ptr<GameObject>> detached, owned;
};

struct PhaseHook {
  int id;
  Phase phase;
  std::shared_ptr<std::function<void()>> fn;  // shared: a pass keeps the hooks it began with
};

struct Runtime::Impl {
  // Time, in ticks.
  std::int64_t unscaled = 0, scaled = 0, fixedTime = 0;
  std::int64_t dt = 0, scaledDt = 0;
  float deltaSeconds = 0;  // scaledDt in seconds
  float delta = 0;         // what Time::deltaTime answers: deltaSeconds, or the fixed step inside one
  std::int64_t fixedCount = 0;
  float timeScale = 1;
  int frame = 0;
  bool inFixed = false;
  void setFixed(bool fixed) {
    inFixed = fixed;
    delta = fixed ? Time::fixedDeltaTime() : deltaSeconds;
  }
  Phase phase = Phase::Destroy;
  bool inFrame = false;
  // Clock: now = clockBase + unscaled simulated time, in DateTime ticks.
  std::int64_t clockBase = 0;

  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<GameObject*> order;  // update order
  std::uint64_t nextOrderKey = 1;  // GameObject::orderKey_ grows along `order`
  // Enabled components on active objects: those waiting for their started hook, and the started ones that have
  // each per-frame hook.
  HookList starting, fixedUpdates, updates, lateUpdates;
  std::uint64_t nextSeq = 1;
  int batchDepth = 0;
  std::size_t batchStart = 0;
  std::vector<Component*> deferred;
  std::vector<GameObject*> batchTail;  // flushBatch's, reused by the next batch

  std::vector<Handle<GameObject>> destroyObjs;
  std::vector<Handle<Component>> destroyComps;
  std::vector<DelayedDestroy> delayed;
  DestroyScratch destroyScratch;

  std::vector<std::unique_ptr<RoutineEntry>> routines;
  std::uint64_t nextRoutineId = 1;
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  std::uint64_t scheduleSeq = 1;
  // Heaps (LaterTimer), so that a frame touches only what is due; routines on other waits are found by a pass
  // over `routines`, made only while parked counts some on that kind of wait.
  std::vector<RoutineTimer> routineTimers;
  std::vector<InvokeTimer> invokeTimers;
  std::vector<RoutineTimer> heldTimers;  // due, but parked in this frame: back in the heap after the pass
  std::array<int, 7> parked{};           // routines per detail::WaitKind they wait on
  bool routinesEnded = false;            // a finished routine entry may be ready to free
  bool invokesEnded = false;             // a cancelled invoke entry may be ready to free
  // Reused by the passes over routines and invokes, so a frame allocates nothing for them.
  std::vector<DueItem> dueItems;
  std::vector<RoutineEntry*> dueRoutines;

  std::map<std::string, Scenes::Builder, std::less<>> scenes;
  std::string activeScene;
  std::optional<std::string> pendingLoad;
  std::deque<std::shared_ptr<SceneLoad>> asyncLoads;
  std::map<std::string, TemplateBuilder, std::less<>> templates;

  std::vector<PhaseHook> hooks;
  std::vector<std::shared_ptr<std::function<void()>>> hookPass;  // reused by each phase's pass
  int nextHookId = 1;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services;
  int targetFps = -1;
  bool quit = false;

  // Frame and phase as one ordered number; between frames it is past the last phase.
  std::int64_t stamp() const { return std::int64_t(frame) * 16 + (inFrame ? int(phase) : 15); }
};

// Kernel operations on objects and components, with access to their engine state.
struct RuntimeAccess {
  static Runtime::Impl& im() { return Runtime::current().impl(); }

  // Brings hooks in line with the active flags of o and its subtree (created, enabled, disabled).
  static void syncTree(GameObject* o);
  static void syncComponent(Component* c);
  // Puts c in or out of the hook lists after a change of its flags.
  static void relist(Component* c);
  static void unlist(Component* c);
  // The class leaves this per-frame hook (a ListBit) at the default.
  static void lacks(Component* c, std::uint8_t bit);
  enum ListBit : std::uint8_t { Starting = 1, FixedUpdates = 2, Updates = 4, LateUpdates = 8 };
  static void flushBatch(Runtime::Impl& im);

  static void resume(Runtime::Impl& im, RoutineEntry* r);
  static void killFrame(RoutineEntry* r);
  // Files a new invoke's first call.
  static void fileInvoke(Runtime::Impl& im, InvokeEntry* e);
  static void cancelled(Runtime::Impl& im, InvokeEntry* e) {
    e->cancelled = true;
    im.invokesEnded = true;
  }
  static void stopRoutinesOf(Runtime::Impl& im, const Component* c);
  static void cancelInvokesOf(Runtime::Impl& im, const Component* c);

  // Runs disabled and destroyed hooks of everything queued (and of what those hooks queue), then frees it.
  static void runDestroyPass(Runtime::Impl& im, bool includeDelayed);
  static void switchScene(Runtime::Impl& im, const std::string& name);

  static void markQueued(GameObject* o) { o->destroyQueued_ = true; }
  static void markQueued(Component* c) { c->destroyQueued_ = true; }
  static bool queued(const Component* c) { return c->destroyQueued_ || c->tearing_; }
  static void undefer(Component* c) { c->deferred_ = false; }
  static void scheduled(Component* c) { c->scheduled_ = true; }
  static void keep(GameObject* root) {
    root->lasting_ = true;
    root->scene_ = "DontDestroyOnLoad";
  }
  static void cloned(Component* c, const CloneMap& map) { c->onCloned(map); }
  static void sortCloneMap(CloneMap& map) { map.sort(); }
  static void reserveCloneMap(CloneMap& map, std::size_t objects, std::size_t components) {
    map.objects_.reserve(objects);
    map.components_.reserve(components);
  }

  static std::unique_ptr<GameObject> detach(Runtime::Impl& im, GameObject* o);
  static GameObject* cloneTree(const GameObject& o, GameObject* parent, CloneMap& map, std::vector<Component*>& made,
                               bool top);
};

}  // namespace engine
