/*
 * Advances the game one frame per step: the clocks move first, then the phases run in a fixed
 * order from host messages to destruction and scene switch. Components reach the starting and
 * update lists through syncComponent and relist, and the phases visit those lists. Routines park
 * with a wait kind and are resumed by the phase that serves it; invokes share the scheduled phase
 * with them. Destroy requests gather until runDestroyPass runs their hooks and then frees them.
 * The state lives in Impl, and only one runtime may exist at a time.
 */
#include "engine/kernel/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/kernel/Log.h"
#include "engine/kernel/RuntimeInternal.h"
#include "engine/kernel/SlabPool.h"
#include "engine/kernel/Time.h"
#include "engine/values/DateTime.h"

namespace engine {
namespace {

// Resets the frame flag even when a hook throws.
struct FrameGuard {
  Runtime::Impl& im;
  ~FrameGuard() {
    im.inFrame = false;
    im.setFixed(false);
    // Between frames the phase reads Destroy, the last one of a frame, even when a hook threw
    // halfway through.
    im.phase = Phase::Destroy;
  }
};

// Frees the entries of routines that finished and of invokes that were cancelled or made their one call, once
// no timer item points at them.
void eraseEndedInvokes(Runtime::Impl& im) {
  // The flag spares the scan when nothing ended. An entry whose timer is still in the heap is
  // kept, and popping that last timer raises the flag again.
  if (im.invokesEnded) {
    im.invokesEnded = false;
    std::erase_if(im.invokes, [](const auto& i) { return i->cancelled && i->timers == 0; });
  }
}

void eraseEnded(Runtime::Impl& im) {
  eraseEndedInvokes(im);
  if (im.routinesEnded) {
    im.routinesEnded = false;
    std::erase_if(im.routines, [](const auto& r) { return r->finished && r->timers == 0; });
  }
}

void preorder(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) preorder(o->child(i), out);
}

}  // namespace

// ---- runtime ----

Runtime::Runtime() : impl_(std::make_unique<Impl>()) {
  // Throwing here leaves current_ on the first runtime, because the destructor does not run for an
  // object whose constructor threw.
  if (current_) throw std::logic_error("engine::Runtime: a runtime already exists");
  current_ = this;
  // Time reads the frame delta through this pointer into Impl, so the destructor has to clear it
  // before Impl goes.
  Time::delta_ = &impl_->delta;
  impl_->clockBase = DateTime::fromParts(2024, 1, 1, 8, 0, 0).ticks();
}

Runtime::~Runtime() {
  auto& im = *impl_;
  try {
    im.pendingLoad.reset();
    im.asyncLoads.clear();
    // Every root is queued, lasting ones included, so the disabled and destroyed hooks run while
    // the services still exist.
    for (auto& r : im.roots) im.destroyObjs.push_back(r.get());
    RuntimeAccess::runDestroyPass(im, false);
  } catch (const std::exception& e) {
    Log::error(std::string("engine::Runtime: a destroyed hook failed at shutdown: ") + e.what());
  }
  // Matters most when a hook threw above and routines still hold their frames. A routine that was
  // already killed has an empty handle, so its frame is not destroyed twice.
  for (auto& r : im.routines) RuntimeAccess::killFrame(r.get());
  im.routineTimers.clear();
  im.invokeTimers.clear();
  im.routines.clear();
  im.invokes.clear();
  im.starting.clear();
  im.fixedUpdates.clear();
  im.updates.clear();
  im.lateUpdates.clear();
  im.roots.clear();
  im.order.clear();
  // Services go in reverse order of creation, after every object.
  while (!im.services.empty()) im.services.pop_back();
  current_ = nullptr;
  Time::delta_ = nullptr;
}

void Runtime::noRuntime() { throw std::logic_error("engine: no Runtime exists"); }

void* Runtime::findService(std::type_index t) {
  for (auto& [k, v] : impl_->services)
    if (k == t) return v.get();
  return nullptr;
}
void Runtime::addService(std::type_index t, std::shared_ptr<void> s) { impl_->services.emplace_back(t, std::move(s)); }

Runtime::Footprint Runtime::footprint() {
  return {detail::kernelObjectsAlive.load(std::memory_order_relaxed), detail::SlabPool::slabCount()};
}

std::vector<GameObject*> Runtime::objects() const { return impl_->order; }
std::size_t Runtime::objectCount() const { return impl_->order.size(); }

std::vector<GameObject*> Runtime::roots() const {
  std::vector<GameObject*> out;
  out.reserve(impl_->roots.size());
  for (const auto& r : impl_->roots) out.push_back(r.get());
  // `order` runs by orderKey_.
  std::sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) { return updatesBefore(*a, *b); });
  return out;
}

bool Runtime::updatesBefore(const GameObject& a, const GameObject& b) { return a.orderKey_ < b.orderKey_; }

void Runtime::setTargetFrameRate(int fps) { impl_->targetFps = fps; }
int Runtime::targetFrameRate() const { return impl_->targetFps; }
bool Runtime::quitRequested() const { return impl_->quit; }
Phase Runtime::phase() const { return impl_->phase; }
bool Runtime::inFrame() const { return impl_->inFrame; }

// Tells whether c's turn to update in this frame is over. During the pass it compares c's key,
// object order first and then component sequence, with the cursor: with the cursor at object key
// 7, a component of object 5 has been passed and one of object 9 has not.
bool Runtime::updateSlotPassed(const Component& c) const {
  const auto& im = *impl_;
  if (!im.inFrame || im.phase > Phase::Update) return true;
  if (im.phase < Phase::Update) return false;
  if (!im.updates.visiting()) return true;  // the phase's hooks, after the pass
  return HookList::Key{c.owner_->orderKey_, c.seq_} < im.updates.cursor();
}

int Runtime::addPhaseHook(Phase phase, std::function<void()> fn) {
  int id = impl_->nextHookId++;
  // The function is held by shared pointer so that runHooks can keep it alive while it runs, even
  // if the hook removes itself.
  impl_->hooks.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}
void Runtime::removePhaseHook(int id) {
  std::erase_if(impl_->hooks, [id](const PhaseHook& h) { return h.id == id; });
}

void Runtime::focus(bool hasFocus) {
  auto& im = *impl_;
  // Walked by index with the size read again each time, since onFocus may create objects and grow
  // the vector, which would invalidate iterators.
  for (std::size_t i = 0; i < im.order.size(); ++i) {
    GameObject* o = im.order[i];
    for (int j = 0; j < o->componentCount(); ++j) {
      Component* c = o->component(j);
      if (c->hookEnabled_) c->onFocus(hasFocus);
    }
  }
  focusChanged.raise(hasFocus);
}

// Sets the flag and tells the components, then the subscribers. It does not stop anything itself:
// step never looks at the flag, so whoever drives the frames has to ask quitRequested.
void Runtime::quit() {
  auto& im = *impl_;
  im.quit = true;
  for (std::size_t i = 0; i < im.order.size(); ++i) {
    GameObject* o = im.order[i];
    for (int j = 0; j < o->componentCount(); ++j) {
      Component* c = o->component(j);
      if (c->hookEnabled_) c->onQuit();
    }
  }
  quitting.raise();
}

// Tests cond before the first frame and after each one, so a condition that already holds costs no
// frame. With maxSeconds 1 and dt 0.25 it runs at most four frames. dt must come to at least one
// tick, since with less the unscaled clock stands still and only cond can end the loop.
bool Runtime::runUntil(double maxSeconds, const std::function<bool()>& cond, double dt) {
  if (cond()) return true;
  const std::int64_t end = impl_->unscaled + Time::toTicks(maxSeconds);
  while (impl_->unscaled < end) {
    step(dt);
    if (cond()) return true;
  }
  return false;
}

void Runtime::step(double dtSeconds) {
  auto& im = *impl_;
  // Thrown before the guard exists, so a nested call leaves the flags of the running frame alone.
  if (im.inFrame) throw std::logic_error("engine::Runtime::step called inside a frame");
  // A negative dt counts as zero, so the unscaled clock never runs backwards. The scaled step is
  // rounded to a whole tick: 0.02 s at a time scale of 0.5 adds 0.01 s to the scaled clock.
  im.dt = std::max<std::int64_t>(0, Time::toTicks(dtSeconds));
  im.scaledDt = std::llround(double(im.dt) * double(im.timeScale));
  im.deltaSeconds = float(Time::toSeconds(im.scaledDt));
  im.delta = im.deltaSeconds;
  im.unscaled += im.dt;
  im.scaled += im.scaledDt;
  im.frame += 1;
  im.inFrame = true;
  FrameGuard guard{im};

  // The order carries meaning: objects of a scene activated here can be started in the same frame,
  // and a component started here is listed in time for this frame's fixed steps and updates.
  deliverHostMessages();
  activateReleasedScene();
  startNewComponents();
  runFixedSteps();
  runUpdates();
  runRoutinesAndInvokes();
  runTweens();
  runLateUpdates();
  resumeEndOfFrameWaits();
  destroyAndSwitchScene();
}

void Runtime::runHooks(Phase p) {
  // The hooks of the phase as the pass begins: a hook may add or remove hooks.
  auto& pass = impl_->hookPass;
  pass.clear();
  for (auto& h : impl_->hooks)
    if (h.phase == p) pass.push_back(h.fn);
  for (std::size_t i = 0; i < pass.size(); ++i) {
    // Taking the pointer out of the list keeps the function alive for the call. A hook removed
    // earlier in the same pass still runs this once.
    auto fn = std::move(pass[i]);
    (*fn)();
  }
  pass.clear();
}

void Runtime::deliverHostMessages() {
  impl_->phase = Phase::HostMessages;
  runHooks(Phase::HostMessages);
}

void Runtime::activateReleasedScene() {
  auto& im = *impl_;
  im.phase = Phase::SceneActivation;
  // At most one load is activated per frame, and only from the front: a load that is not yet
  // allowed reports 0.9 and holds back those queued behind it.
  if (!im.asyncLoads.empty()) {
    auto op = im.asyncLoads.front();
    if (op->allowActivation_) {
      im.asyncLoads.pop_front();
      RuntimeAccess::switchScene(im, op->scene_);
      // Progress and done are set before the event is raised, so a subscriber already sees the
      // load as finished.
      op->progress_ = 1;
      op->done_ = true;
      op->completed.raise();
    } else {
      op->progress_ = 0.9f;
    }
  }
  runHooks(Phase::SceneActivation);
}

void Runtime::startNewComponents() {
  auto& im = *impl_;
  im.phase = Phase::Start;
  // Components created by an onStarted in this pass get a sequence number at or above the limit
  // and wait for the next frame. If nextSeq is 40 here, number 39 may start now and number 40 may
  // not.
  const std::uint64_t limit = im.nextSeq;
  im.starting.visit([limit](Component* c) {
    if (c->seq_ < limit && !c->started_ && c->hookEnabled_ && !c->tearing_) {
      // Marked and relisted before the hook, which moves the component from the starting list to
      // the update lists. If onStarted throws, it still counts as started and is not started
      // again.
      c->started_ = true;
      RuntimeAccess::relist(c);
      c->onStarted();
    }
  });
  runHooks(Phase::Start);
}

void Runtime::runFixedSteps() {
  auto& im = *impl_;
  im.phase = Phase::Fixed;
  const std::int64_t fixedDt = Time::toTicks(Time::FixedDeltaSeconds);
  // Fixed time catches up with scaled time in whole steps and the rest carries over. If a step
  // were 20 ms and scaled time had run 50 ms ahead, two steps would run and 10 ms would stay for a
  // later frame. At a time scale of zero the clock gains nothing, so no new step falls due.
  while (im.fixedTime + fixedDt <= im.scaled) {
    im.fixedTime += fixedDt;
    im.setFixed(true);
    im.fixedUpdates.visit([](Component* c) { c->onFixedUpdate(); });
    im.setFixed(false);
    im.fixedCount += 1;
    // parked counts the routines on each kind of wait, so the scan of all routines is skipped when
    // none waits for a fixed step.
    if (im.parked[std::size_t(detail::WaitKind::FixedStep)] == 0) continue;
    auto& due = im.dueRoutines;
    due.clear();
    // A wait entered during onFixedUpdate holds the count from before the increment, so it ends
    // after this same step. A routine that waits again when resumed below holds the new count and
    // stays until the next step.
    for (auto& r : im.routines)
      if (!r->finished && !r->running && r->state.kind == detail::WaitKind::FixedStep &&
          r->state.fixedCount < im.fixedCount)
        due.push_back(r.get());
    std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->state.seq < b->state.seq; });
    for (auto* r : due) {
      im.setFixed(true);
      // Checked again because a routine resumed earlier in this list may have stopped this one.
      // The pointer still holds, since ended entries are erased only by eraseEnded, later in the
      // frame.
      if (!r->finished && r->state.kind == detail::WaitKind::FixedStep) RuntimeAccess::resume(im, r);
      im.setFixed(false);
    }
  }
  runHooks(Phase::Fixed);
}

void Runtime::runUpdates() {
  impl_->phase = Phase::Update;
  impl_->updates.visit([](Component* c) { c->onUpdate(); });
  runHooks(Phase::Update);
}

// Collects what is due from three sources, the timer heap, the other routine waits and the invoke
// heap, then sorts it into one list and runs it. Routines and invokes therefore interleave by due
// time rather than by source.
void Runtime::runRoutinesAndInvokes() {
  auto& im = *impl_;
  im.phase = Phase::Scheduled;
  using Due = DueItem;
  auto& due = im.dueItems;
  due.clear();
  // Routines on a scaled wait that is due, parked in an earlier frame.
  auto& timers = im.routineTimers;
  while (!timers.empty() && timers.front().due <= im.scaled) {
    std::pop_heap(timers.begin(), timers.end(), LaterTimer{});
    const RoutineTimer t = timers.back();
    timers.pop_back();
    RoutineEntry* r = t.routine;
    // Every new wait takes a new sequence number, so an item with another number belongs to a wait
    // that is over. It is dropped here rather than searched for in the heap when the wait ends.
    if (r->finished || r->state.kind != detail::WaitKind::Scaled || r->state.seq != t.seq) {
      if (--r->timers == 0 && r->finished) im.routinesEnded = true;
      continue;
    }
    // The stamp divided by 16 gives the frame in which the wait began: in frame 12, stamps 192 to
    // 207 all give 12 and are held. Held items are set aside until the loop ends, because pushing
    // them back at once would bring them to the front again forever. Their timers count stays, as
    // they return to the heap.
    if (r->running || r->state.stamp / 16 >= im.frame) {
      im.heldTimers.push_back(t);
      continue;
    }
    --r->timers;
    due.push_back({t.due, t.seq, r, nullptr, 0});
  }
  for (const RoutineTimer& t : im.heldTimers) {
    timers.push_back(t);
    std::push_heap(timers.begin(), timers.end(), LaterTimer{});
  }
  im.heldTimers.clear();
  // Routines on the other waits of this phase, checked in the order they were started.
  auto parkedOn = [&](detail::WaitKind k) { return im.parked[std::size_t(k)]; };
  if (parkedOn(detail::WaitKind::Realtime) + parkedOn(detail::WaitKind::NextFrame) + parkedOn(detail::WaitKind::Until) >
      0) {
    for (auto& r : im.routines) {
      if (r->finished || r->running) continue;
      auto& st = r->state;
      const bool laterFrame = st.stamp / 16 < im.frame;
      if (!laterFrame) continue;
      switch (st.kind) {
        case detail::WaitKind::Realtime:
          // These waits have no due time on the scaled clock, so they are filed as due now. With
          // the clock at 100, a scaled wait due at 90 runs before them, and those due at 100
          // follow in scheduling order.
          if (st.due <= im.unscaled) due.push_back({im.scaled, st.seq, r.get(), nullptr, 0});
          break;
        case detail::WaitKind::NextFrame:
          due.push_back({im.scaled, st.seq, r.get(), nullptr, 0});
          break;
        case detail::WaitKind::Until:
          if (!st.until || st.until()) due.push_back({im.scaled, st.seq, r.get(), nullptr, 0});
          break;
        default:
          break;
      }
    }
  }
  // Invoke calls due, each missed period of a repeating one included; its next call is filed again.
  auto& calls = im.invokeTimers;
  while (!calls.empty() && calls.front().due <= im.scaled) {
    std::pop_heap(calls.begin(), calls.end(), LaterTimer{});
    const InvokeTimer t = calls.back();
    calls.pop_back();
    InvokeEntry* inv = t.invoke;
    --inv->timers;
    if (inv->cancelled || inv->k != t.k) {
      if (inv->timers == 0 && inv->cancelled) im.invokesEnded = true;
      continue;
    }
    std::int64_t k = t.k;
    // Lists every call the clock has passed, each time computed from base so that errors do not
    // add up. With base 100, period 50, k 0 and the clock at 210, calls 0, 1 and 2 are listed for
    // 100, 150 and 200, and call 3 is filed for 250. A period of zero gives one call and no new
    // timer.
    for (;; ++k) {
      std::int64_t d = inv->base + k * inv->period;
      if (d > im.scaled) break;
      due.push_back({d, inv->seq, nullptr, inv, k});
      if (inv->period == 0) break;
    }
    if (inv->period != 0) {
      ++inv->timers;
      calls.push_back({inv->base + k * inv->period, inv->seq, inv, k});
      std::push_heap(calls.begin(), calls.end(), LaterTimer{});
    }
  }
  // The heaps hand items over in order, so the list is often sorted already.
  auto earlier = [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; };
  if (!std::is_sorted(due.begin(), due.end(), earlier)) std::stable_sort(due.begin(), due.end(), earlier);
  for (auto& d : due) {
    if (d.routine) {
      RoutineEntry* r = d.routine;
      // An earlier item may have stopped this routine, or ended this wait so that it now sits on
      // another one with a new sequence number.
      if (!r->finished && !r->running && r->state.seq == d.seq) RuntimeAccess::resume(im, r);
    } else {
      InvokeEntry* inv = d.invoke;
      if (inv->cancelled || inv->k != d.k) continue;
      // The entry is settled before the method is called: a single call is closed, and a repeating
      // one moves on to the number its next item carries.
      if (inv->period == 0)
        RuntimeAccess::cancelled(im, inv);
      else
        inv->k += 1;
      Component* c = inv->owner;
      const MethodTable* table = c->methodTable();
      // A component without a method table, or without a method of this name, makes the call do
      // nothing.
      if (auto* m = table ? table->find(inv->name) : nullptr) (*m)(*c);
    }
  }
  // Has to come after the loop, since the due list holds plain pointers to these entries.
  eraseEnded(im);
  runHooks(Phase::Scheduled);
}

void Runtime::runTweens() {
  impl_->phase = Phase::Tweens;
  runHooks(Phase::Tweens);
}

void Runtime::runLateUpdates() {
  impl_->phase = Phase::LateUpdate;
  impl_->lateUpdates.visit([](Component* c) { c->onLateUpdate(); });
  runHooks(Phase::LateUpdate);
}

void Runtime::resumeEndOfFrameWaits() {
  auto& im = *impl_;
  im.phase = Phase::EndOfFrame;
  // A wait entered earlier in this frame has a smaller stamp and ends now. One entered by a
  // routine resumed below has a stamp equal to now and waits for the next frame.
  const std::int64_t now = im.stamp();
  auto& due = im.dueRoutines;
  due.clear();
  if (im.parked[std::size_t(detail::WaitKind::EndOfFrame)] > 0)
    for (auto& r : im.routines)
      if (!r->finished && !r->running && r->state.kind == detail::WaitKind::EndOfFrame && r->state.stamp < now)
        due.push_back(r.get());
  std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->state.seq < b->state.seq; });
  for (auto* r : due)
    if (!r->finished && r->state.kind == detail::WaitKind::EndOfFrame) RuntimeAccess::resume(im, r);
  runHooks(Phase::EndOfFrame);
}

void Runtime::destroyAndSwitchScene() {
  auto& im = *impl_;
  im.phase = Phase::Destroy;
  RuntimeAccess::runDestroyPass(im, true);
  if (im.pendingLoad) {
    // The name is copied and the request cleared before the switch, so a load requested by the new
    // scene's builder is kept for later instead of being wiped.
    std::string name = *im.pendingLoad;
    im.pendingLoad.reset();
    RuntimeAccess::switchScene(im, name);
  }
  eraseEnded(im);
  runHooks(Phase::Destroy);
}

// ---- hooks and activation ----

void RuntimeAccess::syncComponent(Component* c) {
  GameObject* o = c->owner_;
  if (!c->created_ && !c->deferred_ && !c->tearing_ && !o->tearing_ && o->activeInHierarchy()) {
    c->created_ = true;
    c->onCreated();
  }
  const bool want = c->created_ && !c->tearing_ && !o->tearing_ && c->enabled_ && o->activeInHierarchy();
  if (want && !c->hookEnabled_) {
    c->hookEnabled_ = true;
    relist(c);
    c->onEnabled();
  } else if (!want && c->hookEnabled_) {
    c->hookEnabled_ = false;
    relist(c);
    c->onDisabled();
  }
}

// Works out which lists c belongs in as bits and touches only those that differ from listed_. For
// example, a component that has just started and lacks onUpdate leaves the starting list and joins
// the fixed and late ones. A paused component stays out of the frame lists but may still be
// started.
void RuntimeAccess::relist(Component* c) {
  const bool live = c->hookEnabled_ && !c->tearing_ && !c->owner_->tearing_;
  std::uint8_t want = 0;
  if (live && !c->started_) want = Starting;
  if (live && c->started_ && !c->framePaused_) want = std::uint8_t((FixedUpdates | Updates | LateUpdates) & ~c->lacks_);
  const std::uint8_t change = want ^ c->listed_;
  if (!change) return;
  auto& im = RuntimeAccess::im();
  const HookList::Key key{c->owner_->orderKey_, c->seq_};
  auto apply = [&](std::uint8_t bit, HookList& list) {
    if (!(change & bit)) return;
    if (want & bit)
      list.add(key, c);
    else
      list.remove(key);
  };
  apply(Starting, im.starting);
  apply(FixedUpdates, im.fixedUpdates);
  apply(Updates, im.updates);
  apply(LateUpdates, im.lateUpdates);
  c->listed_ = want;
}

// Takes c out of its lists without asking whether it should be there. It needs the same key c was
// added under, so it must run before the object's orderKey_ changes and before c is freed.
void RuntimeAccess::unlist(Component* c) {
  if (!c->listed_) return;
  auto& im = RuntimeAccess::im();
  const HookList::Key key{c->owner_->orderKey_, c->seq_};
  if (c->listed_ & Starting) im.starting.remove(key);
  if (c->listed_ & FixedUpdates) im.fixedUpdates.remove(key);
  if (c->listed_ & Updates) im.updates.remove(key);
  if (c->listed_ & LateUpdates) im.lateUpdates.remove(key);
  c->listed_ = 0;
}

void RuntimeAccess::lacks(Component* c, std::uint8_t bit) {
  c->lacks_ |= bit;
  relist(c);
}

// Syncs an object's components, then its children. Routines stop only on the change from active to
// inactive, after the disabled hooks have run; invokes are left alone here.
void RuntimeAccess::syncTree(GameObject* o) {
  const bool active = o->activeInHierarchy() && !o->tearing_;
  const bool was = o->cachedActive_;
  o->cachedActive_ = active;
  for (int j = 0; j < o->componentCount(); ++j) syncComponent(o->component(j));
  if (was && !active && Runtime::exists()) {
    auto& im = RuntimeAccess::im();
    for (int j = 0; j < o->componentCount(); ++j) stopRoutinesOf(im, o->component(j));
  }
  for (int i = 0; i < o->childCount(); ++i) syncTree(o->child(i));
}

void RuntimeAccess::flushBatch(Runtime::Impl& im) {
  // Swapped out so that hooks run below can defer components of their own without changing the
  // list being walked.
  std::vector<Component*> pending;
  pending.swap(im.deferred);
  // New objects of the batch go into the update order in pre-order of their trees.
  const std::size_t start = std::min(im.batchStart, im.order.size());
  for (std::size_t i = start; i < im.order.size(); ++i) im.order[i]->batchFresh_ = true;
  std::vector<GameObject*> tail;  // the storage of the last batch's
  tail.swap(im.batchTail);
  tail.clear();
  tail.reserve(im.order.size() - start);
  auto walk = [&tail](auto& self, GameObject* o) -> void {
    if (o->batchFresh_ && !o->batchPlaced_) {
      o->batchPlaced_ = true;
      tail.push_back(o);
    }
    for (auto& child : o->children_) self(self, child.get());
  };
  for (std::size_t i = start; i < im.order.size(); ++i) {
    GameObject* o = im.order[i];
    // Walks begin only at objects whose parent is not new, so each new tree is entered from its
    // top. If A and B are made first and C then goes under A, creation order A, B, C becomes A, C,
    // B.
    if (!o->parent() || !o->parent()->batchFresh_) walk(walk, o);
  }
  // Anything not reached (moved under an old object) keeps creation order.
  for (std::size_t i = start; i < im.order.size(); ++i)
    if (!im.order[i]->batchPlaced_) tail.push_back(im.order[i]);
  for (auto* o : tail) o->batchFresh_ = o->batchPlaced_ = false;
  im.order.resize(start);
  im.order.insert(im.order.end(), tail.begin(), tail.end());
  // The keys of the hook lists follow the new order. Components of the batch wait for their created hook and
  // are in no list yet; any other is taken out and put back under its new key.
  std::vector<Component*> listed;
  for (auto* o : tail)
    for (auto& c : o->components_)
      if (c->listed_) {
        listed.push_back(c.get());
        unlist(c.get());
      }
  // The new keys are higher than those handed out before, and the tail stands last, so order stays
  // sorted by key. The binary search in runDestroyPass relies on that.
  for (auto* o : tail) o->orderKey_ = im.nextOrderKey++;
  for (auto* c : listed) relist(c);
  tail.clear();
  if (tail.capacity() > im.batchTail.capacity()) im.batchTail.swap(tail);

  std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
    auto pa = a->owner_->orderKey_, pb = b->owner_->orderKey_;
    return pa != pb ? pa < pb : a->seq_ < b->seq_;
  });
  // All marks are cleared before the first hook runs, since syncComponent withholds the created
  // hook from a deferred component and one hook may activate another member of the batch.
  for (auto* c : pending) c->deferred_ = false;
  // Created (and enabled) hooks of the whole batch, in that order.
  for (auto* c : pending) syncComponent(c);
  for (auto* c : pending) c->owner_->cachedActive_ = c->owner_->activeInHierarchy();
  // The next batch (the next soldier) reuses the list's storage.
  if (im.deferred.empty() && im.deferred.capacity() < pending.capacity()) {
    pending.clear();
    im.deferred.swap(pending);
  }
}

// ---- routines ----

namespace detail {
// Records the wait in the state only; for a scaled wait, resume files the timer once the routine
// has given up control. Negative seconds count as zero, which still waits for a later frame
// because of the stamp.
void parkRoutine(RoutineState& st, WaitKind kind, double seconds, std::function<bool()> until) {
  auto& im = RuntimeAccess::im();
  st.kind = kind;
  st.stamp = im.stamp();
  st.fixedCount = im.fixedCount;
  st.seq = im.scheduleSeq++;
  st.until = std::move(until);
  switch (kind) {
    case WaitKind::Scaled:
      st.due = im.scaled + std::max<std::int64_t>(0, Time::toTicks(seconds));
      break;
    case WaitKind::Realtime:
      st.due = im.unscaled + std::max<std::int64_t>(0, Time::toTicks(seconds));
      break;
    default:
      st.due = 0;
      break;
  }
}
}  // namespace detail

namespace {
// Moves r's place in Impl::parked to the kind of wait it is on now.
void recount(Runtime::Impl& im, RoutineEntry* r) {
  // counted remembers the kind r was last counted under, so state.kind can change freely between
  // two calls.
  im.parked[std::size_t(r->counted)] -= 1;
  r->counted = r->state.kind;
  im.parked[std::size_t(r->counted)] += 1;
}
}  // namespace

// Destroys the coroutine with its locals and any child it awaits, but leaves the entry in place,
// since timers and due lists may still point at it. It must not be called on a routine that is
// running, because only a suspended coroutine may be destroyed.
void RuntimeAccess::killFrame(RoutineEntry* r) {
  if (r->top) r->top.destroy();
  r->top = {};
  r->finished = true;
  r->state.kind = detail::WaitKind::None;
  auto& im = RuntimeAccess::im();
  recount(im, r);
  im.routinesEnded = true;
}

void RuntimeAccess::resume(Runtime::Impl& im, RoutineEntry* r) {
  r->running = true;
  // Cleared so that a kind still at None after the resume shows that the routine did not park on
  // an engine wait.
  r->state.kind = detail::WaitKind::None;
  recount(im, r);
  auto leaf = r->state.leaf;
  leaf.resume();
  r->running = false;
  if (r->top.done()) {
    // Copied out first, because killFrame destroys the promise that holds it. The exception is
    // rethrown only after the entry is cleaned up.
    auto error = r->top.promise().error;
    killFrame(r);
    if (error) std::rethrow_exception(error);
  } else if (r->stopped || r->state.kind == detail::WaitKind::None) {
    // Stopped while it ran, or suspended on something that is not an engine wait.
    killFrame(r);
  } else {
    recount(im, r);
    if (r->state.kind == detail::WaitKind::Scaled) {
      ++r->timers;
      im.routineTimers.push_back({r->state.due, r->state.seq, r});
      std::push_heap(im.routineTimers.begin(), im.routineTimers.end(), LaterTimer{});
    }
  }
}

// Files call number 0, due at base. Later calls of a repeating invoke are filed as each one falls
// due.
void RuntimeAccess::fileInvoke(Runtime::Impl& im, InvokeEntry* e) {
  ++e->timers;
  im.invokeTimers.push_back({e->base, e->seq, e, 0});
  std::push_heap(im.invokeTimers.begin(), im.invokeTimers.end(), LaterTimer{});
}

void RuntimeAccess::stopRoutinesOf(Runtime::Impl& im, const Component* c) {
  if (!c->scheduled_) return;  // nothing of c's in the list
  for (auto& r : im.routines) {
    if (r->owner != c || r->finished) continue;
    // A routine can stop its own component's routines while it runs. It is only marked then, and
    // resume kills it once it suspends.
    if (r->running)
      r->stopped = true;
    else
      killFrame(r.get());
  }
}

void RuntimeAccess::cancelInvokesOf(Runtime::Impl& im, const Component* c) {
  if (!c->scheduled_) return;
  for (auto& i : im.invokes)
    if (i->owner == c) cancelled(im, i.get());
}

// ---- destroy ----

std::unique_ptr<GameObject> RuntimeAccess::detach(Runtime::Impl& im, GameObject* o) {
  auto& list = o->parent_ ? o->parent_->children_ : im.roots;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == o) {
      std::unique_ptr<GameObject> p = std::move(*it);
      list.erase(it);
      o->parent_ = nullptr;
      o->transform_.invalidate();
      return p;
    }
  }
  return nullptr;
}

// Works in two stages. Rounds of teardown run the hooks until no request is left, while every
// doomed object is still in memory and can be reached by the others. Only then are they taken out
// of all lists and freed.
void RuntimeAccess::runDestroyPass(Runtime::Impl& im, bool includeDelayed) {
  if (im.destroyObjs.empty() && im.destroyComps.empty() && im.delayed.empty()) return;
  // Taken for the pass and handed back cleared; a pass begun inside this one would start from empty lists.
  DestroyScratch s = std::move(im.destroyScratch);
  // Runs on every way out, a throwing hook included, so the scratch lists always go back empty
  // with their storage.
  struct GiveBack {
    Runtime::Impl& im;
    DestroyScratch& s;
    ~GiveBack() {
      s.objs.clear();
      s.comps.clear();
      s.doomed.clear();
      s.tops.clear();
      s.freed.clear();
      s.doomedComps.clear();
      s.at.clear();
      s.lists.clear();
      s.topAt.clear();
      s.detached.clear();
      s.owned.clear();
      im.destroyScratch = std::move(s);
    }
  } giveBack{im, s};
  auto& doomed = s.doomed;
  auto& doomedComps = s.doomedComps;
  auto teardown = [](Component* c) {
    c->tearing_ = true;
    // The enabled state is saved and then cleared before the hooks, so that relist drops the
    // component and nothing disables it a second time. One that was never created gets no
    // destroyed hook.
    const bool wasEnabled = c->hookEnabled_;
    c->hookEnabled_ = false;
    relist(c);
    if (wasEnabled) c->onDisabled();
    if (c->created_) c->onDestroyed();
  };
  // Marks o's subtree torn down, in pre-order, and lists what was not yet.
  auto mark = [&doomed](auto& self, GameObject* o) -> void {
    if (!o->tearing_) {
      o->tearing_ = true;
      doomed.push_back(o);
    }
    for (auto& child : o->children_) self(self, child.get());
  };
  for (;;) {
    // The requests swap with the pass's lists, so both keep their storage.
    s.objs.clear();
    s.comps.clear();
    s.objs.swap(im.destroyObjs);
    s.comps.swap(im.destroyComps);
    if (includeDelayed) {
      for (auto it = im.delayed.begin(); it != im.delayed.end();) {
        if (it->due <= im.scaled) {
          // A delayed request whose target has already gone is dropped without a word.
          if (it->obj.alive()) s.objs.push_back(it->obj);
          if (it->comp.alive()) s.comps.push_back(it->comp);
          it = im.delayed.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (s.objs.empty() && s.comps.empty()) break;
    const std::size_t batch = doomed.size();
    for (auto& h : s.objs) {
      GameObject* o = h.get();
      if (!o || o->tearing_) continue;
      mark(mark, o);
    }
    const std::size_t batchComps = doomedComps.size();
    for (auto& h : s.comps) {
      Component* c = h.get();
      // Objects were marked just above, so a component whose object also goes is left to the
      // object's own teardown. Marking it here also filters out a component requested twice.
      if (!c || c->tearing_ || c->owner_->tearing_) continue;
      c->tearing_ = true;
      doomedComps.push_back(c);
    }
    // By index: the hooks may queue more, which the next round takes.
    for (std::size_t i = batch, n = doomed.size(); i < n; ++i)
      for (int j = 0; j < doomed[i]->componentCount(); ++j) teardown(doomed[i]->component(j));
    for (std::size_t i = batchComps, n = doomedComps.size(); i < n; ++i) teardown(doomedComps[i]);
  }
  if (doomed.empty() && doomedComps.empty()) return;

  // Free: first single components, then the topmost doomed objects with everything now below them.
  // Routines and invokes stop component by component; one that never had any (a soldier's trees and skins) is
  // skipped without a look at either list.
  auto stopAll = [&](const Component* c) {
    stopRoutinesOf(im, c);
    cancelInvokesOf(im, c);
  };
  // The erase frees the component, so the hook lists, routines and invokes have to let go of it
  // first.
  for (auto* c : doomedComps) {
    unlist(c);
    stopAll(c);
    auto& list = c->owner_->components_;
    std::erase_if(list, [c](const auto& p) { return p.get() == c; });
  }
  auto& tops = s.tops;
  // A top is a doomed object whose parent is not doomed. When a parent and its child are both
  // doomed only the parent is a top, and freeing it frees the child.
  for (auto* o : doomed) o->doomed_ = true;
  for (auto* o : doomed)
    if (!o->parent_ || !o->parent_->doomed_) tops.push_back(o);
  for (auto* o : doomed) o->doomed_ = false;
  // Everything below the tops goes, whatever came under them during the pass.
  auto& freed = s.freed;
  for (auto* t : tops) preorder(t, freed);
  std::size_t kept = 0;
  // One top can lie below another when an object that was not doomed stands between them, so the
  // same object may turn up twice. freeing_ keeps the first.
  for (auto* o : freed)
    if (!o->freeing_) {
      o->freeing_ = true;
      freed[kept++] = o;
    }
  freed.resize(kept);
  for (auto* o : freed) {
    o->life_.end();
    for (int j = 0; j < o->componentCount(); ++j) {
      Component* c = o->component(j);
      unlist(c);
      c->life_.end();
      stopAll(c);
    }
  }
  // `order` runs by orderKey_: each freed object is found by its key and the list closes up once from the first,
  // rather than a lookup per object of the scene.
  auto& at = s.at;
  for (GameObject* o : freed) {
    // A tree made at once (a clone) lies in one run of `order`, in the pre-order it is freed in.
    if (!at.empty() && at.back() + 1 < im.order.size() && im.order[at.back() + 1] == o) {
      at.push_back(at.back() + 1);
      continue;
    }
    auto it = std::lower_bound(im.order.begin(), im.order.end(), o->orderKey_,
                               [](const GameObject* a, std::uint64_t key) { return a->orderKey_ < key; });
    if (it == im.order.end() || *it != o) {  // not where its key says: look everywhere
      at.clear();
      std::erase_if(im.order, [](GameObject* x) { return x->freeing_; });
      break;
    }
    at.push_back(std::size_t(it - im.order.begin()));
  }
  if (!at.empty()) {
    // Positions come in the order objects are freed, which need not be that of the list, and the
    // single closing pass needs them rising. With A B C D E and positions 1 and 3, C moves to 1, E
    // moves to 2 and the size becomes 3.
    std::sort(at.begin(), at.end());
    std::size_t out = at.front(), k = 0;
    for (std::size_t i = at.front(); i < im.order.size(); ++i) {
      if (k < at.size() && at[k] == i) {
        ++k;
        continue;
      }
      im.order[out++] = im.order[i];
    }
    im.order.resize(out);
  }
  // Done while the owners are still in memory, since the test reads them; flushBatch would
  // otherwise meet freed components.
  std::erase_if(im.deferred, [](Component* c) { return c->owner_->freeing_; });
  eraseEndedInvokes(im);
  // The tops leave their parents' lists (or the roots), each list closing up once however many of its children
  // go (a burst of soldiers leaving one parent), and are freed in the order they were chosen.
  auto& lists = s.lists;
  for (auto* t : tops) {
    t->freedTop_ = true;
    lists.push_back(t->parent_ ? &t->parent_->children_ : &im.roots);
  }
  // Sorted by address only to remove duplicates, so that each list is closed up once.
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  auto& detached = s.detached;
  for (auto* list : lists) {
    auto out = list->begin();
    // Until the first top leaves, out and p are the same element; a unique_ptr moved onto itself
    // keeps its object.
    for (auto& p : *list) {
      if (p->freedTop_)
        detached.push_back(std::move(p));
      else
        *out++ = std::move(p);
    }
    list->erase(out, list->end());
  }
  auto& topAt = s.topAt;
  for (std::size_t i = 0; i < tops.size(); ++i) topAt.emplace_back(tops[i], i);
  // Sorted by pointer so that each detached object can look up its place among the tops. If the
  // tops were chosen as T2, T0 and come off their list as T0, T2, they still land in owned as T2,
  // T0.
  std::sort(topAt.begin(), topAt.end());
  auto& owned = s.owned;
  owned.resize(tops.size());
  for (auto& p : detached) {
    GameObject* o = p.get();
    o->freedTop_ = false;
    o->parent_ = nullptr;
    o->transform_.invalidate();
    auto it = std::lower_bound(topAt.begin(), topAt.end(), std::pair<GameObject*, std::size_t>(o, 0));
    owned[it->second] = std::move(p);
  }
  for (auto* t : tops) t->freedTop_ = false;  // one its parent's list did not hold
  // Reset one by one to fix the order. By now neither order nor any remaining parent holds these
  // objects.
  for (auto& p : owned) p.reset();
}

void RuntimeAccess::switchScene(Runtime::Impl& im, const std::string& name) {
  auto it = im.scenes.find(name);
  // An unknown name is logged and the current scene stays as it is.
  if (it == im.scenes.end()) {
    Log::error("Scene '" + name + "' is not registered");
    return;
  }
  for (auto& r : im.roots)
    if (!r->lasting_) im.destroyObjs.push_back(r.get());
  // The old scene is destroyed at once, before the builder runs, so the new one does not build
  // among its leftovers. Lasting roots stay, and delayed requests keep waiting for their time.
  runDestroyPass(im, false);
  im.activeScene = name;
  Scenes::Builder builder = it->second;  // the builder may re-register scenes
  BuildScope scope;
  builder();
}

}  // namespace engine
