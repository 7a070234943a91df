#pragma once
// The world point under the held primary pointer, as seen through the main
// camera. Every passenger and bus asks each frame while the pointer is held;
// the ray is cast once per frame and shared.
#include <cstdint>

#include "engine/math.h"
#include "engine/subsystem.h"

class PointerRay final : public engine::Subsystem {
 public:
  // True when the primary pointer is held down, a ray from the main camera
  // through it hits a collider, and the hit point is less than `maxDistance`
  // from `position`.
  static bool HeldHitNear(engine::Vec3 position, float maxDistance);

 private:
  void Refresh();
  uint64_t frame_ = ~uint64_t{0};
  bool hit_ = false;
  engine::Vec3 point_;
};
