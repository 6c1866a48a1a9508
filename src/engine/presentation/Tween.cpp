#include "engine/presentation/Tween.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"

namespace engine {

namespace detail {

struct Playing;

// Time comparisons allow for the rounding of summed frame times (21 frames of 1/60 s are 0.35 s).
constexpr double kEps = 1e-9;

class Animation {
 public:
  virtual ~Animation() = default;

  // Advances by dt. Returns the time left over when the animation finished during this call, or a negative value
  // while it runs on. Completion callbacks run inside.
  virtual double advance(double dt) = 0;
  // Jumps to the end and runs the callbacks still due.
  virtual void completeNow() = 0;
  virtual bool targetsAlive() const = 0;
  virtual bool actsOn(const void* key) const = 0;

  bool active = true;   // not killed and not finished
  bool nested = false;  // owned by a sequence, not advanced on its own
  bool paused = false;
  // The playing list that holds it, and the key its index counts it under (see Playing).
  Playing* listedIn = nullptr;
  const void* listedKey = nullptr;
  bool sequence = false;
  std::function<void()> onComplete;

 protected:
  void finish() {
    if (!active) return;
    active = false;
    auto cb = std::move(onComplete);  // the callback may drop the last handle to this node
    onComplete = nullptr;
    if (cb) cb();
    release();
  }

 public:
  // Drops what the finished or killed node captured, so callbacks that hold handles form no cycle.
  virtual void release() { onComplete = nullptr; }
};

class TweenNode : public Animation {
 public:
  std::unique_ptr<Driver> driver;  // none: nothing but time passes
  TweenTarget target;
  double duration = 0;
  double speed = 0;
  double delay = 0;
  Ease ease = Ease::Default;
  bool relative = false;
  int loops = 1;
  bool yoyo = false;

  bool started = false;
  double waited = 0;
  double elapsed = 0;
  int loopsDone = 0;

  bool targetsAlive() const override { return target.isAlive(); }
  bool actsOn(const void* key) const override { return key != nullptr && target.key == key; }
  void release() override {
    Animation::release();
    driver.reset();
  }

  void start() {
    started = true;
    if (driver) driver->begin(relative);
    if (speed > 0) duration = driver ? driver->distance() / speed : 0;
  }

  void applyAt(double t) {
    bool backwards = yoyo && (loopsDone % 2 == 1);
    if (driver) driver->apply(evaluate(ease, backwards ? 1 - t : t));
  }

  double advance(double dt) override {
    if (!active) return dt;
    if (!started) {
      if (waited + dt < delay - kEps) {
        waited += dt;
        return -1;
      }
      dt = std::max(0.0, dt - (delay - waited));
      waited = delay;
      start();
    }
    elapsed += dt;
    for (;;) {
      if (duration > kEps && elapsed < duration - kEps) {
        applyAt(elapsed / duration);
        return -1;
      }
      // One loop ends.
      double over = duration > kEps ? std::max(0.0, elapsed - duration) : elapsed;
      if (loops >= 0 && loopsDone + 1 >= loops) {
        applyAt(1);
        ++loopsDone;
        finish();
        return over;
      }
      ++loopsDone;
      if (duration <= kEps) {  // an endless zero-length tween ends one loop per frame
        applyAt(0);
        elapsed = 0;
        return -1;
      }
      elapsed = over;
    }
  }

  void completeNow() override {
    if (!active) return;
    if (!started) start();
    if (loops > 0) loopsDone = loops - 1;
    applyAt(1);
    finish();
  }
};

class SequenceNode : public Animation {
 public:
  struct Group {
    std::vector<std::shared_ptr<TweenNode>> items;
    double interval = 0;
    std::function<void()> callback;
    bool started = false;
    double elapsed = 0;
  };
  std::vector<Group> groups;
  TweenTarget target;
  std::size_t current = 0;

  void release() override {
    Animation::release();
    for (auto& g : groups) {
      for (auto& t : g.items)
        if (t->active) t->active = false;
      g.callback = nullptr;
    }
  }

  bool targetsAlive() const override {
    if (!target.isAlive()) return false;
    for (const auto& g : groups)
      for (const auto& t : g.items)
        if (!t->targetsAlive()) return false;
    return true;
  }
  bool actsOn(const void* key) const override {
    if (key == nullptr) return false;
    if (target.key == key) return true;
    for (const auto& g : groups)
      for (const auto& t : g.items)
        if (t->actsOn(key)) return true;
    return false;
  }

  // Runs one group with dt; returns the left-over time when the group ended, else a negative value.
  double advanceGroup(Group& g, double dt) {
    if (!g.started) {
      g.started = true;
      if (g.callback) {
        auto cb = g.callback;
        cb();
        return dt;
      }
    }
    double left = std::numeric_limits<double>::infinity();
    bool running = false;
    if (g.interval > 0) {
      g.elapsed += dt;
      if (g.elapsed < g.interval - kEps)
        running = true;
      else
        left = std::min(left, g.elapsed - g.interval);
    }
    for (auto& t : g.items) {
      if (!t->active) continue;
      double l = t->advance(dt);
      if (!active) return -1;  // a callback killed the sequence
      if (l < 0)
        running = true;
      else
        left = std::min(left, l);
    }
    if (running) return -1;
    return std::isinf(left) ? dt : std::max(0.0, left);
  }

  double advance(double dt) override {
    if (!active) return dt;
    while (current < groups.size()) {
      double left = advanceGroup(groups[current], dt);
      if (!active) return -1;
      if (left < 0) return -1;
      ++current;
      dt = left;
    }
    finish();
    return dt;
  }

  void completeNow() override {
    if (!active) return;
    while (current < groups.size()) {
      Group& g = groups[current];
      bool fresh = !g.started;
      g.started = true;
      if (fresh && g.callback) {
        auto cb = g.callback;
        cb();
        if (!active) return;
      }
      for (auto& t : g.items) {
        t->completeNow();
        if (!active) return;
      }
      ++current;
    }
    finish();
  }
};

// The playing tweens and sequences, in the order they were made. A pass (update, killTarget) walks the entries
// there when it began by index and holds none of them: entries are only ever appended during a pass, and the
// list drops finished ones only when no other pass is under way, so every entry a pass reaches stays owned by the list.
//
// killTarget walks the list only when an entry may act on the key: the list counts its tweens by a hash of their
// target key (keys that share a count only cost a walk), and its sequences, which act on the keys of the tweens
// they hold as well.
struct Playing {
  std::vector<std::shared_ptr<Animation>> list;
  int passes = 0;  // passes under way (a callback may start another)
  std::array<int, 1024> tweensByKey{};
  int sequences = 0;

  Playing() = default;
  Playing(const Playing&) = delete;
  Playing& operator=(const Playing&) = delete;
  ~Playing() {
    for (auto& a : list) a->listedIn = nullptr;  // handles may outlive the list
  }

  void add(std::shared_ptr<Animation> a, const void* key, bool sequence) {
    a->listedIn = this;
    a->sequence = sequence;
    a->listedKey = sequence ? nullptr : key;
    if (sequence)
      ++sequences;
    else if (key)
      ++tweensByKey[slot(key)];
    list.push_back(std::move(a));
  }
  // A listed tween takes another target.
  void rekey(Animation& a, const void* key) {
    uncount(a);
    a.listedKey = key;
    if (key) ++tweensByKey[slot(key)];
  }
  bool mayActOn(const void* key) const { return sequences > 0 || tweensByKey[slot(key)] > 0; }
  // Drops the entries that finished, were killed or went into sequences.
  void dropUnplayed() {
    std::erase_if(list, [this](const auto& a) {
      if (a->active && !a->nested) return false;
      unlist(*a);
      return true;
    });
  }
  std::vector<std::shared_ptr<Animation>> takeAll() {
    auto all = std::move(list);
    list.clear();
    for (auto& a : all) unlist(*a);
    return all;
  }

 private:
  void uncount(const Animation& a) {
    if (a.sequence) {
      --sequences;
    } else if (a.listedKey) {
      --tweensByKey[slot(a.listedKey)];
    }
  }
  static std::size_t slot(const void* key) {
    const auto k = reinterpret_cast<std::uintptr_t>(key);
    return (k >> 4 ^ k >> 14) % 1024;
  }
  void unlist(Animation& a) {
    uncount(a);
    a.listedIn = nullptr;
    a.listedKey = nullptr;
  }
};

namespace {

// Inside a runtime the tweens are its own (a fresh runtime starts with none) and advance in its tween phase;
// without one (plain unit tests) a process-wide list is advanced by hand.
struct TweenWorld {
  TweenWorld() {
    Runtime::current().addPhaseHook(Phase::Tweens, [] { Tweens::update(Time::deltaTime()); });
  }
  Playing playing;
};

Playing& playing() {
  if (Runtime::exists()) return Runtime::current().service<TweenWorld>().playing;
  static Playing outside;
  return outside;
}

// Marks a pass over the list. An update that ends with no other pass under way drops the entries that finished,
// were killed or went into sequences.
class Pass {
 public:
  explicit Pass(bool prunes = false) : p_(playing()), prunes_(prunes) { ++p_.passes; }
  ~Pass() {
    if (--p_.passes == 0 && prunes_) p_.dropUnplayed();
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  // The entries made before the pass began.
  std::size_t size() const { return size_; }
  Animation& operator[](std::size_t i) const { return *p_.list[i]; }

 private:
  Playing& p_;
  bool prunes_;
  std::size_t size_ = p_.list.size();
};

std::mt19937& presentationStream() {
  static std::mt19937 stream(0x5eed);
  return stream;
}

void stop(Animation& a, bool complete) {
  if (!a.active) return;
  if (complete) a.completeNow();
  a.active = false;
  a.release();
}

}  // namespace
}  // namespace detail

using detail::SequenceNode;
using detail::TweenNode;

// ---- Tween handle ----

Tween& Tween::ease(Ease e) {
  if (node_) node_->ease = e;
  return *this;
}
Tween& Tween::delay(double seconds) {
  if (node_) node_->delay = std::max(0.0, seconds);
  return *this;
}
Tween& Tween::speedBased(double unitsPerSecond) {
  if (node_ && unitsPerSecond > 0) node_->speed = unitsPerSecond;
  return *this;
}
Tween& Tween::relative(bool on) {
  if (node_) node_->relative = on;
  return *this;
}
Tween& Tween::loops(int count, bool yoyo) {
  if (node_) {
    node_->loops = count == 0 ? 1 : count;
    node_->yoyo = yoyo;
  }
  return *this;
}
Tween& Tween::onComplete(std::function<void()> callback) {
  if (node_) node_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::target(TweenTarget t) {
  if (!node_) return *this;
  if (auto* list = node_->listedIn) list->rekey(*node_, t.key);
  node_->target = std::move(t);
  return *this;
}
bool Tween::isActive() const { return node_ && node_->active; }
bool Tween::isPlaying() const { return node_ && node_->active && !node_->paused; }
double Tween::duration() const { return node_ ? node_->duration : 0; }

// ---- Sequence handle ----

Sequence Sequence::create() {
  auto node = std::make_shared<SequenceNode>();
  detail::playing().add(node, nullptr, true);
  return Sequence(node);
}

Sequence& Sequence::append(Tween t) {
  if (!node_ || !t.node_) return *this;
  t.node_->nested = true;
  node_->groups.emplace_back();
  node_->groups.back().items.push_back(t.node_);
  return *this;
}
Sequence& Sequence::join(Tween t) {
  if (!node_ || !t.node_) return *this;
  if (node_->groups.empty()) return append(std::move(t));
  t.node_->nested = true;
  node_->groups.back().items.push_back(t.node_);
  return *this;
}
Sequence& Sequence::appendInterval(double seconds) {
  if (!node_) return *this;
  node_->groups.emplace_back();
  node_->groups.back().interval = std::max(0.0, seconds);
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> callback) {
  if (!node_) return *this;
  node_->groups.emplace_back();
  node_->groups.back().callback = std::move(callback);
  return *this;
}
Sequence& Sequence::onComplete(std::function<void()> callback) {
  if (node_) node_->onComplete = std::move(callback);
  return *this;
}
Sequence& Sequence::target(TweenTarget t) {
  if (node_) node_->target = std::move(t);
  return *this;
}
bool Sequence::isActive() const { return node_ && node_->active; }
bool Sequence::isPlaying() const { return node_ && node_->active && !node_->paused; }

// ---- Tweens ----

namespace {

// A tween driven through separate callables; a missing one does nothing (a missing distance reads 0).
class HooksDriver final : public detail::Driver {
 public:
  explicit HooksDriver(Tweens::Hooks hooks) : hooks_(std::move(hooks)) {}
  void begin(bool relative) override {
    if (hooks_.begin) hooks_.begin(relative);
  }
  void apply(double k) override {
    if (hooks_.apply) hooks_.apply(k);
  }
  double distance() const override { return hooks_.distance ? hooks_.distance() : 0; }

 private:
  Tweens::Hooks hooks_;
};

}  // namespace

Tween Tweens::make(Hooks hooks, double duration, TweenTarget target) {
  std::unique_ptr<detail::Driver> driver;
  if (hooks.begin || hooks.apply || hooks.distance) driver = std::make_unique<HooksDriver>(std::move(hooks));
  return drive(std::move(driver), duration, std::move(target));
}

Tween Tweens::drive(std::unique_ptr<detail::Driver> driver, double duration, TweenTarget target) {
  auto node = std::make_shared<TweenNode>();
  node->driver = std::move(driver);
  node->duration = std::max(0.0, duration);
  node->target = std::move(target);
  detail::playing().add(node, node->target.key, false);
  return Tween(node);
}

Tween Tweens::floatTo(std::function<double()> get, std::function<void(double)> set, double end, double duration,
                      TweenTarget target) {
  return to<double>(std::move(get), std::move(set), end, duration, std::move(target));
}

bool TweenTarget::isAlive() const {
  if (life && !life->alive) return false;
  if (object && object->isDestroying()) return false;  // read only while its life holds
  return !alive || alive();
}

Tween Tweens::delayedCall(double duration, std::function<void()> callback, TweenTarget target) {
  Tween t = make(Hooks{}, duration, std::move(target));
  t.onComplete(std::move(callback));
  return t;
}

void Tweens::update(double dt) {
  // Tweens made by callbacks during this pass start advancing in the next frame.
  detail::Pass pass(true);
  for (std::size_t i = 0; i < pass.size(); ++i) {
    detail::Animation& a = pass[i];
    if (!a.active || a.nested || a.paused) continue;
    if (!a.targetsAlive()) {
      a.active = false;  // the target is gone: no value written, no callback
      a.release();
      continue;
    }
    a.advance(dt);
  }
}

bool Tweens::kill(const Tween& t, bool complete) {
  if (!t.node_ || !t.node_->active) return false;
  detail::stop(*t.node_, complete);
  return true;
}

bool Tweens::kill(const Sequence& s, bool complete) {
  if (!s.node_ || !s.node_->active) return false;
  detail::stop(*s.node_, complete);
  return true;
}

int Tweens::killTarget(const void* key, bool complete) {
  if (key == nullptr || !detail::playing().mayActOn(key)) return 0;
  detail::Pass pass;
  int killed = 0;
  for (std::size_t i = 0; i < pass.size(); ++i) {
    detail::Animation& a = pass[i];
    if (!a.active || a.nested || !a.actsOn(key)) continue;
    detail::stop(a, complete);
    ++killed;
  }
  return killed;
}

void Tweens::killAll() {
  auto& p = detail::playing();
  if (p.passes > 0) {
    // The entries stay listed, stopped, until the pass ends; tweens made from here on live.
    for (std::size_t i = 0, n = p.list.size(); i < n; ++i) {
      detail::Animation& a = *p.list[i];
      a.active = false;
      a.release();
    }
    return;
  }
  auto killed = p.takeAll();
  for (auto& a : killed) {
    a->active = false;
    a->release();
  }
}

int Tweens::activeCount() {
  int n = 0;
  for (const auto& a : detail::playing().list)
    if (a->active && !a->nested) ++n;
  return n;
}

int Tweens::countTarget(const void* key) {
  int n = 0;
  for (const auto& a : detail::playing().list)
    if (a->active && !a->nested && a->actsOn(key)) ++n;
  return n;
}

double Tweens::presentationRandom() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(detail::presentationStream());
}

void Tweens::seedPresentationRandom(std::uint32_t seed) { detail::presentationStream().seed(seed); }

}  // namespace engine
