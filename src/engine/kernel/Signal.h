// Events with owner-bound handlers: a handler whose owner is gone is skipped, so a listener that never
// unsubscribes cannot be called after it dies.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/kernel/Handle.h"

namespace engine {

namespace detail {
struct SignalSlotBase {
  virtual ~SignalSlotBase() = default;
  std::shared_ptr<const LifeCell> owner;  // empty: unowned, lives as long as the signal
  bool owned = false;
  bool ownerAlive() const { return !owned || (owner && owner->alive); }
};
struct SignalState {
  std::vector<std::shared_ptr<SignalSlotBase>> slots;
  void remove(const SignalSlotBase* s) {
    std::erase_if(slots, [s](const auto& p) { return p.get() == s; });
  }
};
}  // namespace detail

// Ends one subscription; harmless when the signal or the handler is already gone.
class Connection {
 public:
  Connection() = default;
  void disconnect() {
    if (auto st = state_.lock()) {
      if (auto sl = slot_.lock()) st->remove(sl.get());
    }
    state_.reset();
    slot_.reset();
  }
  bool connected() const {
    auto st = state_.lock();
    auto sl = slot_.lock();
    return st && sl && sl->ownerAlive();
  }

 private:
  template <class...>
  friend class Signal;
  Connection(std::weak_ptr<detail::SignalState> st, std::weak_ptr<detail::SignalSlotBase> sl)
      : state_(std::move(st)), slot_(std::move(sl)) {}
  std::weak_ptr<detail::SignalState> state_;
  std::weak_ptr<detail::SignalSlotBase> slot_;
};

// Handlers run in subscription order. The list is captured when a raise starts: connects and disconnects made
// during a raise take effect from the next one, but a handler whose owner died meanwhile is still skipped.
// A raise inside a handler nests. An exception from a handler reaches the raiser; later handlers are not called.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  // Subscriptions belong to one signal: a copied signal starts empty.
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) {
    state_.reset();
    return *this;
  }
  Signal(Signal&& o) : state_(std::exchange(o.state_, nullptr)) {}
  Signal& operator=(Signal&& o) {
    state_ = std::exchange(o.state_, nullptr);
    return *this;
  }

  // Handler lives as long as the signal (or until disconnected).
  Connection connect(Handler fn) { return add(nullptr, false, std::move(fn)); }
  // Handler skipped and dropped once the owner is gone.
  Connection connect(const Lifetime& owner, Handler fn) { return add(owner.token(), true, std::move(fn)); }
  template <class Owner>
  requires requires(const Owner* o) { o->lifetime(); }
  Connection connect(const Owner* owner, Handler fn) { return add(owner->lifetime().token(), true, std::move(fn)); }

  // Ends every subscription of one owner.
  template <class Owner>
  requires requires(const Owner* o) { o->lifetime(); }
  void disconnect(const Owner* owner) {
    if (!state_) return;
    auto token = owner->lifetime().token();
    std::erase_if(state_->slots, [&](const auto& s) { return s->owned && s->owner == token; });
  }
  void disconnectAll() {
    if (state_) state_->slots.clear();
  }

  // Live subscriptions (owners alive).
  std::size_t size() const {
    std::size_t n = 0;
    if (!state_) return n;
    for (auto& s : state_->slots) n += s->ownerAlive() ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

  void raise(Args... args) const {
    if (!state_) return;
    prune();
    auto& slots = state_->slots;
    if (slots.empty()) return;
    if (slots.size() == 1) {
      // The common single listener, captured without copying the list.
      auto one = slots.front();
      static_cast<Slot&>(*one).fn(args...);
      return;
    }
    auto captured = slots;
    for (auto& s : captured) {
      if (!s->ownerAlive()) continue;
      static_cast<Slot&>(*s).fn(args...);
    }
  }
  void operator()(Args... args) const { raise(args...); }

 private:
  struct Slot : detail::SignalSlotBase {
    Handler fn;
  };

  Connection add(std::shared_ptr<const LifeCell> owner, bool owned, Handler fn) {
    prune();
    auto s = std::make_shared<Slot>();
    s->owner = std::move(owner);
    s->owned = owned;
    s->fn = std::move(fn);
    if (!state_) state_ = std::make_shared<detail::SignalState>();
    state_->slots.push_back(s);
    return Connection(state_, s);
  }
  void prune() const {
    if (state_) std::erase_if(state_->slots, [](const auto& s) { return !s->ownerAlive(); });
  }

  // Made by the first connect: most signals of a crowd's characters are never listened to.
  std::shared_ptr<detail::SignalState> state_;
};

// A signal that calls hook(arg) before each handler is added: an owner that skips work while nobody listens
// catches up there. Connects through a reference to the plain Signal bypass the hook. It names its owner, so it
// is neither copied nor moved.
template <class... Args>
class HookedSignal : public Signal<Args...> {
 public:
  HookedSignal(void (*hook)(void*), void* arg) : hook_(hook), arg_(arg) {}
  HookedSignal(const HookedSignal&) = delete;
  HookedSignal& operator=(const HookedSignal&) = delete;

  template <class... A>
  Connection connect(A&&... a) {
    hook_(arg_);
    return Signal<Args...>::connect(std::forward<A>(a)...);
  }

 private:
  void (*hook_)(void*);
  void* arg_;
};

}  // namespace engine
