// Tweens and sequences: values driven over scaled time with an ease, killed by handle or by target.
//
// A tween starts playing when made and is advanced by the runtime once per frame (after routines). Its start value is
// read on its first advance after the delay, never when it is made. Kinds that act on objects (move, scale, fade...)
// live beside the objects' headers and are built on `Tweens::to`.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/kernel/Handle.h"
#include "engine/presentation/Ease.h"

namespace engine {

class GameObject;

// What a tween acts on: an identity for killTarget and a liveness test (a tween whose target is gone dies silently).
struct TweenTarget {
  TweenTarget() = default;
  TweenTarget(const void* k, std::function<bool()> isLive) : key(k), alive(std::move(isLive)) {}

  const void* key = nullptr;
  std::function<bool()> alive;  // empty: always alive
  // The life of what the tween acts on (set by targetOf), read without a call; with `object`, that object's
  // destruction ends the tween as soon as it is asked for.
  std::shared_ptr<const LifeCell> life;
  const GameObject* object = nullptr;

  bool isAlive() const;
};

namespace detail {
class Animation;
class TweenNode;
class SequenceNode;

// What a tween drives: read when it starts, written every frame it plays.
class Driver {
 public:
  virtual ~Driver() = default;
  virtual void begin(bool relative) = 0;
  virtual void apply(double k) = 0;
  virtual double distance() const = 0;
};
}  // namespace detail

class Sequence;

// Handle to one tween; copies share it. A handle outlives its tween safely (isActive() turns false).
class Tween {
 public:
  Tween() = default;

  Tween& ease(Ease e);
  Tween& delay(double seconds);
  // Duration becomes distance / speed, fixed when the tween starts.
  Tween& speedBased(double unitsPerSecond);
  // The end value is added to the start value.
  Tween& relative(bool on = true);
  // loops < 0 repeats forever; yoyo plays every other loop backwards.
  Tween& loops(int count, bool yoyo = false);
  Tween& onComplete(std::function<void()> callback);
  Tween& target(TweenTarget t);

  bool isActive() const;
  bool isPlaying() const;
  double duration() const;  // as fixed so far (speed-based tweens know theirs once started)
  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const Tween& other) const { return node_ == other.node_; }

 private:
  friend class Tweens;
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::TweenNode> n) : node_(std::move(n)) {}
  std::shared_ptr<detail::TweenNode> node_;
};

// Tweens and callbacks placed one after another (append) or together (join with the last appended).
class Sequence {
 public:
  Sequence() = default;
  static Sequence create();

  Sequence& append(Tween t);
  Sequence& join(Tween t);
  Sequence& appendInterval(double seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& onComplete(std::function<void()> callback);
  Sequence& target(TweenTarget t);

  bool isActive() const;
  bool isPlaying() const;
  explicit operator bool() const { return node_ != nullptr; }

 private:
  friend class Tweens;
  explicit Sequence(std::shared_ptr<detail::SequenceNode> n) : node_(std::move(n)) {}
  std::shared_ptr<detail::SequenceNode> node_;
};

// Linear blend and distance of tweened values; overloads for vectors and colours sit beside their types.
template <class T>
requires std::is_arithmetic_v<T> T lerpValue(T a, T b, double k) { return static_cast<T>(a + (b - a) * k); }
template <class T>
requires std::is_arithmetic_v<T>
double distanceOf(T a, T b) { return std::fabs(static_cast<double>(b) - static_cast<double>(a)); }
template <class T>
requires std::is_arithmetic_v<T> T addValue(T a, T b) { return static_cast<T>(a + b); }

class Tweens {
 public:
  // The general tween: reads the start through `get` when it starts and writes through `set` every frame.
  template <class T, class Get, class Set>
  static Tween to(Get get, Set set, T end, double duration, TweenTarget target = {}) {
    return drive(std::make_unique<ValueDriver<T, Get, Set>>(std::move(get), std::move(set), end), duration,
                 std::move(target));
  }
  // A float driven through a getter and a setter (camera zoom, counting labels).
  static Tween floatTo(std::function<double()> get, std::function<void(double)> set, double end, double duration,
                       TweenTarget target = {});
  // Nothing but time passing; completes after `duration` (a wait that a callback can hang on).
  static Tween delayedCall(double duration, std::function<void()> callback, TweenTarget target = {});

  // Advances every playing tween by dt seconds (scaled). Called by the runtime once per frame.
  static void update(double dt);

  // Without complete no callback ever runs. With complete the end value is set and the callbacks run.
  static bool kill(const Tween& t, bool complete = false);
  static bool kill(const Sequence& s, bool complete = false);
  // Kills every tween and sequence acting on `key`; returns how many were killed.
  static int killTarget(const void* key, bool complete = false);
  static void killAll();

  static bool isActive(const Tween& t) { return t.isActive(); }
  static bool isPlaying(const Tween& t) { return t.isPlaying(); }
  static int activeCount();
  // Tweens and sequences acting on `key`.
  static int countTarget(const void* key);

  // The presentation-only random stream (shake); never the gameplay stream.
  static double presentationRandom();
  static void seedPresentationRandom(std::uint32_t seed);

  struct Hooks {
    std::function<void(bool relative)> begin;
    std::function<void(double k)> apply;
    std::function<double()> distance;
  };
  static Tween make(Hooks hooks, double duration, TweenTarget target);

 private:
  // One allocation holds the callables and both ends of a value tween.
  template <class T, class Get, class Set>
  class ValueDriver final : public detail::Driver {
   public:
    ValueDriver(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end), finish_(end) {}
    void begin(bool relative) override {
      start_ = get_();
      finish_ = relative ? addValue(start_, end_) : end_;
    }
    void apply(double k) override { set_(lerpValue(start_, finish_, k)); }
    double distance() const override { return distanceOf(start_, finish_); }

   private:
    Get get_;
    Set set_;
    T end_;
    T start_{};
    T finish_;
  };
  static Tween drive(std::unique_ptr<detail::Driver> driver, double duration, TweenTarget target);
};

}  // namespace engine
