/*
 * Handles the points where a routine stops running: waiting and failing. A co_await that suspends
 * leaves a WaitState, stamped with the current frame, in the promise of the waiting routine.
 */
#include "engine/routine.h"

#include <exception>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the game goes on.
  try {
    // Rethrows the exception in flight so that the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: ", e.what());
  } catch (...) {
    Log::Error("routine ended by an exception");
  }
}

bool Routine::await_suspend(Handle caller) {
  Handle child = Release();
  // With no child to run, false lets the caller go on without suspending.
  if (!child) return false;
  RoutineId id = Engine::Get().StartNestedRoutine(child, caller);
  if (id == 0) return false;  // the nested routine ended at once: go on
  caller.promise().wait = {WaitState::Kind::Child, 0, Engine::Get().frameCount(), {}, id};
  return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  state.frame = Engine::Get().frameCount();
  h.promise().wait = std::move(state);
}

// The deadline is fixed here: 2.5 seconds awaited at time 10 end at 12.5.
WaitAwaiter WaitForSeconds::operator co_await() const {
  return {{WaitState::Kind::GameSeconds, Engine::Get().time() + seconds, 0, {}}};
}

WaitAwaiter WaitForSecondsRealtime::operator co_await() const {
  return {{WaitState::Kind::RealSeconds, Engine::Get().unscaledTime() + seconds, 0, {}}};
}

}  // namespace engine
