#pragma once
// Timed routines as C++20 coroutines. A routine is started by a component,
// runs at once until its first wait, and then resumes after the frame's
// updates when its wait is over. It stops when its object is deactivated or
// destroyed, or when stopped by id.
//
//   engine::Routine Board() {
//     for (int i = 0; i < n; ++i) { CallOne(); co_await engine::WaitForSeconds{0.04f}; }
//   }
//   StartCoroutine(Board());
//
// Waits: NextFrame (the next frame), WaitForSeconds (game time, scaled),
// WaitForSecondsRealtime (real time), WaitUntil / WaitWhile (a predicate
// tested once a frame), and co_await of another Routine (it runs as a
// nested routine of the same owner, and the caller resumes when it ends).
// A wait always lasts at least until the next frame.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

struct WaitState {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, While, Child };
  Kind kind = Kind::None;
  double until = 0;    // clock value at which the wait ends
  uint64_t frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
  uint32_t child = 0;  // routine id of a nested routine
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // co_await of a routine: runs it as a nested routine.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle caller);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Shared awaiter plumbing: records the wait in the caller's promise.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  WaitAwaiter operator co_await() const { return {{WaitState::Kind::NextFrame}}; }
};
struct WaitForSeconds {
  float seconds;
  WaitAwaiter operator co_await() const;
};
struct WaitForSecondsRealtime {
  float seconds;
  WaitAwaiter operator co_await() const;
};
struct WaitUntil {
  std::function<bool()> predicate;
  WaitAwaiter operator co_await() const { return {{WaitState::Kind::Until, 0, 0, predicate}}; }
};
struct WaitWhile {
  std::function<bool()> predicate;
  WaitAwaiter operator co_await() const { return {{WaitState::Kind::While, 0, 0, predicate}}; }
};

// Identifies a started routine; 0 means none.
using RoutineId = uint32_t;

}  // namespace engine
