/*
 * Forwards a component's requests to the running engine, which keeps the routines, delayed calls
 * and phase lists. The base phase hooks do no work of their own: reaching one records that the
 * component has no use for that phase, and the engine drops it from that phase's list once the
 * pass is over.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// An override that calls its base hook is marked too, and gets no further calls in that phase.
void Component::DropPhase(unsigned phase) {
  phasesUnused_ |= phase;
  if (Engine* engine = Engine::Current()) engine->phasesDropped_ |= phase;
}

void Component::FixedUpdate() { DropPhase(kFixedPhase); }
void Component::Update() { DropPhase(kUpdatePhase); }
void Component::LateUpdate() { DropPhase(kLatePhase); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is kept even when nothing is called here; ActivateComponent reads it later.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_) return;
  Engine& engine = Engine::Get();
  if (enabled)
    engine.ActivateComponent(this);
  else
    engine.DeactivateComponent(this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!routine) return 0;
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("routine not started: object \"", gameObject_ ? gameObject_->name : "?", "\" is inactive");
    return 0;
  }
  // The engine takes over the released frame. The result is also 0 when the routine finishes in
  // its first run.
  return Engine::Get().StartRoutine(this, routine.Release());
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
  Engine::Get().AddInvoke(this, name, delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call) {
  // Written as a negation so that NaN is caught along with zero and negative rates.
  if (!(rate > 0.0f)) {
    Log::Warning("repeating call \"", name, "\" needs a positive rate; it runs once");
    rate = 0.0f;
  }
  Engine::Get().AddInvoke(this, name, delay, rate, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { Engine::Get().CancelInvoke(this, name); }
void Component::CancelInvoke() { Engine::Get().CancelInvoke(this, {}); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().IsInvoking(this, name); }

}  // namespace engine
