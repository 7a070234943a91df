/*
 * Adds up real frame time and turns at most once per frame, dropping any excess.
 */
#include "game/presentation/discrete_rotation.h"

#include "engine/time.h"
#include "engine/transform.h"

void DiscreteRotation::Update() {
  timer += engine::Time::unscaledDeltaTime();
  if (timer < Interval) return;
  timer = 0;
  transform().Rotate({0, 0, AnglePerRotation});
}
