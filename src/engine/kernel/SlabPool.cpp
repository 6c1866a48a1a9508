#include "engine/kernel/SlabPool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::detail {

namespace {

struct Slot {
  Slot* next;
};

// At the start of every slab (slabs are kSlabBytes long and aligned to it, so a slot finds its slab's header
// from its address); the slots begin one strictest alignment further.
struct SlabHeader {
  SlabHeader* next;
  std::size_t slot;
  std::size_t count;
  std::size_t lane;
};
constexpr std::size_t kHeader = SlabPool::kMaxAlign;
static_assert(sizeof(SlabHeader) <= kHeader);

constexpr std::size_t kClasses = SlabPool::kLargest / SlabPool::kGrain;

// One thread's state for one slot size: its free slots and the rest of the slab it is carving.
struct SizeClass {
  Slot* free;
  char* next;
  char* end;
};
thread_local SizeClass classes[SlabPool::kLanes][kClasses];

std::mutex slabsMutex;
SlabHeader* slabs = nullptr;
std::size_t slabTotal = 0;

std::size_t classOf(std::size_t slot) { return slot / SlabPool::kGrain - 1; }

// Slabs are cut from 2 MB chunks that the system may back with huge pages: a frame walks thousands of objects
// and components, and with 4 KB pages nearly each of them would be a TLB miss of its own. Under slabsMutex.
constexpr std::size_t kChunkBytes = std::size_t(2) << 20;
char* chunkNext = nullptr;
char* chunkEnd = nullptr;

char* carveSlab() {
  constexpr std::size_t bytes = SlabPool::kSlabBytes;
  if (std::size_t(chunkEnd - chunkNext) < bytes) {
    auto* chunk = static_cast<char*>(std::aligned_alloc(kChunkBytes, kChunkBytes));
    if (!chunk) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(chunk, kChunkBytes, MADV_HUGEPAGE);  // advice only: without it the chunk is ordinary pages
#endif
    chunkNext = chunk;  // the rest of the previous chunk stays unused
    chunkEnd = chunk + kChunkBytes;
  }
  char* slab = chunkNext;
  chunkNext += bytes;
  return slab;
}

void grow(SizeClass& c, std::size_t slot, std::size_t lane) {
  static_assert(SlabPool::kLargest + kHeader <= SlabPool::kSlabBytes && kChunkBytes % SlabPool::kSlabBytes == 0);
  const std::size_t count = (SlabPool::kSlabBytes - kHeader) / slot;
  SlabHeader* header;
  {
    std::lock_guard<std::mutex> lock(slabsMutex);
    header = new (carveSlab()) SlabHeader{slabs, slot, count, lane};
    slabs = header;
    ++slabTotal;
  }
  char* base = reinterpret_cast<char*>(header);
  c.next = base + kHeader;
  c.end = c.next + slot * count;
}

}  // namespace

void* SlabPool::take(std::size_t size, std::size_t align, std::size_t lane) {
  const std::size_t slot = slotSize(size, align);
  SizeClass& c = classes[lane][classOf(slot)];
  if (Slot* s = c.free) {
    c.free = s->next;
    return s;
  }
  if (c.next == c.end) grow(c, slot, lane);
  void* p = c.next;
  c.next += slot;
  return p;
}

void SlabPool::give(void* p, std::size_t size, std::size_t align) noexcept {
  const auto* header =
      reinterpret_cast<const SlabHeader*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(kSlabBytes - 1));
  SizeClass& c = classes[header->lane][classOf(slotSize(size, align))];
  auto* s = static_cast<Slot*>(p);
  s->next = c.free;
  c.free = s;
}

bool SlabPool::owns(const void* p) {
  const auto* q = static_cast<const char*>(p);
  std::lock_guard<std::mutex> lock(slabsMutex);
  for (const SlabHeader* h = slabs; h; h = h->next) {
    const char* first = reinterpret_cast<const char*>(h) + kHeader;
    if (q >= first && q < first + h->slot * h->count) return std::size_t(q - first) % h->slot == 0;
  }
  return false;
}

std::size_t SlabPool::slabCount() {
  std::lock_guard<std::mutex> lock(slabsMutex);
  return slabTotal;
}

}  // namespace engine::detail
