/*
 * Reapplies the target's active state every frame from a countdown, so a change made elsewhere
 * lasts only until the next Update.
 */
#include "game/simulation/activator.h"

#include "engine/time.h"

void Activator::Show(bool shown) {
  if (engine::GameObject* o = _object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void Activator::Start() {
  Show(false);
  time = kDelay;
}

void Activator::Update() {
  if (time <= 0) {
    Show(true);
  } else {
    time -= engine::Time::unscaledDeltaTime();
    Show(false);
  }
}

void Activator::OnDisable() { time = kDelay; }
