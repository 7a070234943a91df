#pragma once
// A sphere collider: `radius` in local units about `center`, scaled by the
// largest axis of the object's lossy scale.
#include <algorithm>
#include <cmath>
#include <cstring>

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
  Vec3 WorldCenter() const {
    const Transform& t = transform();
    if (t.parent()) return t.TransformPoint(center);
    return RootOffset(t).rotated + t.localPosition;
  }
  float WorldRadius() const {
    const Vec3 s = transform().lossyScale();
    return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
  // What WorldCenter and WorldRadius return, in one look at the transform.
  struct Sphere {
    Vec3 center;
    float radius = 0;
  };
  Sphere WorldSphere() const {
    const Transform& t = transform();
    if (t.parent()) return WorldSphereUnderParent();
    const Offset& o = RootOffset(t);
    return {o.rotated + t.localPosition, o.radius};
  }
  // What bounds() returns, without the virtual call.
  Bounds WorldBounds() const {
    const Sphere s = WorldSphere();
    return BoundsAround(s.center, s.radius);
  }
  // The bounds of a world centre and radius: none (all zero) when either is
  // not finite.
  static Bounds BoundsAround(Vec3 c, float r) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(r)) return {};
    return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
  }

 private:
  // At the root the centre's offset turns only with the object itself and the
  // radius follows only its scale: a crowd standing or walking straight keeps
  // both from one step to the next. The same sums as TransformPoint and
  // WorldRadius, with their results kept.
  struct Offset {
    bool known = false;
    Quat rotation;
    Vec3 scale, center;
    float localRadius = 0;
    Vec3 rotated;
    float radius = 0;
  };
  const Offset& RootOffset(const Transform& t) const {
    const Offset& o = offset_;
    if (!o.known || std::memcmp(&o.rotation, &t.localRotation, sizeof(Quat)) != 0 ||
        std::memcmp(&o.scale, &t.localScale, sizeof(Vec3)) != 0 || std::memcmp(&o.center, &center, sizeof(Vec3)) != 0 ||
        std::memcmp(&o.localRadius, &radius, sizeof(float)) != 0)
      KeepOffset(t);
    return o;
  }
  // Out of line: the checks above are the common path and stay small.
  void KeepOffset(const Transform& t) const;
  Sphere WorldSphereUnderParent() const;
  mutable Offset offset_;
};

}  // namespace engine
