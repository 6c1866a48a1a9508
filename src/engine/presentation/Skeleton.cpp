#include "engine/presentation/Skeleton.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <vector>

#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Trace.h"

namespace engine {

// The quiet skeletons of the runtime, the log of the frames' delta times they replay from, and the times at
// which they must be back. Just before the update pass (a fixed-phase hook) the frame is logged and the
// skeletons whose next step might not be quiet rejoin the pass.
struct Skeleton::Quiet {
  // Track time kept between a quiet skeleton's bound and the time at which it is brought back, far above the
  // rounding of the sums compared.
  static constexpr double kMargin = 1e-4;
  static inline Quiet* live = nullptr;
  static constexpr std::size_t kRound = 1024;

  struct Slot {
    Skeleton* skeleton = nullptr;
    std::uint32_t ticket = 0;
  };
  struct Wake {
    double at;  // on `clock`
    std::uint64_t order;
    std::uint32_t slot, ticket;
  };

  std::vector<float> log;  // delta time of the frames from `base` on
  std::uint64_t base = 0, logged = 0;
  int loggedFrame = -1;  // Time::frameCount() when the last frame was logged
  double clock = 0;      // sum of the logged delta times
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<Wake> heap;
  std::uint64_t nextOrder = 0;
  std::vector<Skeleton*> due;
  std::size_t cursor = 0;  // the next slot to catch up

  Quiet() {
    live = this;
    Runtime::current().addPhaseHook(Phase::Fixed, [this] { frame(); });
    AnimationLibrary::changing = &libraryChanging;
  }
  ~Quiet() {
    if (live == this) live = nullptr;
  }
  static Quiet& get() { return live ? *live : Runtime::current().service<Quiet>(); }

  std::size_t count() const { return slots.size() - freeSlots.size(); }
  struct Later {
    bool operator()(const Wake& a, const Wake& b) const { return a.at != b.at ? a.at > b.at : a.order > b.order; }
  };
  static constexpr Later later{};
  bool valid(const Wake& w) const { return slots[w.slot].skeleton && slots[w.slot].ticket == w.ticket; }

  std::uint32_t enter(Skeleton* s, double at) {
    std::uint32_t i;
    if (!freeSlots.empty()) {
      i = freeSlots.back();
      freeSlots.pop_back();
    } else {
      i = std::uint32_t(slots.size());
      slots.push_back({});
    }
    slots[i].skeleton = s;
    if (at != std::numeric_limits<double>::infinity()) {
      // Items of skeletons that left early are dropped as they come up, or all at once when they pile up.
      if (heap.size() > 64 && heap.size() > 2 * count()) {
        std::erase_if(heap, [this](const Wake& w) { return !valid(w); });
        std::make_heap(heap.begin(), heap.end(), later);
      }
      heap.push_back({at, nextOrder++, i, slots[i].ticket});
      std::push_heap(heap.begin(), heap.end(), later);
    }
    return i;
  }
  void leave(std::uint32_t i) {
    slots[i].skeleton = nullptr;
    ++slots[i].ticket;
    freeSlots.push_back(i);
  }

  void frame() {
    if (count() == 0) {
      log.clear();
      base = logged;
    } else {
      catchUp();
    }
    const float dt = Time::deltaTime();
    log.push_back(dt);
    ++logged;
    loggedFrame = Time::frameCount();
    clock += double(dt);
    due.clear();
    while (!heap.empty() && heap.front().at <= clock) {
      std::pop_heap(heap.begin(), heap.end(), later);
      const Wake w = heap.back();
      heap.pop_back();
      if (valid(w)) due.push_back(slots[w.slot].skeleton);
    }
    for (Skeleton* s : due) s->leaveQuiet();
  }

  // Before this frame is logged (all logged frames are past every slot): a slice of the quiet skeletons plays
  // what it missed, in turn, so that each catches up at least every kRound frames and the log drops what all
  // have played. It stays short however long a skeleton stays quiet, and no frame replays them all at once.
  void catchUp() {
    for (std::size_t n = (slots.size() + kRound - 1) / kRound; n > 0; --n) {
      if (cursor >= slots.size()) cursor = 0;
      if (Skeleton* s = slots[cursor].skeleton) s->replayTo(logged);
      ++cursor;
    }
    if (log.size() < 2 * kRound) return;
    std::uint64_t oldest = logged;
    for (const Slot& sl : slots)
      if (sl.skeleton) oldest = std::min(oldest, sl.skeleton->applied_);
    if (logged - oldest >= 2 * kRound) {
      // Not expected with the turns above; all catch up at once.
      for (const Slot& sl : slots)
        if (sl.skeleton) sl.skeleton->replayTo(logged);
      oldest = logged;
    }
    log.erase(log.begin(), log.begin() + std::ptrdiff_t(oldest - base));
    base = oldest;
  }

  // A library change ends every quiet stretch first, while the clips played are still in place.
  static void libraryChanging() {
    if (!live || !Runtime::exists()) return;
    std::vector<Skeleton*> all;
    for (const Slot& s : live->slots)
      if (s.skeleton) all.push_back(s.skeleton);
    for (Skeleton* s : all) s->leaveQuiet();
  }
};

Skeleton::Skeleton(std::string skeletonName)
    : state_(AnimationLibrary::find(skeletonName), skeletonName), skeletonName_(std::move(skeletonName)) {
  bind();
}

// A clone plays nothing yet: it has the same skeleton, skin, colour and speed, with empty tracks.
Skeleton::Skeleton(const Skeleton& o)
    : Component(o),
      timeScale_(o.timeScale_),
      state_(AnimationLibrary::find(o.skeletonName_), o.skeletonName_),
      skeletonName_(o.skeletonName_),
      skin_(o.skin_),
      color_(o.color_),
      flipX_(o.flipX_) {
  bind();
}

void Skeleton::bind() {
  state_.listener.start = nullptr;
  hearStarts();
  state_.listener.complete = nullptr;
  hearCompletions();
  state_.listener.end = [this](const TrackEntry& e) { ended.raise(e); };
  state_.listener.event = [this](const TrackEntry& e, const AnimationEventData& ev) { eventFired.raise(e, ev); };
}

// Before a completion listener connects: the steps that passed unheard are played, and completions are heard
// from this one on.
void Skeleton::hearCompletions() {
  if (state_.listener.complete) return;
  rejoin();
  state_.listener.complete = [this](const TrackEntry& e) { completed.raise(e); };
}

// Before a start listener connects, as for completions.
void Skeleton::hearStarts() {
  if (state_.listener.start) return;
  rejoin();
  state_.listener.start = [this](const TrackEntry& e) { started.raise(e); };
}

void Skeleton::setSkeletonName(std::string name) {
  rejoin();
  skeletonName_ = std::move(name);
  state_ = AnimationState(AnimationLibrary::find(skeletonName_), skeletonName_);
  bind();
}

// A quiet skeleton whose end nobody hears stays quiet when the new entry's first steps are: no round trip
// through the update list.
std::shared_ptr<const TrackEntry> Skeleton::setAnimation(int track, std::string_view name, bool loop) {
  const bool stayQuiet = quiet_ && quietAllowed && ended.empty();
  if (stayQuiet) {
    const std::uint64_t to = dueFrames();
    // The missed steps only add to the entry's time: an entry replaced here that nothing else holds goes
    // unseen, so they are not played.
    if (!state_.armedEntryDroppedBySet(track)) replayTo(to);
    applied_ = to;  // the steps logged past it are the new entry's
    Quiet::live->leave(quietSlot_);
    quiet_ = false;
  } else {
    rejoin();
  }
  // Re-read the library: data loaded after the component was made still applies.
  if (!state_.data()) state_.setData(AnimationLibrary::find(skeletonName_));
  if (Trace::enabled()) Trace::record(TraceKind::AnimationSet, skeletonName_, name, {track, int(loop)});
  auto entry = state_.setAnimation(track, name, loop);
  if (stayQuiet) {
    double wakeAt = 0;
    if (quietAhead(wakeAt)) {
      quietSlot_ = Quiet::live->enter(this, wakeAt);
      quiet_ = true;
    } else {
      setFrameHooksPaused(false);
    }
  }
  return entry;
}

std::shared_ptr<const TrackEntry> Skeleton::addAnimation(int track, std::string_view name, bool loop, double delay) {
  rejoin();
  if (!state_.data()) state_.setData(AnimationLibrary::find(skeletonName_));
  if (Trace::enabled()) Trace::record(TraceKind::AnimationAdded, skeletonName_, name, {track, int(loop)});
  return state_.addAnimation(track, name, loop, delay);
}

bool Skeleton::hasAnimation(std::string_view name) const {
  const SkeletonData* d = AnimationLibrary::find(skeletonName_);
  return d && d->find(name);
}

void Skeleton::setSkin(std::string_view skin) {
  const SkeletonData* d = AnimationLibrary::find(skeletonName_);
  if (d && !d->skins.empty() && !d->hasSkin(skin))
    Log::warning("Skin not found: " + std::string(skin) + " (" + skeletonName_ + ")");
  skin_ = std::string(skin);
  if (Trace::enabled()) Trace::record(TraceKind::SkinSet, skeletonName_, skin);
}

Skeleton::~Skeleton() {
  if (quiet_ && Quiet::live) Quiet::live->leave(quietSlot_);
}

void Skeleton::onUpdate() {
  state_.update(double(Time::deltaTime()) * timeScale_);
  if (quietAllowed) tryQuiet();
}

void Skeleton::onDisabled() { rejoin(); }

void Skeleton::tryQuiet() {
  if (!isActiveAndEnabled()) return;  // a listener turned it off during the step
  if (state_.listener.complete && completed.empty()) state_.listener.complete = nullptr;
  if (state_.listener.start && started.empty()) state_.listener.start = nullptr;
  Quiet& q = Quiet::get();
  if (q.loggedFrame != Time::frameCount()) return;  // the log begins with a later frame
  applied_ = q.logged;
  double at = 0;
  if (!quietAhead(at)) return;
  quietSlot_ = q.enter(this, at);
  quiet_ = true;
  setFrameHooksPaused(true);
}

bool Skeleton::quietAhead(double& wakeAt) const {
  const double room = state_.quietBound() - Quiet::kMargin - state_.quietTime();
  // Leaving and rejoining the update list costs about as much as several steps: only worth it some frames
  // ahead of the bound (which also rules out a bound already near).
  const double step = double(Time::deltaTime()) * timeScale_;
  if (!(room > 8 * step)) return false;
  const Quiet& q = *Quiet::live;
  // The clock where the state stands: the frames logged past applied_ are still to be played.
  double clock = q.clock;
  for (std::uint64_t f = applied_; f < q.logged; ++f) clock -= double(q.log[std::size_t(f - q.base)]);
  wakeAt = timeScale_ > 0 ? clock + room / double(timeScale_) : std::numeric_limits<double>::infinity();
  // Those frames must fall short of the wake, or the check that brings the skeleton back is past already.
  return wakeAt > q.clock;
}

std::uint64_t Skeleton::dueFrames() const {
  const Quiet& q = *Quiet::live;
  std::uint64_t to = q.logged;
  // This frame is logged before the update pass; its step is due once the pass is past this skeleton.
  if (q.loggedFrame == Time::frameCount() && !Runtime::current().updateSlotPassed(*this)) --to;
  return to;
}

void Skeleton::settleQuiet() { replayTo(dueFrames()); }

void Skeleton::replayTo(std::uint64_t to) {
  Quiet& q = *Quiet::live;
  if (timeScale_ == 0 && !state_.quietStarting()) {
    applied_ = std::max(applied_, to);  // steps of 0: the time stands
    return;
  }
  while (applied_ < to) {
    const float* dts = q.log.data() + (applied_ - q.base);
    const std::size_t n = std::size_t(to - applied_);
    const std::size_t done = state_.updateQuiet(dts, n, timeScale_);
    applied_ += done;
    if (done < n) {
      // The bound keeps a wide margin; should a step still not be quiet, it is taken the full way, late.
      assert(!"a replayed step of a quiet skeleton was not quiet");
      state_.update(double(dts[done]) * timeScale_);
      ++applied_;
    }
  }
}

void Skeleton::leaveQuiet() {
  settleQuiet();
  Quiet::live->leave(quietSlot_);
  quiet_ = false;
  setFrameHooksPaused(false);
}

}  // namespace engine
