// Weak references to engine objects: a handle to something destroyed reads as gone, never as freed memory.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>

#include "engine/kernel/SlabPool.h"

namespace engine {

// The shared flag a handle watches; cleared when its object dies.
struct LifeCell {
  bool alive = true;
};

namespace detail {

// Puts single objects in the kernel's slab pools: the cells of objects made together lie together, so a frame
// that checks the handles of one object touches a line or two, not a line per cell. Anything else goes to the
// heap.
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) {}  // NOLINT
  T* allocate(std::size_t n) {
    if (n != 1 || !SlabPool::serves(sizeof(T), alignof(T))) return std::allocator<T>{}.allocate(n);
    return static_cast<T*>(SlabPool::take(sizeof(T), alignof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n != 1 || !SlabPool::serves(sizeof(T), alignof(T))) return std::allocator<T>{}.deallocate(p, n);
    SlabPool::give(p, sizeof(T), alignof(T));
  }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const {
    return true;
  }
};

}  // namespace detail

// Embedded in anything handles may point at (objects, components, game services). Copying gives the copy its
// own life: a clone is a different object.
class Lifetime {
 public:
  Lifetime() : cell_(std::allocate_shared<LifeCell>(detail::PooledAllocator<LifeCell>{})) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() { cell_->alive = false; }

  bool alive() const { return cell_->alive; }
  std::shared_ptr<const LifeCell> token() const { return cell_; }
  // For owners that end before their memory does (an object torn down at the end of a frame).
  void end() { cell_->alive = false; }

 private:
  std::shared_ptr<LifeCell> cell_;
};

// Weak handle to a T that exposes `const Lifetime& lifetime() const`.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* p) : ptr_(p) {   // NOLINT: a pointer converts to a handle wherever one is stored
    if (p) cell_ = p->lifetime().token();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& o) : ptr_(o.ptr_), cell_(o.cell_) {}  // NOLINT

  bool alive() const { return cell_ && cell_->alive; }
  T* get() const { return alive() ? ptr_ : nullptr; }
  explicit operator bool() const { return alive(); }
  // Dereferencing a dead handle throws instead of touching freed memory.
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  void reset() { *this = Handle(); }

  // Same target, alive or not; a handle never compares equal to a different object that reuses the address.
  bool operator==(const Handle& o) const { return ptr_ == o.ptr_ && cell_ == o.cell_; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Handle;

  T* checked() const {
    if (!alive()) throw std::logic_error("engine::Handle: the object is gone");
    return ptr_;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<const LifeCell> cell_;
};

}  // namespace engine
