#pragma once
// A sphere collider: `radius` in local units about `center`, scaled by the
// largest axis of the object's lossy scale.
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

  Vec3 WorldCenter() const;
  float WorldRadius() const;
};

}  // namespace engine
