/*
 * Computes each frame's scale from the one remembered in Awake, not from the last frame's, so the
 * pulse never drifts.
 */
#include "game/presentation/sine_wave_scale.h"

#include <cmath>

#include "engine/time.h"
#include "engine/transform.h"

void SineWaveScale::Awake() { remembered_ = transform().localScale; }

void SineWaveScale::Update() {
  const float wave = 1 + scaleFactor * std::sin(static_cast<float>(engine::Time::time()) * speed);
  engine::Vec3 s = remembered_;
  if (X) s.x *= wave;
  if (Y) s.y *= wave;
  if (Z) s.z *= wave;
  transform().localScale = s;
}
