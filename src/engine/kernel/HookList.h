// The components one frame phase calls, in update order, so that a frame visits only what runs. Engine-internal.
//
// A pass sees changes made during it as a walk over every object would: an entry added after the cursor is
// visited in this pass, one added before it waits for the next; a removed entry is not visited.
#pragma once

#include <algorithm>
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
    if (!visiting_ && (keys_.empty() || keys_.back() < key) && incoming_.empty()) {
      keys_.push_back(key);
      comps_.push_back(c);
      return;
    }
    // A removed entry of the same component is revived in place. A key past the main list's last (a new
    // object's component, added during a pass) cannot be there.
    if (!keys_.empty() && !(keys_.back() < key)) {
      auto m = std::lower_bound(keys_.begin(), keys_.end(), key);
      if (m != keys_.end() && *m == key) {
        comps_[std::size_t(m - keys_.begin())] = c;
        --dead_;
        return;
      }
    }
    if (incoming_.empty() || incoming_.back().key < key)
      incoming_.push_back({key, c});
    else
      incoming_.insert(std::lower_bound(incoming_.begin(), incoming_.end(), key, less), {key, c});
    ++version_;
  }

  void remove(Key key) {
    // During a pass the entry leaving is most often the one being visited (a component that started or paused
    // itself): no search for it.
    const std::size_t at = visiting_ && cursorAt_ != kIncoming && keys_[cursorAt_] == key
                               ? cursorAt_
                               : std::size_t(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin());
    if (at < keys_.size() && keys_[at] == key && comps_[at]) {
      comps_[at] = nullptr;
      ++dead_;
      if (!visiting_ && dead_ > 64 && dead_ * 2 > comps_.size()) merge();
      return;
    }
    auto n = std::lower_bound(incoming_.begin(), incoming_.end(), key, less);
    if (n != incoming_.end() && n->key == key) {
      incoming_.erase(n);
      ++version_;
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
    std::size_t j = 0;
    std::size_t pending = incoming_.size();
    std::uint64_t seen = version_;
    for (std::size_t i = 0; i < n; ++i) {
      if (j < pending) {
        while (j < incoming_.size() && incoming_[j].key < keys_[i]) visitIncoming(j, seen, fn);
        pending = incoming_.size();
      }
      // The next components' first lines are loaded while this one runs.
      if (i + kAhead < n) __builtin_prefetch(comps[i + kAhead]);
      if (Component* c = comps[i]) {
        cursorAt_ = i;
        fn(c);
        if (version_ != seen) {
          seen = version_;
          j = after(keys_[i]);
          pending = incoming_.size();
        }
      }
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
    ++version_;
  }

 private:
  static constexpr std::size_t kAhead = 4;

  struct Entry {
    Key key;
    Component* c = nullptr;
  };
  static bool less(const Entry& e, const Key& k) { return e.key < k; }
  static bool greater(const Key& k, const Entry& e) { return k < e.key; }

  // The first incoming entry after key.
  std::size_t after(const Key& key) const {
    return std::size_t(std::upper_bound(incoming_.begin(), incoming_.end(), key, greater) - incoming_.begin());
  }
  template <class Fn>
  void visitIncoming(std::size_t& j, std::uint64_t& seen, Fn& fn) {
    const Key key = incoming_[j].key;
    cursorKey_ = key;
    cursorAt_ = kIncoming;
    fn(incoming_[j++].c);
    if (version_ != seen) {
      seen = version_;
      j = after(key);
    }
  }

  // Folds the incoming entries into the main list and drops the removed ones, in place: a list that changes
  // every frame allocates nothing.
  void merge() {
    std::size_t live = 0;
    for (std::size_t i = 0; i < comps_.size(); ++i) {
      if (!comps_[i]) continue;
      keys_[live] = keys_[i];
      comps_[live++] = comps_[i];
    }
    const std::size_t total = live + incoming_.size();
    if (total > keys_.capacity()) {
      keys_.reserve(total);
      comps_.reserve(total);
    }
    keys_.resize(total);
    comps_.resize(total);
    // From the back, so that no entry is overwritten before it moved.
    std::size_t i = live, j = incoming_.size(), k = total;
    while (j > 0) {
      --k;
      if (i > 0 && incoming_[j - 1].key < keys_[i - 1]) {
        --i;
        keys_[k] = keys_[i];
        comps_[k] = comps_[i];
      } else {
        --j;
        keys_[k] = incoming_[j].key;
        comps_[k] = incoming_[j].c;
      }
    }
    if (keys_.capacity() > 2 * total + 64) {
      keys_.shrink_to_fit();
      comps_.shrink_to_fit();
    }
    incoming_.clear();
    dead_ = 0;
    ++version_;
  }

  // The main list, sorted by key; a removed entry keeps its key with a null component until the next merge.
  std::vector<Key> keys_;
  std::vector<Component*> comps_;
  std::vector<Entry> incoming_;  // sorted by key; added where the main list could not take them at once
  std::size_t dead_ = 0;
  std::uint64_t version_ = 0;
  // The entry being visited: its index in the main list (which keeps its shape during a pass), or kIncoming
  // and its key.
  static constexpr std::size_t kIncoming = ~std::size_t(0);
  std::size_t cursorAt_ = kIncoming;
  Key cursorKey_;
  bool visiting_ = false;
};

}  // namespace engine
