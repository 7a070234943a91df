/*
 * Records the start height once, then derives scale and height from the age each frame.
 */
#include "game/presentation/smiley_pop.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"

void SmileyPop::OnEnable() {
  // A second enabling must not restart the age or schedule another removal.
  if (scheduled_) return;
  scheduled_ = true;
  age_ = 0;
  baseY_ = transform().localPosition.y;
  Invoke("Remove", lifetime, [this] { engine::Destroy(gameObject()); });
}

void SmileyPop::Update() {
  age_ += engine::Time::deltaTime();
  const float t = std::min(1.0f, age_ / lifetime);
  // A quick pop to full size, then a slow float upwards.
  const float pop = std::min(1.0f, t * 6.0f);
  // Full size comes at t = 1/6, about 0.23 s into the default 1.4 s.
  transform().localScale = engine::Vec3::One() * (0.4f + 0.6f * pop);
  transform().localPosition.y = baseY_ + rise * t;
}
