#include "engine/kernel/HookList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/kernel/Component.h"

using namespace engine;

namespace {

// Stand-ins the list only stores and hands back; no runtime is needed.
struct Item : Component {
  int id = 0;
};

class HookListTest : public ::testing::Test {
 protected:
  HookListTest() {
    for (int i = 0; i < 8; ++i) items[i].id = i;
  }
  // Item i sits at object i / 2, adding order i.
  static HookList::Key key(int i) { return {std::uint64_t(i / 2), std::uint64_t(i)}; }
  void add(int i) { list.add(key(i), &items[i]); }
  void remove(int i) { list.remove(key(i)); }
  std::vector<int> visit(const std::function<void(int)>& at = {}) {
    std::vector<int> seen;
    list.visit([&](Component* c) {
      int id = static_cast<Item*>(c)->id;
      seen.push_back(id);
      if (at) at(id);
    });
    return seen;
  }

  Item items[8];
  HookList list;
};

TEST_F(HookListTest, VisitsInKeyOrderWhateverTheOrderOfAdding) {
  for (int i : {5, 1, 7, 0, 3}) add(i);
  EXPECT_EQ(visit(), (std::vector<int>{0, 1, 3, 5, 7}));
  remove(3);
  add(2);
  EXPECT_EQ(visit(), (std::vector<int>{0, 1, 2, 5, 7}));
  EXPECT_EQ(list.size(), 5u);
}

TEST_F(HookListTest, ChangesDuringAVisitTakeEffectWhereTheCursorHasNotBeen) {
  for (int i : {0, 2, 4, 6}) add(i);
  // At 2: add 1 (behind, next visit) and 5 (ahead, this visit); remove 6 (ahead) and 0 (behind).
  auto seen = visit([&](int id) {
    if (id != 2) return;
    add(1);
    add(5);
    remove(6);
    remove(0);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, 5}));
  EXPECT_EQ(visit(), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(HookListTest, EntriesAddedAndRemovedAheadDuringOneVisitAreSeenOnlyWhileListed) {
  for (int i : {0, 7}) add(i);
  // Each visit adds the next one ahead, and the one ahead of that is added then removed again.
  auto seen = visit([&](int id) {
    if (id >= 5) return;
    add(id + 1);
    add(id + 2);
    remove(id + 2);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
}

TEST_F(HookListTest, ARemovedEntryComesBackInItsPlace) {
  for (int i = 0; i < 8; ++i) add(i);
  for (int i = 0; i < 8; i += 2) remove(i);
  add(4);
  EXPECT_EQ(visit(), (std::vector<int>{1, 3, 4, 5, 7}));
  // Many removals and additions between visits keep the order.
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 8; ++i) remove(i);
    for (int i = 7; i >= 0; --i) add(i);
  }
  EXPECT_EQ(visit(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(visit().empty());
}

}  // namespace

TEST_F(HookListTest, TheCursorIsTheKeyOfTheEntryBeingVisited) {
  for (int i : {0, 2, 4, 6}) add(i);
  std::vector<int> wrong;
  // 3 and 7 join during the pass, ahead of the cursor: they are visited from the incoming entries.
  auto seen = visit([&](int id) {
    if (!list.visiting() || !(list.cursor() == key(id))) wrong.push_back(id);
    if (id == 2) {
      add(3);
      add(7);
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 3, 4, 6, 7}));
  EXPECT_TRUE(wrong.empty());
  EXPECT_FALSE(list.visiting());
}

TEST(HookListChurn, ManyEntriesLeavingAndComingBackKeepKeyOrder) {
  // Most entries leave and come back over many passes (as paused components do), so that the list folds its
  // incoming entries into, and drops removed ones from, a main list of every size.
  std::vector<Item> items(600);
  for (int i = 0; i < 600; ++i) items[std::size_t(i)].id = i;
  auto keyOf = [](int i) { return HookList::Key{std::uint64_t(i / 3), std::uint64_t(i)}; };
  HookList list;
  std::vector<bool> listed(600, false);
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int pass = 0; pass < 80; ++pass) {
    const int changes = pass % 10 == 0 ? 500 : int(next() % 60);
    for (int k = 0; k < changes; ++k) {
      const int i = int(next() % 600);
      if (listed[std::size_t(i)])
        list.remove(keyOf(i));
      else
        list.add(keyOf(i), &items[std::size_t(i)]);
      listed[std::size_t(i)] = !listed[std::size_t(i)];
    }
    std::vector<int> seen, expected;
    list.visit([&](Component* c) { seen.push_back(static_cast<Item*>(c)->id); });
    for (int i = 0; i < 600; ++i)
      if (listed[std::size_t(i)]) expected.push_back(i);
    ASSERT_EQ(seen, expected) << "pass " << pass;
    ASSERT_EQ(list.size(), expected.size());
  }
}

TEST(HookListChurn, ChangesMadeDuringPassesMatchAWalkInKeyOrder) {
  // Inside each visit the visited entry may leave (as a component that starts or pauses itself does), and others
  // leave or join anywhere. A pass must see exactly what a walk in key order over the current entries sees: the
  // next listed key after the one just visited.
  constexpr int kItems = 300;
  std::vector<Item> items(kItems);
  for (int i = 0; i < kItems; ++i) items[std::size_t(i)].id = i;
  auto keyOf = [](int i) { return HookList::Key{std::uint64_t(i / 3), std::uint64_t(i)}; };
  HookList list;
  std::vector<bool> listed(kItems, false);
  unsigned seed = 777;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  auto toggle = [&](int i) {
    if (listed[std::size_t(i)])
      list.remove(keyOf(i));
    else
      list.add(keyOf(i), &items[std::size_t(i)]);
    listed[std::size_t(i)] = !listed[std::size_t(i)];
  };
  for (int i = 0; i < kItems; i += 2) toggle(i);
  for (int pass = 0; pass < 60; ++pass) {
    std::vector<int> seen, expected;
    int cursor = -1;
    bool wrongCursor = false;
    list.visit([&](Component* c) {
      const int id = static_cast<Item*>(c)->id;
      seen.push_back(id);
      // The walk's next entry, as the entries stand now.
      int want = cursor + 1;
      while (want < kItems && !listed[std::size_t(want)]) ++want;
      expected.push_back(want);
      cursor = id;
      if (!(list.cursor() == keyOf(id))) wrongCursor = true;
      const unsigned roll = next() % 8;
      if (roll < 3) toggle(id);  // leaves
      if (roll == 1 || roll == 4) toggle(int(next() % kItems));
      if (roll == 5) {
        toggle(id);
        toggle(id);  // leaves and comes back in its place
      }
    });
    int want = cursor + 1;
    while (want < kItems && !listed[std::size_t(want)]) ++want;
    ASSERT_EQ(want, kItems) << "pass " << pass << " stopped before entry " << want;
    ASSERT_EQ(seen, expected) << "pass " << pass;
    ASSERT_FALSE(wrongCursor) << "pass " << pass;
    std::size_t count = 0;
    for (bool l : listed) count += l;
    ASSERT_EQ(list.size(), count) << "pass " << pass;
    // Refill between passes, so that the list keeps entries to visit.
    for (int k = 0; k < 40; ++k) {
      const int i = int(next() % kItems);
      if (!listed[std::size_t(i)]) toggle(i);
    }
  }
}
