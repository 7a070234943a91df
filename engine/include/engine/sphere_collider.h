#pragma once
// A sphere collider: `radius` in local units about `center`, scaled by the
// largest axis of the object's lossy scale.
#include <algorithm>
#include <cmath>

#include "engine/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float r, Vec3 c = {}, bool trigger = false) : radius(r) {
    center = c;
    isTrigger = trigger;
  }
  float radius = 0.5f;

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Vec3 ClosestPoint(Vec3 p) const override;
  Shape shape() const override { return Shape::Sphere; }

  // Inline: the physics step asks every sphere for its bounds each step.
  Vec3 WorldCenter() const { return transform().TransformPoint(center); }
  float WorldRadius() const {
    const Vec3 s = transform().lossyScale();
    return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
  // What bounds() returns, without the virtual call.
  Bounds WorldBounds() const {
    const Vec3 c = WorldCenter();
    const float r = WorldRadius();
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(r)) return {};
    return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
  }
};

}  // namespace engine
