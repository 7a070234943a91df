/*
 * Restarts the count on each enable, so an object hidden by Update gets its full Lifetime when
 * reactivated.
 */
#include "game/presentation/active_duration.h"

#include "engine/game_object.h"
#include "engine/time.h"

void ActiveDuration::OnEnable() { timer = 0; }

void ActiveDuration::Update() {
  timer += UnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (timer >= Lifetime) gameObject()->SetActive(false);
}
