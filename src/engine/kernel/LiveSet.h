// The instances of a class that exist, for passes that want only those rather than a walk of every object. The
// set has no order: a pass puts what it takes in the order it needs.
#pragma once

#include <unordered_set>

namespace engine::detail {

template <class T>
class LiveSet {
 public:
  template <class F>
  static void each(F&& f) {
    for (LiveSet* live : set()) f(static_cast<T*>(live));
  }

 protected:
  LiveSet() { set().insert(this); }
  LiveSet(const LiveSet&) : LiveSet() {}
  LiveSet& operator=(const LiveSet&) { return *this; }
  ~LiveSet() { set().erase(this); }

 private:
  // Never freed: an instance may go with a runtime that outlives static destruction.
  static std::unordered_set<LiveSet*>& set() {
    static auto* s = new std::unordered_set<LiveSet*>;
    return *s;
  }
};

}  // namespace engine::detail
