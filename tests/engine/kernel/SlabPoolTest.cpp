/*
 * Checks the slab pool on its own and then as the source of memory for game objects and
 * components. The pool tests take slots by size and alignment, fill or compare them, and give them
 * back with the same two values; they cover rounding, reuse, slab growth, threads and lanes. The
 * kernel tests create, clone and destroy real objects and look at the addresses they get. Pool
 * state outlives a single test, so several cases use a slot size of their own and compare slab
 * counts with a starting value.
 */
#include "engine/kernel/SlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"

using namespace engine;
using engine::detail::SlabPool;

namespace {

constexpr double kFrame = 1.0 / 60;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Slots handed out by the test and given back when it ends.
struct Taken {
  // Size and alignment are kept because give needs the same pair that take was called with. Do not
  // copy a Taken that holds slots: both destructors would give them back.
  std::size_t size;
  std::size_t align;
  std::vector<void*> slots;
  void* take() { return slots.emplace_back(SlabPool::take(size, align)); }
  ~Taken() {
    for (void* p : slots) SlabPool::give(p, size, align);
  }
};

struct Edge {
  std::size_t size;
  std::size_t align;
  std::size_t slot;  // 0: not served
};

TEST(SlabPool, SizesAtTheEdgesOfTheirClassesGetSlotsThatHoldThemApart) {
  // Sizes round up to a multiple of 16, or of the alignment where that is larger: 33 bytes fit a
  // 48 slot at alignment 16 but need 64 at alignment 32. Past 2048 bytes, or at an alignment of
  // 128, the pool declines.
  const Edge edges[] = {
      {1, 1, 16},       {15, 8, 16},   {16, 16, 16},  {17, 8, 32},      {32, 16, 32},     {33, 16, 48},
      {33, 32, 64},     {48, 64, 64},  {65, 64, 128}, {2032, 16, 2032}, {2048, 16, 2048}, {2049, 16, 0},
      {2041, 64, 2048}, {2049, 64, 0}, {16, 128, 0},  {4096, 4096, 0},  {1 << 20, 16, 0},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(testing::Message() << "size " << e.size << " align " << e.align);
    EXPECT_EQ(SlabPool::serves(e.size, e.align), e.slot != 0);
    if (!e.slot) continue;
    EXPECT_EQ(SlabPool::slotSize(e.size, e.align), e.slot);
    Taken t{e.size, e.align, {}};
    // Each of the four slots gets its own byte, 0x40 to 0x43, over its full size. They are read
    // back only after all are written, so an overlap shows as a wrong byte.
    for (int i = 0; i < 4; ++i) std::memset(t.take(), 0x40 + i, e.size);
    for (int i = 0; i < 4; ++i) {
      const auto* bytes = static_cast<const unsigned char*>(t.slots[std::size_t(i)]);
      EXPECT_TRUE(SlabPool::owns(bytes));
      // Even a request for alignment 1 must come back aligned for max_align_t.
      EXPECT_EQ(address(bytes) % std::max(e.align, alignof(std::max_align_t)), 0u);
      EXPECT_TRUE(std::all_of(bytes, bytes + e.size, [&](unsigned char b) { return b == 0x40 + i; }))
          << "slot " << i << " was overwritten by a neighbour";
    }
  }
}

TEST(SlabPool, AFreedSlotIsReusedFirstAndOnlyForItsOwnSlotSize) {
  // 200 rounds up to 13 grains of 16, which is 208. The requests for 209 and 192 fall in the
  // classes on either side and must leave the freed slot alone; the request for exactly 208 then
  // gets it back.
  void* p = SlabPool::take(200, 16);  // slot 208
  SlabPool::give(p, 200, 16);
  void* bigger = SlabPool::take(209, 16);  // slot 224
  void* smaller = SlabPool::take(192, 16);
  EXPECT_NE(bigger, p);
  EXPECT_NE(smaller, p);
  void* same = SlabPool::take(208, 16);
  EXPECT_EQ(same, p);
  SlabPool::give(same, 208, 16);
  SlabPool::give(smaller, 192, 16);
  SlabPool::give(bigger, 209, 16);
}

TEST(SlabPool, EveryClassGivesEveryAlignmentItServes) {
  for (std::size_t slot = SlabPool::kGrain; slot <= SlabPool::kLargest; slot += SlabPool::kGrain)
    for (std::size_t align = 1; align <= 2 * SlabPool::kMaxAlign; align *= 2) {
      if (!SlabPool::serves(slot, align)) {
        // A refusal is accepted only above kMaxAlign. The loop runs to twice that limit so that
        // this branch is reached.
        EXPECT_GT(align, SlabPool::kMaxAlign);
        continue;
      }
      Taken t{slot, align, {}};
      // Three slots in a row, because a slot size that is not a multiple of the alignment could
      // still get the first one right.
      for (int i = 0; i < 3; ++i)
        ASSERT_EQ(address(t.take()) % std::max(align, alignof(std::max_align_t)), 0u)
            << "slot " << slot << " align " << align;
    }
}

TEST(SlabPool, ManySlabsCarveInOrderAndFreedSlotsAreTakenBackBeforeAnyNewSlab) {
  const std::size_t size = 1136;  // a slot size nothing else here uses
  const std::size_t perSlab = SlabPool::kSlabBytes / size;
  const std::size_t slabsBefore = SlabPool::slabCount();
  std::vector<void*> first;
  {
    Taken t{size, 16, {}};
    // One slot more than four slabs can hold, so the carving has to cross from slab to slab.
    for (std::size_t i = 0; i < 4 * perSlab + 1; ++i) t.take();
    EXPECT_GE(SlabPool::slabCount(), slabsBefore + 4);
    std::size_t adjacent = 0;
    for (std::size_t i = 1; i < t.slots.size(); ++i) {
      EXPECT_TRUE(SlabPool::owns(t.slots[i]));
      adjacent += address(t.slots[i]) == address(t.slots[i - 1]) + size ? 1 : 0;
    }
    // Breaks only where a slab ends, and where slots freed earlier in the process are taken first.
    EXPECT_GE(adjacent, t.slots.size() - 12) << "slots of one size are not carved one after another";
    // Copied before t hands the slots back at the end of the block; from here on they serve as
    // addresses to compare and are not read through.
    first = t.slots;
  }
  // Sorting puts equal addresses side by side, so adjacent_find catches a slot handed out twice.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(std::adjacent_find(first.begin(), first.end()), first.end()) << "a slot was handed out twice";
  const std::size_t slabsAfter = SlabPool::slabCount();
  // Asks for as many slots as were just freed: the slab count must stand still and the set of
  // addresses must be the same, in whatever order they come.
  Taken again{size, 16, {}};
  for (std::size_t i = 0; i < first.size(); ++i) again.take();
  EXPECT_EQ(SlabPool::slabCount(), slabsAfter);
  std::vector<void*> second = again.slots;
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, first);
}

TEST(SlabPool, SlabsCutAcrossSeveralChunksNeverOverlap) {
  // Two sizes nothing else here uses, interleaved, for more slabs than one chunk of slabs holds.
  Taken a{1968, 16, {}}, b{1232, 64, {}};
  const std::size_t slabsBefore = SlabPool::slabCount();
  // Runs until 200 slabs have been added rather than for a fixed number of slots. The first size
  // takes a slot on each pass and the second on every other pass, so their slabs are cut in
  // between each other.
  for (int i = 0; SlabPool::slabCount() < slabsBefore + 200; ++i) {
    std::memset(a.take(), 0x11, a.size);
    if (i % 2 == 0) std::memset(b.take(), 0x22, b.size);
  }
  // Checked only after all the writes, so damage done by a slab cut later is seen as well.
  for (const Taken* t : {&a, &b})
    for (void* p : t->slots) {
      const auto* bytes = static_cast<const unsigned char*>(p);
      ASSERT_TRUE(SlabPool::owns(p));
      ASSERT_EQ(address(p) % t->align, 0u);
      ASSERT_TRUE(std::all_of(bytes, bytes + t->size, [&](unsigned char c) { return c == (t == &a ? 0x11 : 0x22); }))
          << "a slot of size " << t->size << " was overwritten";
    }
}

TEST(SlabPool, SlotsFreedOnAnotherThreadServeThatThreadAndSlabsOutliveTheirThread) {
  const std::size_t size = 1520;
  std::vector<void*> made;
  for (int i = 0; i < 40; ++i) made.push_back(SlabPool::take(size, 16));
  std::vector<void*> retaken;
  std::vector<void*> carved;
  std::size_t slabsOnTheThread = 0;
  std::thread other([&] {
    for (void* p : made) SlabPool::give(p, size, 16);
    // Counted after the gives, so the difference below covers only the retaking: 40 slots freed on
    // this thread must serve 40 takes without a new slab.
    const std::size_t before = SlabPool::slabCount();
    for (std::size_t i = 0; i < made.size(); ++i) retaken.push_back(SlabPool::take(size, 16));
    slabsOnTheThread = SlabPool::slabCount() - before;
    // Slots the thread carves itself and still holds when it ends.
    for (int i = 0; i < 30; ++i) carved.push_back(SlabPool::take(size, 16));
  });
  // The vectors are filled by the other thread without a lock, so nothing here may read them
  // before the join.
  other.join();
  EXPECT_EQ(slabsOnTheThread, 0u);
  std::sort(made.begin(), made.end());
  std::sort(retaken.begin(), retaken.end());
  EXPECT_EQ(retaken, made);
  // Handed back here, they serve this thread; the ended thread's slabs are still listed.
  for (void* p : carved) EXPECT_TRUE(SlabPool::owns(p));
  for (void* p : retaken) SlabPool::give(p, size, 16);
  for (void* p : carved) SlabPool::give(p, size, 16);
  // The 40 retaken and 30 carved slots were all held at once, so the set has 70 addresses. The
  // next 70 takes on this thread must all come from it.
  std::set<void*> mine(made.begin(), made.end());
  mine.insert(carved.begin(), carved.end());
  Taken t{size, 16, {}};
  for (std::size_t i = 0; i < mine.size(); ++i) EXPECT_TRUE(mine.count(t.take()));
}

// Components and objects of the kernel.

class Agent : public Component {
 public:
  double speed = 1;
  // Bulk that puts Agent in another slot size than Body, which the placement test requires.
  char route[180] = {};
  int ticks = 0;

 protected:
  void onUpdate() override { ++ticks; }
};

class Body : public Component {
 public:
  double time = 0;
  char bones[40] = {};
};

// An alignment of 128 is more than the pool serves, so this type must take the heap path despite
// its modest size.
class alignas(128) Wide : public Component {
 public:
  char lane[128] = {};
};

// Takes the heap path because of its size: 6000 bytes against the pool's largest slot of 2048.
class Big : public Component {
 public:
  char data[6000] = {};
};

class KernelAllocationTest : public ::testing::Test {
 protected:
  Runtime rt;
};

TEST_F(KernelAllocationTest, ComponentsAndObjectsComeFromThePoolsOutsideAddressSanitizer) {
  // With equal slot sizes the two kinds would share slabs and alternate in them, and the run
  // counts below would mean nothing.
  ASSERT_NE(SlabPool::slotSize(sizeof(Agent), alignof(Agent)), SlabPool::slotSize(sizeof(Body), alignof(Body)));
  std::vector<GameObject*> objects;
  std::vector<Agent*> agents;
  std::vector<Body*> bodies;
  // Heap strings made between the objects, to show that other allocations do not break up the
  // runs.
  std::vector<std::unique_ptr<std::string>> noise;
  for (int i = 0; i < 60; ++i) {
    objects.push_back(GameObject::create("soldier " + std::to_string(i)));
    noise.push_back(std::make_unique<std::string>(300, 'x'));
    agents.push_back(objects.back()->addComponent<Agent>());
    noise.push_back(std::make_unique<std::string>(100, 'y'));
    bodies.push_back(objects.back()->addComponent<Body>());
  }
  const std::size_t objectSlot = SlabPool::slotSize(sizeof(GameObject), alignof(GameObject));
  const std::size_t agentSlot = SlabPool::slotSize(sizeof(Agent), alignof(Agent));
  const std::size_t bodySlot = SlabPool::slotSize(sizeof(Body), alignof(Body));
  std::size_t objectRuns = 0, agentRuns = 0, bodyRuns = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(address(objects[i]) % alignof(GameObject), 0u);
    // Compared with the build constant instead of true, so a build that does not pool kernel
    // objects must show them outside the pool.
    EXPECT_EQ(SlabPool::owns(objects[i]), detail::kPoolKernelObjects);
    EXPECT_EQ(SlabPool::owns(agents[i]), detail::kPoolKernelObjects);
    EXPECT_EQ(SlabPool::owns(bodies[i]), detail::kPoolKernelObjects);
    if (i == 0) continue;
    objectRuns += address(objects[i]) == address(objects[i - 1]) + objectSlot ? 1 : 0;
    agentRuns += address(agents[i]) == address(agents[i - 1]) + agentSlot ? 1 : 0;
    bodyRuns += address(bodies[i]) == address(bodies[i - 1]) + bodySlot ? 1 : 0;
  }
  // Sixty objects make 59 neighbouring pairs and at least 56 must touch, which leaves three breaks
  // for slab ends and reused slots.
  if (detail::kPoolKernelObjects) {
    // Made interleaved with each other and with strings, each kind still lies in creation order.
    EXPECT_GE(objectRuns, objects.size() - 4);
    EXPECT_GE(agentRuns, agents.size() - 4);
    EXPECT_GE(bodyRuns, bodies.size() - 4);
  }
  rt.step(kFrame);
  rt.step(kFrame);
  for (Agent* a : agents) EXPECT_EQ(a->ticks, 2);
}

TEST(SlabPool, ASlotGoesBackToTheLaneItWasTakenForAndLanesShareNoSlab) {
  const std::size_t size = 1488;  // a slot size nothing else here uses
  void* common = SlabPool::take(size, 16, 0);
  void* top = SlabPool::take(size, 16, detail::kCloneTopLane);
  // Dividing by the slab size gives the number of the block an address lies in; different numbers
  // mean different slabs.
  EXPECT_NE(address(common) / SlabPool::kSlabBytes, address(top) / SlabPool::kSlabBytes);
  // No lane is passed to give, so the pool has to find it from the slot.
  SlabPool::give(top, size, 16);
  SlabPool::give(common, size, 16);
  // common was freed last, so a free list shared by both lanes would return it here instead of
  // top.
  EXPECT_EQ(SlabPool::take(size, 16, detail::kCloneTopLane), top);
  EXPECT_EQ(SlabPool::take(size, 16, 0), common);
  // Freed on another thread, a slot still serves its own lane there.
  void* again = nullptr;
  std::thread([&] {
    SlabPool::give(top, size, 16);
    // common is still held by the main thread, so this take needs another slot, and top must not
    // be used for it.
    void* fromCommon = SlabPool::take(size, 16, 0);
    again = SlabPool::take(size, 16, detail::kCloneTopLane);
    SlabPool::give(fromCommon, size, 16);
  }).join();
  EXPECT_EQ(again, top);
  SlabPool::give(again, size, 16);
  SlabPool::give(common, size, 16);
}

TEST_F(KernelAllocationTest, TheTopsOfClonesLieTogetherAwayFromTheirChildren) {
  GameObject* original = GameObject::create("soldier");
  original->addComponent<Agent>();
  for (int i = 0; i < 5; ++i) GameObject::create("part " + std::to_string(i), original);
  std::vector<GameObject*> tops;
  for (int i = 0; i < 40; ++i) tops.push_back(instantiate(*original));
  const std::size_t slot = SlabPool::slotSize(sizeof(GameObject), alignof(GameObject));
  std::size_t runs = 0;
  // Each clone also creates five children, so tops can touch only if those children are placed
  // elsewhere. Of 39 pairs, 36 have to.
  for (std::size_t i = 1; i < tops.size(); ++i) runs += address(tops[i]) == address(tops[i - 1]) + slot ? 1 : 0;
  if (detail::kPoolKernelObjects) {
    EXPECT_GE(runs, tops.size() - 4) << "tops made among their children";
  }
  // A new child or a plain object never takes a top's slot; the next clone does.
  GameObject* goneTop = tops.back();
  destroy(goneTop);
  // The step lets the destroy finish, so the slot is free before the next objects are made.
  rt.step(kFrame);
  GameObject* plain = GameObject::create("plain");
  EXPECT_NE(plain, goneTop);
  GameObject* next = instantiate(*original);
  if (detail::kPoolKernelObjects) {
    EXPECT_EQ(next, goneTop);
  }
  EXPECT_EQ(next->childCount(), 5);
  EXPECT_NE(next->getComponent<Agent>(), nullptr);
}

TEST_F(KernelAllocationTest, AComponentInAFreedSlotIsANewLifeForItsHandles) {
  GameObject* o = GameObject::create("o");
  Agent* first = o->addComponent<Agent>();
  Handle<Agent> old = first;
  destroy(first);
  rt.step(kFrame);
  EXPECT_FALSE(old.alive());
  Agent* second = o->addComponent<Agent>();
  if (detail::kPoolKernelObjects) {
    // Same address, new component: this is what makes the handle checks below meaningful, since
    // comparing pointers alone would bring the old handle back to life.
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  }
  Handle<Agent> fresh = second;
  EXPECT_FALSE(old.alive());
  EXPECT_TRUE(fresh.alive());
  EXPECT_FALSE(old == fresh);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(o->getComponent<Agent>(), second);
}

TEST_F(KernelAllocationTest, OverAlignedAndLargeComponentsComeFromTheHeapAndGoBackThere) {
  GameObject* o = GameObject::create("o");
  std::vector<Wide*> wides;
  for (int i = 0; i < 5; ++i) {
    wides.push_back(o->addComponent<Wide>());
    EXPECT_EQ(address(wides.back()) % 128, 0u);
    EXPECT_FALSE(SlabPool::owns(wides.back()));
    // Each lane is filled to its end with its own index, so reading lane[127] later shows whether
    // a neighbour or the large component wrote over it.
    std::memset(wides.back()->lane, i, sizeof(Wide::lane));
  }
  Big* big = o->addComponent<Big>();
  EXPECT_FALSE(SlabPool::owns(big));
  std::memset(big->data, 7, sizeof(Big::data));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(wides[std::size_t(i)]->lane[127], i);
  Handle<Big> bigHandle = big;
  destroy(wides[2]);
  destroy(big);
  rt.step(kFrame);
  EXPECT_FALSE(bigHandle.alive());
  // Five wide components and one big one, less the two destroyed, leave four.
  EXPECT_EQ(o->componentCount(), 4);
  destroy(o);
  rt.step(kFrame);
  EXPECT_EQ(rt.objects().size(), 0u);
}

}  // namespace
