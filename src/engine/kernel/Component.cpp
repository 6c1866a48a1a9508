/*
 * Carries out the component calls that reach into the runtime: switching hooks on and off, running
 * routines and scheduling methods by name. Routines and pending calls live in lists owned by the
 * runtime and are tagged with their owner, so the code here finds them by scanning those lists.
 * The scheduled_ flag lets several of the queries and cancels skip the scan for a component that
 * never used either.
 */
#include "engine/kernel/Component.h"

#include <typeinfo>

#include "engine/kernel/Log.h"
#include "engine/kernel/RuntimeInternal.h"
#include "engine/kernel/Time.h"

namespace engine {

// A class's own entries are searched before its base's, so a name listed in both resolves to the
// derived one. The pointer aims into the table and is good only as long as the table lives.
const MethodTable::Method* MethodTable::find(std::string_view name) const {
  for (const MethodTable* t = this; t; t = t->base_)
    for (auto& [n, m] : t->entries_)
      if (n == name) return &m;
  return nullptr;
}

Component::~Component() = default;

void Component::onFixedUpdate() { RuntimeAccess::lacks(this, RuntimeAccess::FixedUpdates); }
void Component::onUpdate() { RuntimeAccess::lacks(this, RuntimeAccess::Updates); }
void Component::onLateUpdate() { RuntimeAccess::lacks(this, RuntimeAccess::LateUpdates); }

void Component::setFrameHooksPaused(bool paused) {
  if (framePaused_ == paused) return;
  framePaused_ = paused;
  // Without an owner or a runtime only the flag changes.
  if (owner_ && Runtime::exists()) RuntimeAccess::relist(this);
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) RuntimeAccess::syncComponent(this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  // An empty routine gives an empty handle without a log entry, unlike the refusal below.
  if (!routine.valid()) return {};
  if (!owner_ || tearing_ || owner_->tearing_ || !owner_->activeInHierarchy()) {
    Log::error("startRoutine: the routine cannot start because the object '" + (owner_ ? owner_->name() : "") +
               "' is inactive");
    return {};
  }
  auto& im = RuntimeAccess::im();
  auto entry = std::make_unique<RoutineEntry>();
  RoutineEntry* r = entry.get();
  r->id = im.nextRoutineId++;
  r->owner = this;
  scheduled_ = true;
  r->top = routine.release();
  // The state link and the leaf must be set before resume, which runs the body at once.
  r->top.promise().state = &r->state;
  r->state.leaf = r->top;
  // Entries are separate heap objects, so r stays valid if the routine starts others and this list
  // grows.
  im.routines.push_back(std::move(entry));
  RuntimeAccess::resume(im, r);
  return {r->id};
}

void Component::stopRoutine(RoutineHandle h) {
  if (!h || !scheduled_ || !Runtime::exists()) return;
  for (auto& r : RuntimeAccess::im().routines) {
    if (r->id != h.id || r->owner != this || r->finished) continue;
    // A running routine may be the very one making this call, and its frame cannot be destroyed
    // while it executes, so it is only flagged.
    if (r->running)
      r->stopped = true;
    else
      RuntimeAccess::killFrame(r.get());
  }
}

void Component::stopAllRoutines() {
  if (Runtime::exists()) RuntimeAccess::stopRoutinesOf(RuntimeAccess::im(), this);
}

bool Component::isRunning(RoutineHandle h) const {
  if (!h || !scheduled_ || !Runtime::exists()) return false;
  // A routine flagged as stopped counts as not running, even while its body is still finishing.
  for (auto& r : RuntimeAccess::im().routines)
    if (r->id == h.id && r->owner == this) return !r->finished && !r->stopped;
  return false;
}

namespace {

void schedule(Component* c, const MethodTable* table, std::string_view method, double first, double period,
              bool repeating) {
  if (!table || !table->find(method)) {
    Log::error("invoke: '" + std::string(method) + "' is not a method of " +
               (c->gameObject() ? "'" + c->gameObject()->name() + "'" : std::string("a detached component")));
    return;
  }
  // Calls fall due at base + k * period, which would never move forward with a period of zero.
  if (repeating && period <= 0) {
    Log::error("invokeRepeating: '" + std::string(method) + "' needs a period above 0");
    return;
  }
  auto& im = RuntimeAccess::im();
  auto e = std::make_unique<InvokeEntry>();
  e->owner = c;
  RuntimeAccess::scheduled(c);
  e->name = std::string(method);
  // A negative delay counts as zero: at scaled time 100, a first of -2 gives a base of 100.
  e->base = im.scaled + std::max<std::int64_t>(0, Time::toTicks(first));
  e->period = repeating ? Time::toTicks(period) : 0;
  e->seq = im.scheduleSeq++;
  RuntimeAccess::fileInvoke(im, e.get());
  im.invokes.push_back(std::move(e));
}

}  // namespace

void Component::invoke(std::string_view method, double delay) {
  if (tearing_) return;
  schedule(this, methodTable(), method, delay, 0, false);
}

void Component::invokeRepeating(std::string_view method, double first, double period) {
  if (tearing_) return;
  schedule(this, methodTable(), method, first, period, true);
}

void Component::cancelInvoke(std::string_view method) {
  if (!scheduled_ || !Runtime::exists()) return;
  auto& im = RuntimeAccess::im();
  // Goes through the whole list, since one name can have several pending calls.
  for (auto& i : im.invokes)
    if (i->owner == this && i->name == method) RuntimeAccess::cancelled(im, i.get());
}

void Component::cancelInvoke() {
  if (Runtime::exists()) RuntimeAccess::cancelInvokesOf(RuntimeAccess::im(), this);
}

bool Component::isInvoking(std::string_view method) const {
  if (!scheduled_ || !Runtime::exists()) return false;
  // Cancelled entries can still be in the list and must not count.
  for (auto& i : RuntimeAccess::im().invokes)
    if (i->owner == this && !i->cancelled && i->name == method) return true;
  return false;
}

bool Component::isInvoking() const {
  if (!scheduled_ || !Runtime::exists()) return false;
  for (auto& i : RuntimeAccess::im().invokes)
    if (i->owner == this && !i->cancelled) return true;
  return false;
}

}  // namespace engine
