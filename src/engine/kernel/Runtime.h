// The headless engine loop. One Runtime exists at a time; the static facades (Time, Clock, Scenes, Templates,
// GameObject::create) act on it. Tests make a fresh one each and drive time by hand with step(dt).
//
// One frame, in order:
//   0 HostMessages     queued host messages and simulated input (phase hooks)
//   1 SceneActivation  an asynchronous scene load whose activation was released
//   2 Start            started hooks of every enabled component added before this phase began
//   3 Fixed            fixed steps of 0.02 s (0..n per frame), then fixed-step waits
//   4 Update           update (behaviour trees tick in their owner's slot)
//   5 Scheduled        due routines and invokes, by due time then scheduling order; next-frame waits
//   6 Tweens           (phase hooks)
//   7 LateUpdate       late update
//   8 EndOfFrame       end-of-frame waits
//   9 Destroy          deferred destroys, delayed destroys that are due, then a requested scene load
// Within a phase: objects of a loaded scene in pre-order, then objects made at run time in creation order;
// components in the order they were added. Only components that have started get updates.
// The runtime keeps, per phase, the enabled components on active objects that the phase calls (HookList.h), so
// a frame costs what runs in it, not the number of objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/kernel/Signal.h"

namespace engine {

class Component;
class GameObject;

enum class Phase {
  HostMessages,
  SceneActivation,
  Start,
  Fixed,
  Update,
  Scheduled,
  Tweens,
  LateUpdate,
  EndOfFrame,
  Destroy
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Throws std::logic_error when no runtime exists.
  static Runtime& current() {
    if (!current_) noRuntime();
    return *current_;
  }
  static bool exists() { return current_ != nullptr; }

  void step(double dt);
  // Steps until cond holds or maxSeconds of unscaled simulated time passed; true when cond held. cond is checked
  // before the first step and after each one.
  bool runUntil(double maxSeconds, const std::function<bool()>& cond, double dt = 1.0 / 60);

  // Delivered at once to every active and enabled component, then to the signals' handlers.
  void focus(bool hasFocus);
  void quit();
  bool quitRequested() const;
  Signal<bool> focusChanged;
  Signal<> quitting;

  // The game asks for a frame rate; headless runs as fast as it can, so the value is only kept.
  void setTargetFrameRate(int fps);
  int targetFrameRate() const;

  // Work of engine subsystems (host messages, tweens, input) run in their phase, after the phase's own work,
  // in the order added.
  int addPhaseHook(Phase phase, std::function<void()> fn);
  void removePhaseHook(int id);
  // Phase being run; Destroy after the last, between frames.
  Phase phase() const;
  bool inFrame() const;
  // Whether this frame's update pass is past c's place in it: false before the pass, true after it and between
  // frames; during it, whether the component being updated comes after c (c's own update is not past it).
  bool updateSlotPassed(const Component& c) const;

  // One instance of T per runtime (an engine subsystem's state), made on first use, destroyed with the runtime
  // after every object.
  template <class T>
  T& service() {
    if (auto* p = findService(typeid(T))) return *static_cast<T*>(p);
    auto owned = std::make_shared<T>();
    T* raw = owned.get();
    addService(typeid(T), std::shared_ptr<void>(owned, raw));
    return *raw;
  }

  // What the kernel holds in the process, in any runtime or none: a game that frees its scene and its runtime
  // leaves both where they were before it.
  struct Footprint {
    std::int64_t objects = 0;  // game objects and components alive
    std::size_t slabs = 0;     // slabs carved for them (never returned; freed slots are reused first)
    bool operator==(const Footprint&) const = default;
  };
  static Footprint footprint();

  // Every live object in update order.
  std::vector<GameObject*> objects() const;
  std::size_t objectCount() const;
  // The objects without a parent, in update order (as objects() lists them).
  std::vector<GameObject*> roots() const;
  // Whether a comes before b in update order.
  static bool updatesBefore(const GameObject& a, const GameObject& b);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  void* findService(std::type_index t);
  void addService(std::type_index t, std::shared_ptr<void> s);

  // The phases of one frame, 0 to 9 in the list above, in the order step runs them. Each sets the current phase,
  // does its own work and then runs the phase's hooks.
  void deliverHostMessages();
  void activateReleasedScene();
  void startNewComponents();
  void runFixedSteps();
  void runUpdates();
  void runRoutinesAndInvokes();
  void runTweens();
  void runLateUpdates();
  void resumeEndOfFrameWaits();
  void destroyAndSwitchScene();
  // The hooks added for that phase, in the order added.
  void runHooks(Phase phase);

  [[noreturn]] static void noRuntime();

  static inline Runtime* current_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
