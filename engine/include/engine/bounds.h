/*
 * Stores a box as two opposite corners and derives centre, size and extents from them on demand;
 * the tests need min no greater than max on each axis.
 */
#pragma once
// An axis-aligned box in world space.
#include <algorithm>

#include "engine/math.h"

namespace engine {

struct Bounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return size() * 0.5f; }
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  // Boxes overlap only if their ranges meet on all three axes; touching counts, so 0..1 meets
  // 1..2.
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  // Grows to take in `o` as well.
  void Encapsulate(const Bounds& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
  }
  // Needs a non-negative size to keep min below max: centre 5, size 4 gives 3..7.
  static Bounds FromCenterSize(Vec3 c, Vec3 s) { return {c - s * 0.5f, c + s * 0.5f}; }
};

}  // namespace engine
