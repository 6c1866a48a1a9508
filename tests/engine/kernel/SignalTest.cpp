/*
 * Pins down how a signal treats its list of handlers while that list changes: handlers run in
 * connection order, a raise works on the list as it stood at its start, and an owner's death
 * silences its handlers at once. Subscriptions end through a Connection, an owner pointer or the
 * owner's Lifetime. The last tests cover Handle, which follows the same Lifetime to tell a live
 * target from a dead one.
 */
#include "engine/kernel/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/kernel/Handle.h"

using namespace engine;

namespace {

// Offers its Lifetime both ways the tests connect: as an owner pointer, read through lifetime(),
// and as the bare life member.
struct Owner {
  Lifetime life;
  const Lifetime& lifetime() const { return life; }
};

TEST(Signal, HandlersRunInSubscriptionOrder) {
  Signal<int> s;
  std::vector<std::string> got;
  Owner o;
  s.connect([&](int v) { got.push_back("a" + std::to_string(v)); });
  s.connect(&o, [&](int v) { got.push_back("b" + std::to_string(v)); });
  s.connect(o.life, [&](int v) { got.push_back("c" + std::to_string(v)); });
  s.raise(1);
  s(2);
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TEST(Signal, HandlersOfAGoneOwnerAreSkipped) {
  Signal<> s;
  int calls = 0;
  auto o = std::make_unique<Owner>();
  s.connect(o.get(), [&] { ++calls; });
  EXPECT_EQ(s.size(), 1u);
  // The subscription still counts as one until here; the owner's death alone must make the next
  // raise skip it and leave the list empty.
  o.reset();  // never unsubscribed
  s.raise();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(s.empty());
}

// The first raise sees two handlers, so "second" runs although it was just disconnected and
// "added" does not. The second raise sees "first" and one "added", while a further "added" joins
// for later.
TEST(Signal, TheListIsCapturedWhenARaiseStarts) {
  Signal<> s;
  std::vector<std::string> got;
  Connection second;
  s.connect([&] {
    got.push_back("first");
    s.connect([&] { got.push_back("added"); });  // from the next raise
    second.disconnect();                         // still called in this raise
  });
  second = s.connect([&] { got.push_back("second"); });
  s.raise();
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
  got.clear();
  s.raise();
  // The handler added during this raise waits for the next one.
  EXPECT_EQ(got, (std::vector<std::string>{"first", "added"}));
}

// Unlike a disconnect, which lets the running raise finish its list, a dead owner must be noticed
// in mid-raise, since its handler could touch freed memory.
TEST(Signal, AnOwnerThatDiesDuringARaiseIsSkippedAtOnce) {
  Signal<> s;
  auto o = std::make_unique<Owner>();
  int later = 0;
  s.connect([&] { o.reset(); });
  s.connect(o.get(), [&] { ++later; });
  s.raise();
  EXPECT_EQ(later, 0);
}

TEST(Signal, ARaiseInsideAHandlerNests) {
  Signal<int> s;
  std::vector<int> got;
  // The value is stored before the nested raise, so raise(1) records 1, 2, 3 on the way down; the
  // check on v ends the recursion at 3.
  s.connect([&](int v) {
    got.push_back(v);
    if (v < 3) s.raise(v + 1);
  });
  s.raise(1);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST(Signal, AnExceptionReachesTheRaiserAndStopsTheRest) {
  Signal<> s;
  int after = 0;
  s.connect([] { throw std::runtime_error("handler failed"); });
  s.connect([&] { ++after; });
  EXPECT_THROW(s.raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(Signal, DisconnectEndsOneSubscriptionAndOutlivesTheSignal) {
  Connection c;
  int calls = 0;
  {
    Signal<> s;
    c = s.connect([&] { ++calls; });
    Owner o;
    s.connect(&o, [&] { ++calls; });
    s.disconnect(&o);
    EXPECT_TRUE(c.connected());
    c.disconnect();
    EXPECT_FALSE(c.connected());
    s.raise();
    // Leaves c tied to a live subscription when the block ends, so the disconnect below meets a
    // signal that is already destroyed.
    c = s.connect([] {});
  }
  c.disconnect();  // the signal is gone: harmless
  EXPECT_EQ(calls, 0);
}

TEST(Signal, ACopiedSignalStartsEmptyAndAMovedOneCarriesItsHandlers) {
  Signal<> s;
  int calls = 0;
  s.connect([&] { ++calls; });
  Signal<> copy = s;
  copy.raise();
  EXPECT_EQ(calls, 0);
  Signal<> moved = std::move(s);
  moved.raise();
  EXPECT_EQ(calls, 1);
  s.raise();  // a moved-from signal is empty and usable
  EXPECT_EQ(calls, 1);
}

TEST(Signal, AnAssignedSignalDropsItsSubscriptionsAndAMovedFromOneTakesNewOnes) {
  Signal<> s;
  EXPECT_TRUE(s.empty());
  s.raise();  // nothing connected yet
  s.disconnectAll();
  int calls = 0;
  Connection c = s.connect([&] { ++calls; });
  s = Signal<>();
  EXPECT_FALSE(c.connected());
  s.raise();
  EXPECT_EQ(calls, 0);
  s.connect([&] { ++calls; });
  Signal<> moved;
  moved = std::move(s);
  EXPECT_EQ(moved.size(), 1u);
  EXPECT_EQ(s.size(), 0u);
  s.connect([&] { calls += 10; });
  // The handler moved away adds 1 and the one connected afterwards adds 10, so 11 shows that each
  // signal ran just its own.
  s.raise();
  moved.raise();
  EXPECT_EQ(calls, 11);
}

TEST(Signal, AHookedSignalCallsItsHookBeforeEachHandlerIsAdded) {
  struct Watch {
    Signal<int>* signal = nullptr;
    std::vector<std::size_t> seen;  // handlers already there when the hook ran
  } w;
  HookedSignal<int> s(
      [](void* p) {
        auto* w = static_cast<Watch*>(p);
        w->seen.push_back(w->signal->size());
      },
      &w);
  // The hook reads the size through this pointer, so it must be set before the first connect. It
  // cannot be set earlier because s is built with the address of w.
  w.signal = &s;
  Owner o;
  s.connect([](int) {});
  s.connect(&o, [](int) {});
  s.connect(o.life, [](int) {});
  EXPECT_EQ(w.seen, (std::vector<std::size_t>{0, 1, 2}));
  int got = 0;
  s.connect([&](int v) { got = v; });
  s.raise(7);
  EXPECT_EQ(got, 7);
}

TEST(Handle, ReadsAsGoneOnceItsTargetDies) {
  std::optional<Owner> o;
  o.emplace();
  Handle<Owner> h = &*o;
  Handle<Owner> copy = h;
  EXPECT_TRUE(h.alive());
  EXPECT_EQ(h.get(), &*o);
  EXPECT_TRUE(h == &*o);
  // The optional keeps its storage after the reset, so the address still exists; the handle has to
  // go by the ended life, not by the pointer.
  o.reset();
  EXPECT_FALSE(copy.alive());
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_THROW(copy.operator->(), std::logic_error);
  EXPECT_FALSE(Handle<Owner>().alive());
  EXPECT_FALSE(Handle<Owner>(nullptr));
}

// Copying an Owner copies its Lifetime member too, yet the copy must count as a separate life: the
// end of b leaves the handle to a alive.
TEST(Handle, ACopiedTargetHasItsOwnLife) {
  Owner a;
  Handle<Owner> ha = &a;
  {
    Owner b = a;
    Handle<Owner> hb = &b;
    EXPECT_FALSE(ha == hb);
  }
  EXPECT_TRUE(ha.alive());
}

}  // namespace
