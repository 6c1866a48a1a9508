// The components one frame phase calls, in update order, so that a frame visits only what runs. Engine-internal.
//
// A pass sees changes made during it as a walk over every object would: an entry added after the cursor is
// visited in this pass, one added before it waits for the next; a removed entry is not visited.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  // Update order: the owner's place in the object order, then the component's adding order.
  struct Key {
    std::uint64_t object = 0;
    std::uint64_t seq = 0;
    auto operator<=>(const Key&) const = default;
  };

  void add(Key key, Component* c) {
    if (!visiting_ && (keys_.empty() || below(keys_.back(), key)) && incoming_.empty()) {
      keys_.push_back(key);
      comps_.push_back(c);
      return;
    }
    // A removed entry of the same component is revived in place. A key past the main list's last (a new
    // object's component, added during a pass) cannot be there.
    if (!keys_.empty() && !below(keys_.back(), key) && mayBeRemoved(key)) {
      const std::size_t m = lowerBound(key);
      if (keys_[m] == key) {
        comps_[m] = c;
        --dead_;
        return;
      }
    }
    if (incoming_.empty() || below(incoming_.back().key, key))
      incoming_.push_back({key, c});
    else
      incoming_.insert(incoming_.begin() + std::ptrdiff_t(incomingBound(key)), {key, c});
    ++version_;
  }

  void remove(Key key) {
    // During a pass the entry leaving is most often the one being visited (a component that started or paused
    // itself): no search for it, in either list.
    if (visiting_ && cursorAt_ == kIncoming && cursorIn_ < incoming_.size() && incoming_[cursorIn_].key == key) {
      incoming_.erase(incoming_.begin() + std::ptrdiff_t(cursorIn_));
      ++version_;
      return;
    }
    const bool atCursor = visiting_ && cursorAt_ != kIncoming && keys_[cursorAt_] == key;
    // A key is in one list at most; the incoming one is the shorter.
    if (!atCursor && !incoming_.empty()) {
      const std::size_t n = incomingBound(key);
      if (n < incoming_.size() && incoming_[n].key == key) {
        incoming_.erase(incoming_.begin() + std::ptrdiff_t(n));
        ++version_;
        return;
      }
    }
    const std::size_t at = atCursor ? cursorAt_ : keys_.empty() ? 0 : lowerBound(key);
    if (at < keys_.size() && keys_[at] == key && comps_[at]) {
      comps_[at] = nullptr;
      ++dead_;
      removed_[filterBit(key) / 64] |= std::uint64_t(1) << (filterBit(key) % 64);
      if (!visiting_ && dead_ > 64 && dead_ * 2 > comps_.size()) merge();
    }
  }

  // Calls fn(Component*) on every entry in key order. fn may add and remove entries; it must not visit again.
  template <class Fn>
  void visit(Fn&& fn) {
    if (!incoming_.empty() || dead_ * 4 > comps_.size()) merge();
    visiting_ = true;
    cursorAt_ = kIncoming;
    struct Reset {
      HookList& l;
      ~Reset() {
        l.visiting_ = false;
        if (!l.incoming_.empty() || l.dead_ * 4 > l.comps_.size()) l.merge();
      }
    } reset{*this};
    // The main list keeps its shape and storage during the pass (removals leave null), so only the incoming
    // list moves; every change to it moves version_, which is when its size is read again.
    const std::size_t n = comps_.size();
    Component* const* comps = comps_.data();
    std::size_t j = 0;  // the next incoming entry
    std::uint64_t seen = version_;
    std::size_t i = 0;
    while (i < n) {
      // The main entries before the next incoming entry's place run without a look at the incoming list, until
      // a change to it.
      const std::size_t stop = j < incoming_.size() ? upperBound(i, n, incoming_[j].key) : n;
      for (; i < stop; ++i) {
        // The next components' first lines are loaded while this one runs.
        if (i + kAhead < n) __builtin_prefetch(comps[i + kAhead]);
        if (Component* c = comps[i]) {
          cursorAt_ = i;
          fn(c);
          if (version_ != seen) {
            seen = version_;
            j = after(keys_[i]);
            ++i;
            break;
          }
        }
      }
      if (i < stop || i == n) continue;
      while (j < incoming_.size() && below(incoming_[j].key, keys_[i])) visitIncoming(j, seen, fn);
    }
    while (j < incoming_.size()) visitIncoming(j, seen, fn);
  }

  // During a pass, the key of the entry being visited.
  bool visiting() const { return visiting_; }
  const Key& cursor() const { return cursorAt_ == kIncoming ? cursorKey_ : keys_[cursorAt_]; }

  std::size_t size() const { return comps_.size() - dead_ + incoming_.size(); }
  bool empty() const { return size() == 0; }
  void clear() {
    keys_.clear();
    comps_.clear();
    incoming_.clear();
    dead_ = 0;
    removed_ = {};
    ++version_;
  }

 private:
  static constexpr std::size_t kAhead = 4;
  static constexpr std::size_t kKeptCapacity = 1024;

  struct Entry {
    Key key;
    Component* c = nullptr;
  };
  // Whether the main list may hold a removed entry of key: each removal there sets the key's bit, and a merge,
  // which drops every removed entry, clears them all. An add whose bit is clear need not search for one.
  static std::size_t filterBit(const Key& key) { return std::size_t((key.seq * 0x9E3779B97F4A7C15ull) >> 54); }
  bool mayBeRemoved(const Key& key) const { return (removed_[filterBit(key) / 64] >> (filterBit(key) % 64)) & 1; }

  // Key order without branches: the searches below take a step per probe that no predictor can guess.
  static bool below(const Key& a, const Key& b) {
    return (a.object < b.object) | ((a.object == b.object) & (a.seq < b.seq));
  }

  // The first index in [lo, hi) of an entry not below key (strict: above it); hi when there is none.
  template <bool strict, class At>
  static std::size_t search(std::size_t lo, std::size_t hi, const Key& key, At at) {
    if (lo == hi) return hi;
    std::size_t n = hi - lo;
    while (n > 1) {
      const std::size_t half = n / 2;
      lo = (strict ? !below(key, at(lo + half)) : below(at(lo + half), key)) ? lo + half : lo;
      n -= half;
    }
    return lo + (strict ? !below(key, at(lo)) : below(at(lo), key));
  }
  // The keys of either list, as search() reads them.
  auto mainKeys() const {
    return [k = keys_.data()](std::size_t i) -> const Key& { return k[i]; };
  }
  auto incomingKeys() const {
    return [e = incoming_.data()](std::size_t i) -> const Key& { return e[i].key; };
  }
  // In the main list, which must not be empty.
  std::size_t lowerBound(const Key& key) const { return search<false>(0, keys_.size(), key, mainKeys()); }
  std::size_t upperBound(std::size_t lo, std::size_t hi, const Key& key) const {
    return search<true>(lo, hi, key, mainKeys());
  }
  std::size_t incomingBound(const Key& key) const { return search<false>(0, incoming_.size(), key, incomingKeys()); }
  // The first incoming entry after key.
  std::size_t after(const Key& key) const { return search<true>(0, incoming_.size(), key, incomingKeys()); }
  template <class Fn>
  void visitIncoming(std::size_t& j, std::uint64_t& seen, Fn& fn) {
    const Key key = incoming_[j].key;
    cursorKey_ = key;
    cursorAt_ = kIncoming;
    cursorIn_ = j;
    fn(incoming_[j++].c);
    if (version_ != seen) {
      seen = version_;
      j = after(key);
    }
  }

  // Folds the incoming entries into the main list and drops the removed ones, in place: a list that changes
  // every frame allocates nothing. What lies before the first removed entry stays where it is, and each incoming
  // entry moves the main entries after its place once, as a block.
  void merge() {
    std::size_t live = comps_.size();
    if (dead_ > 0) {
      std::size_t i = 0;
      while (i < comps_.size() && comps_[i]) ++i;
      live = i;
      for (; i < comps_.size(); ++i) {
        if (!comps_[i]) continue;
        keys_[live] = keys_[i];
        comps_[live++] = comps_[i];
      }
    }
    const std::size_t total = live + incoming_.size();
    if (total > keys_.capacity()) {
      keys_.reserve(total);
      comps_.reserve(total);
    }
    keys_.resize(total);
    comps_.resize(total);
    // From the back, so that no entry is overwritten before it moved: the main entries [0, placed) have not.
    std::size_t placed = live;
    for (std::size_t j = incoming_.size(); j-- > 0;) {
      const Key& key = incoming_[j].key;
      const std::size_t at = search<false>(0, placed, key, mainKeys());
      std::move_backward(keys_.begin() + std::ptrdiff_t(at), keys_.begin() + std::ptrdiff_t(placed),
                         keys_.begin() + std::ptrdiff_t(placed + j + 1));
      std::move_backward(comps_.begin() + std::ptrdiff_t(at), comps_.begin() + std::ptrdiff_t(placed),
                         comps_.begin() + std::ptrdiff_t(placed + j + 1));
      keys_[at + j] = key;
      comps_[at + j] = incoming_[j].c;
      placed = at;
    }
    // Storage is given back only well past what the list holds, so that a list whose size swings from frame to
    // frame does not allocate again each time it grows.
    if (keys_.capacity() > 2 * total + kKeptCapacity) {
      keys_.shrink_to_fit();
      comps_.shrink_to_fit();
    }
    incoming_.clear();
    dead_ = 0;
    removed_ = {};
    ++version_;
  }

  // The main list, sorted by key; a removed entry keeps its key with a null component until the next merge.
  std::vector<Key> keys_;
  std::vector<Component*> comps_;
  std::vector<Entry> incoming_;  // sorted by key; added where the main list could not take them at once
  std::size_t dead_ = 0;
  std::array<std::uint64_t, 16> removed_{};  // mayBeRemoved's bits
  std::uint64_t version_ = 0;
  // The entry being visited: its index in the main list (which keeps its shape during a pass), or kIncoming,
  // its key and its index in the incoming list when it was called (the list may change under it).
  static constexpr std::size_t kIncoming = ~std::size_t(0);
  std::size_t cursorAt_ = kIncoming;
  Key cursorKey_;
  std::size_t cursorIn_ = kIncoming;
  bool visiting_ = false;
};

}  // namespace engine
