// Size-class slab pools for the kernel's own small objects: components, game objects and the life cells of
// handles. Engine-internal.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_KERNEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_KERNEL_ASAN 1
#endif
#endif
#ifndef ENGINE_KERNEL_ASAN
#define ENGINE_KERNEL_ASAN 0
#endif

namespace engine::detail {

// Slots of one size are carved in order from slabs of about 32 KB, so that things of one size made one after
// another lie one after another, away from whatever else the program allocates meanwhile. Slot sizes step by 16
// bytes (by the alignment when stricter), fine enough that kinds of different sizes made interleaved (an agent, a
// control and a skeleton per soldier) each fill their own run of slabs. A freed slot is reused first.
//
// A slab belongs to one lane: a slot is carved from, and freed back to, the lane it was taken for. Lanes keep
// things of one size that a frame walks apart from others of that size made among them (the top objects of
// clones, each a soldier walking, from their children).
//
// Each thread has its own free lists and carving slabs; a slot freed on another thread than the one that made it
// joins the freeing thread's list. Slabs are never returned; all of them hang from one process-wide list, so
// they stay reachable (and leak checkers quiet) after the thread that carved them has ended.
class SlabPool {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = 2048;         // larger slots come from the heap
  static constexpr std::size_t kMaxAlign = 64;          // so do stricter alignments
  static constexpr std::size_t kSlabBytes = 32 * 1024;  // and their alignment
  static constexpr std::size_t kLanes = 2;

  // The slot a request of that size and alignment (a power of two) takes.
  static constexpr std::size_t slotSize(std::size_t size, std::size_t align) {
    const std::size_t step = align > kGrain ? align : kGrain;
    return ((size ? size : 1) + step - 1) / step * step;
  }
  static constexpr bool serves(std::size_t size, std::size_t align) {
    return align <= kMaxAlign && size <= kLargest && slotSize(size, align) <= kLargest;
  }

  // For served requests only; give gets the size and alignment take got.
  static void* take(std::size_t size, std::size_t align, std::size_t lane = 0);
  static void give(void* p, std::size_t size, std::size_t align) noexcept;

  // Whether p is the start of a slot of some slab (walks every slab: for tests and checks).
  static bool owns(const void* p);
  // Slabs carved so far, by every thread.
  static std::size_t slabCount();
};

// Components and game objects come from the pools. Under AddressSanitizer they come from the global heap, so
// that a use of a destroyed component or object is still reported as a use after free.
inline constexpr bool kPoolKernelObjects = !ENGINE_KERNEL_ASAN;

// The lane of the top object of a clone: its own slabs, so that the objects a frame moves (a soldier each) lie
// next to each other rather than among their children.
inline constexpr std::size_t kCloneTopLane = 1;
// The lane the next game object is made in (set around the making of a clone's top).
inline thread_local std::size_t objectLane = 0;

// Components and game objects alive in the process, in any runtime or none.
inline std::atomic<std::int64_t> kernelObjectsAlive{0};

inline void* kernelNew(std::size_t size, std::size_t align, std::size_t lane = 0) {
  void* p = kPoolKernelObjects && SlabPool::serves(size, align) ? SlabPool::take(size, align, lane)
            : align > __STDCPP_DEFAULT_NEW_ALIGNMENT__          ? ::operator new(size, std::align_val_t(align))
                                                                : ::operator new(size);
  kernelObjectsAlive.fetch_add(1, std::memory_order_relaxed);
  return p;
}

// The global heap's unsized forms: not every compiler enables sized global deallocation by default.
inline void kernelDelete(void* p, std::size_t size, std::size_t align) noexcept {
  if (!p) return;
  kernelObjectsAlive.fetch_sub(1, std::memory_order_relaxed);
  if (kPoolKernelObjects && SlabPool::serves(size, align)) return SlabPool::give(p, size, align);
  if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator delete(p, std::align_val_t(align));
  ::operator delete(p);
}

}  // namespace engine::detail
