#include "engine/kernel/Handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

namespace {

struct Target {
  int id = 0;
  Lifetime life;
  const Lifetime& lifetime() const { return life; }
};

// More lives than one slab of cells holds, so that the pool grows and reuses freed cells.
constexpr int kMany = 3000;

TEST(Handle, AWatchedCellIsNotReusedWhileNewLivesTakeFreedOnes) {
  auto first = std::make_unique<Target>();
  Handle<Target> gone = first.get();
  first.reset();
  std::vector<std::unique_ptr<Target>> live;
  std::vector<Handle<Target>> handles;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kMany; ++i) {
      live.push_back(std::make_unique<Target>());
      live.back()->id = i;
      handles.push_back(live.back().get());
    }
    // Free every other one: their cells go back to the pool only once no handle watches them.
    for (std::size_t i = 0; i < live.size(); i += 2) live[i].reset();
    EXPECT_FALSE(gone.alive());
    for (std::size_t i = 0; i < live.size(); ++i) {
      ASSERT_EQ(handles[i].alive(), live[i] != nullptr) << "round " << round << " entry " << i;
      if (live[i]) {
        EXPECT_EQ(handles[i]->id, live[i]->id);
      }
    }
    // Drop the dead ones and their handles, so the next round reuses their cells.
    std::vector<std::unique_ptr<Target>> keptLive;
    std::vector<Handle<Target>> keptHandles;
    for (std::size_t i = 0; i < live.size(); ++i)
      if (live[i]) {
        keptLive.push_back(std::move(live[i]));
        keptHandles.push_back(handles[i]);
      }
    live = std::move(keptLive);
    handles = std::move(keptHandles);
  }
  EXPECT_FALSE(gone.alive());
  EXPECT_TRUE(gone.get() == nullptr);  // not printed: the pointer is to freed memory
}

TEST(Handle, EachLifeHasItsOwnCell) {
  std::vector<std::unique_ptr<Target>> targets;
  for (int i = 0; i < kMany; ++i) targets.push_back(std::make_unique<Target>());
  std::vector<Handle<Target>> handles, copies;
  for (auto& t : targets) {
    handles.push_back(t.get());
    auto copy = std::make_unique<Target>(*t);
    copies.push_back(copy.get());  // gone when the copy goes, at the end of this pass
  }
  for (int i = 0; i < kMany; i += 3) targets[std::size_t(i)]->life.end();
  for (int i = 0; i < kMany; ++i) {
    ASSERT_EQ(handles[std::size_t(i)].alive(), i % 3 != 0) << i;
    ASSERT_FALSE(copies[std::size_t(i)].alive()) << i;
  }
}

// Each thread that makes lives while another does: a pool shared without care would hand one cell out twice.
TEST(Handle, LivesMadeAndEndedOnTwoThreadsAtOnceKeepTheirOwnCells) {
  auto churn = [](int seed, bool& ok) {
    std::vector<std::unique_ptr<Target>> live;
    std::vector<Handle<Target>> handles;
    for (int round = 0; round < 40; ++round) {
      for (int i = 0; i < 500; ++i) {
        live.push_back(std::make_unique<Target>());
        live.back()->id = seed + i;
        handles.push_back(live.back().get());
      }
      for (std::size_t i = 0; i < live.size(); i += 2) live[i].reset();
      for (std::size_t i = 0; i < live.size(); ++i)
        if (handles[i].alive() != (live[i] != nullptr) || (live[i] && handles[i]->id != live[i]->id)) ok = false;
      live.clear();
      handles.clear();
    }
  };
  bool mainOk = true, otherOk = true;
  std::thread other(churn, 100000, std::ref(otherOk));
  churn(0, mainOk);
  other.join();
  EXPECT_TRUE(mainOk);
  EXPECT_TRUE(otherOk);
}

}  // namespace
