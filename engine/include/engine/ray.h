#pragma once
// A half-line: an origin and a direction (normalised on construction; a
// zero direction stays zero and hits nothing).
#include "engine/math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;
  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
