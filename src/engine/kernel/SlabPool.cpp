#include "engine/kernel/SlabPool.h"

#include <mutex>

namespace engine::detail {

namespace {

struct Slot {
  Slot* next;
};

// At the start of every slab; the slots begin one strictest alignment further.
struct SlabHeader {
  SlabHeader* next;
  std::size_t slot;
  std::size_t count;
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
thread_local SizeClass classes[kClasses];

std::mutex slabsMutex;
SlabHeader* slabs = nullptr;
std::size_t slabTotal = 0;

std::size_t classOf(std::size_t slot) { return slot / SlabPool::kGrain - 1; }

void grow(SizeClass& c, std::size_t slot) {
  const std::size_t count = slot + kHeader < SlabPool::kSlabBytes ? (SlabPool::kSlabBytes - kHeader) / slot : 1;
  auto* base = static_cast<char*>(::operator new(kHeader + slot * count, std::align_val_t(SlabPool::kMaxAlign)));
  auto* header = new (base) SlabHeader{nullptr, slot, count};
  {
    std::lock_guard<std::mutex> lock(slabsMutex);
    header->next = slabs;
    slabs = header;
    ++slabTotal;
  }
  c.next = base + kHeader;
  c.end = c.next + slot * count;
}

}  // namespace

void* SlabPool::take(std::size_t size, std::size_t align) {
  const std::size_t slot = slotSize(size, align);
  SizeClass& c = classes[classOf(slot)];
  if (Slot* s = c.free) {
    c.free = s->next;
    return s;
  }
  if (c.next == c.end) grow(c, slot);
  void* p = c.next;
  c.next += slot;
  return p;
}

void SlabPool::give(void* p, std::size_t size, std::size_t align) noexcept {
  SizeClass& c = classes[classOf(slotSize(size, align))];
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
