// Timed routines on C++20 coroutines. A routine belongs to a component (Component::startRoutine) and ends when
// the component's object is deactivated or destroyed. Waits resume on the first frame at or after their due
// time, never in the frame they were entered:
//
//   engine::Routine Window::refreshLoop() {
//     while (true) { refresh(); co_await engine::wait(0.5); }
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, FixedStep, Until };

// Where a running routine chain is parked; shared by a routine and every routine it awaits.
struct RoutineState {
  WaitKind kind = WaitKind::None;
  std::int64_t due = 0;         // ticks: scaled or unscaled by kind
  std::int64_t stamp = 0;       // frame and phase the wait began (see Runtime)
  std::int64_t fixedCount = 0;  // fixed steps run when the wait began
  std::uint64_t seq = 0;        // scheduling order
  std::function<bool()> until;
  std::coroutine_handle<> leaf;  // innermost routine to resume
};
void parkRoutine(RoutineState& state, WaitKind kind, double seconds, std::function<bool()> until = {});
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          p.state->leaf = p.continuation;
          return p.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return bool(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // `co_await child()` runs the child inside the same routine and continues when it ends; its exception
  // reaches the awaiting routine.
  struct Awaiter {
    Handle child;
    ~Awaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      auto& cp = child.promise();
      cp.state = parent.promise().state;
      cp.continuation = parent;
      cp.state->leaf = child;
      return child;
    }
    void await_resume() {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() && { return Awaiter{release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// What a routine may await.
struct WaitAwaiter {
  detail::WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    auto* st = h.promise().state;
    st->leaf = h;
    detail::parkRoutine(*st, kind, seconds, std::move(until));
  }
  void await_resume() const noexcept {}
};

// Scaled game time.
inline WaitAwaiter wait(double seconds) { return {detail::WaitKind::Scaled, seconds, {}}; }
inline WaitAwaiter waitRealtime(double seconds) { return {detail::WaitKind::Realtime, seconds, {}}; }
inline WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
// Resumes after late update of this frame (the next frame's, when entered at the end of a frame).
inline WaitAwaiter endOfFrame() { return {detail::WaitKind::EndOfFrame, 0, {}}; }
// Resumes after the next fixed step.
inline WaitAwaiter fixedStep() { return {detail::WaitKind::FixedStep, 0, {}}; }
// Checked once a frame with the other routines, from the next frame on.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {detail::WaitKind::Until, 0, std::move(condition)};
}

// Identifies a started routine for stopRoutine; empty when starting was refused.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
