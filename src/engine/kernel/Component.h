// Behaviour attached to a GameObject: lifecycle hooks, timed routines and invokes by method name.
//
// Hook rules (see Runtime.h for the frame phases):
// - created runs once, when the object is first active in the hierarchy; in a loaded scene or an instantiated
//   template every created hook of the batch runs before any started hook; enabled follows created.
// - started runs in phase 2 of the first frame that begins after the component was added (never in the frame it
//   was added during), and always before its first update.
// - enabled/disabled run on every change of activeInHierarchy or of the enabled flag.
// - Deactivating the object stops its routines for good; pending invokes survive it (destroy and cancelInvoke
//   end them, and they fire while the object is inactive).
// - destroy is deferred to the end of the frame: disabled, then destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/kernel/SlabPool.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class CloneMap;
class Runtime;

// The methods of a class that invoke() may call by name. A class lists its own and may chain to a base's:
//
//   const engine::MethodTable* methodTable() const override {
//     static const auto table = engine::MethodTable::of<SoldierManager>(
//         {{"SpawnGuideSoldier", &SoldierManager::SpawnGuideSoldier}});
//     return &table;
//   }
class MethodTable {
 public:
  using Method = std::function<void(Component&)>;

  template <class T>
  static MethodTable of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods,
                        const MethodTable* base = nullptr) {
    MethodTable t;
    t.base_ = base;
    for (auto& [name, fn] : methods) {
      auto m = fn;
      t.entries_.emplace_back(name, [m](Component& c) { (static_cast<T&>(c).*m)(); });
    }
    return t;
  }

  const Method* find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, Method>> entries_;
  const MethodTable* base_ = nullptr;
};

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  // Components come from the kernel's slab pools (SlabPool.h): those of one class made together lie together,
  // so a frame's walk over them reads nearly sequential memory. The destructor is virtual, so a delete passes
  // the size of the component's own class.
  static void* operator new(std::size_t size) { return detail::kernelNew(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__); }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return detail::kernelNew(size, std::size_t(align));
  }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::kernelDelete(p, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  }
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    detail::kernelDelete(p, size, std::size_t(align));
  }

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const Lifetime& lifetime() const { return life_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, and its object active in the hierarchy (and not torn down).
  bool isActiveAndEnabled() const { return hookEnabled_; }
  bool hasStarted() const { return started_; }

  // Shortcuts to the owner's components.
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  // Runs the routine at once up to its first wait. Refused (logged, empty handle) on an inactive object.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();
  bool isRunning(RoutineHandle h) const;

  // By method name, in scaled game time; an unknown name is a logged error and schedules nothing.
  void invoke(std::string_view method, double delay);
  // Due at first + k * period (no drift).
  void invokeRepeating(std::string_view method, double first, double period);
  // Every pending call of that name.
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;
  bool isInvoking() const;

 protected:
  Component() = default;
  // A clone copies the component's own state; its engine state (owner, hooks run, routines) starts afresh.
  Component(const Component& o) : enabled_(o.enabled_) {}

  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onStarted() {}
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  // Focus gained or lost and quit, delivered to every active and enabled component.
  virtual void onFocus(bool /*hasFocus*/) {}
  virtual void onQuit() {}
  // After a clone: point references into the original's tree at the copies (`label = map.remap(label)`).
  virtual void onCloned(const CloneMap& /*map*/) {}

  virtual const MethodTable* methodTable() const { return nullptr; }

  // While paused, the fixed, update and late-update hooks are not called (a component with nothing to do this
  // frame leaves the frame's lists); every other hook runs as usual.
  void setFrameHooksPaused(bool paused);

 private:
  // Per-frame hooks. A class that does not override one is dropped from that phase the first time the runtime
  // reaches the empty default, which is private so that no override can call it.
  virtual void onFixedUpdate();
  virtual void onUpdate();
  virtual void onLateUpdate();

  friend class GameObject;
  friend class Runtime;
  friend struct RuntimeAccess;

  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  std::uint64_t seq_ = 0;     // adding order, across the runtime
  bool enabled_ = true;       // the flag the game sets
  bool created_ = false;      // created hook ran
  bool hookEnabled_ = false;  // enabled hook ran without a disabled hook since
  bool started_ = false;
  bool deferred_ = false;  // added inside a build batch, created when the batch ends
  bool tearing_ = false;   // destroy hooks running or run
  bool destroyQueued_ = false;
  bool framePaused_ = false;
  bool scheduled_ = false;   // has started a routine or scheduled an invoke
  std::uint8_t lacks_ = 0;   // per-frame hooks the class leaves at the default
  std::uint8_t listed_ = 0;  // the runtime's hook lists that hold it
  Lifetime life_;
};

}  // namespace engine

#include "engine/kernel/GameObject.h"
