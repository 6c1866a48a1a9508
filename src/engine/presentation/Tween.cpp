#include "engine/presentation/Tween.h"

#include <algorithm>
#include <limits>
#include <random>

#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"

namespace engine {

namespace detail {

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
  Tweens::Hooks hooks;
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
    hooks = {};
  }

  void start() {
    started = true;
    if (hooks.begin) hooks.begin(relative);
    if (speed > 0) duration = hooks.distance ? hooks.distance() / speed : 0;
  }

  void applyAt(double t) {
    bool backwards = yoyo && (loopsDone % 2 == 1);
    if (hooks.apply) hooks.apply(evaluate(ease, backwards ? 1 - t : t));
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

namespace {

// Inside a runtime the tweens are its own (a fresh runtime starts with none) and advance in its tween phase;
// without one (plain unit tests) a process-wide list is advanced by hand.
struct TweenWorld {
  TweenWorld() {
    Runtime::current().addPhaseHook(Phase::Tweens, [] { Tweens::update(Time::deltaTime()); });
  }
  std::vector<std::shared_ptr<Animation>> list;
};

std::vector<std::shared_ptr<Animation>>& playing() {
  if (Runtime::exists()) return Runtime::current().service<TweenWorld>().list;
  static std::vector<std::shared_ptr<Animation>> list;
  return list;
}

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
  if (node_) node_->target = std::move(t);
  return *this;
}
bool Tween::isActive() const { return node_ && node_->active; }
bool Tween::isPlaying() const { return node_ && node_->active && !node_->paused; }
double Tween::duration() const { return node_ ? node_->duration : 0; }

// ---- Sequence handle ----

Sequence Sequence::create() {
  auto node = std::make_shared<SequenceNode>();
  detail::playing().push_back(node);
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

Tween Tweens::make(Hooks hooks, double duration, TweenTarget target) {
  auto node = std::make_shared<TweenNode>();
  node->hooks = std::move(hooks);
  node->duration = std::max(0.0, duration);
  node->target = std::move(target);
  detail::playing().push_back(node);
  return Tween(node);
}

Tween Tweens::floatTo(std::function<double()> get, std::function<void(double)> set, double end, double duration,
                      TweenTarget target) {
  return to<double>(std::move(get), std::move(set), end, duration, std::move(target));
}

Tween Tweens::delayedCall(double duration, std::function<void()> callback, TweenTarget target) {
  Tween t = make(Hooks{}, duration, std::move(target));
  t.onComplete(std::move(callback));
  return t;
}

void Tweens::update(double dt) {
  auto& list = detail::playing();
  // Tweens made by callbacks during this pass start advancing in the next frame.
  auto snapshot = list;
  for (auto& a : snapshot) {
    if (!a->active || a->nested || a->paused) continue;
    if (!a->targetsAlive()) {
      a->active = false;  // the target is gone: no value written, no callback
      a->release();
      continue;
    }
    a->advance(dt);
  }
  auto& now = detail::playing();
  now.erase(std::remove_if(now.begin(), now.end(), [](const auto& a) { return !a->active || a->nested; }), now.end());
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
  if (key == nullptr) return 0;
  auto snapshot = detail::playing();
  int killed = 0;
  for (auto& a : snapshot) {
    if (!a->active || a->nested || !a->actsOn(key)) continue;
    detail::stop(*a, complete);
    ++killed;
  }
  return killed;
}

void Tweens::killAll() {
  auto snapshot = std::move(detail::playing());
  detail::playing().clear();
  for (auto& a : snapshot) {
    a->active = false;
    a->release();
  }
}

int Tweens::activeCount() {
  int n = 0;
  for (const auto& a : detail::playing())
    if (a->active && !a->nested) ++n;
  return n;
}

int Tweens::countTarget(const void* key) {
  int n = 0;
  for (const auto& a : detail::playing())
    if (a->active && !a->nested && a->actsOn(key)) ++n;
  return n;
}

double Tweens::presentationRandom() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(detail::presentationStream());
}

void Tweens::seedPresentationRandom(std::uint32_t seed) { detail::presentationStream().seed(seed); }

}  // namespace engine
