#pragma once
// A sphere collider: `radius` in local units about `center`, scaled by the
// largest axis of the object's lossy scale.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  friend class PhysicsWorld;  // the crowd's common case is read straight from the kept offset
  // At the root the centre's offset turns only with the object itself and the
  // radius follows only its scale: a crowd standing or walking straight keeps
  // both from one step to the next. The same sums as TransformPoint and
  // WorldRadius, with their results kept. The results always follow from the
  // inputs kept beside them (from the start on), so a bit-for-bit match of
  // the inputs is all a step has to check. The inputs are kept as three
  // aligned blocks of four floats, compared whole.
  struct alignas(16) Offset {
    Quat rotation;
    float rotationW;  // the rotation's w again: with the scale, the next block
    Vec3 scale;
    Vec3 center;
    float localRadius;
    Vec3 rotated;
    float radius;
  };
  static Offset WorkOutOffset(const Quat& rotation, Vec3 scale, Vec3 center, float radius);
#if defined(__SSE2__)
  // All ones in every lane where the kept offset's inputs have the bits they
  // have now. The transform's rotation is followed by its scale (checked where
  // the offset is worked out): the second block is read from the rotation's w;
  // the radius follows the centre (checked there too): one block.
  __m128i KeptInputsMatch(const Transform& t) const {
    const auto* kept = reinterpret_cast<const __m128i*>(&offset_);
    const __m128i rotation =
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.localRotation)), kept[0]);
    const __m128i scale =
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&t.localRotation.w)), kept[1]);
    const __m128i shape = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&center)), kept[2]);
    return _mm_and_si128(_mm_and_si128(rotation, scale), shape);
  }
#endif
  bool OffsetStillHolds(const Transform& t) const {
#if defined(__SSE2__)
    return _mm_movemask_epi8(KeptInputsMatch(t)) == 0xFFFF;
#else
    const Offset& o = offset_;
    return std::memcmp(&o.rotation, &t.localRotation, sizeof(Quat)) == 0 &&
           std::memcmp(&o.scale, &t.localScale, sizeof(Vec3)) == 0 &&
           std::memcmp(&o.center, &center, sizeof(Vec3)) == 0 &&
           std::memcmp(&o.localRadius, &radius, sizeof(float)) == 0;
#endif
  }
  const Offset& RootOffset(const Transform& t) const {
    if (!OffsetStillHolds(t)) KeepOffset(t);
    return offset_;
  }
  // Out of line: the checks above are the common path and stay small.
  void KeepOffset(const Transform& t) const;
  Sphere WorldSphereUnderParent() const;
  mutable Offset offset_ = WorkOutOffset(Quat{0, 0, 0, 0}, Vec3{}, Vec3{}, 0.0f);

  // The box of root positions at which the physics world has found this sphere
  // clear of one side (`side`) of the box around the triggers, with the kept
  // offset as it stands: lanes x, y, z and a fourth, the rotation's x read with
  // the position, that takes any value but NaN. The world works it out and
  // empties it when that side moves out; a new offset with another turned
  // offset or radius empties it here, so it never outlives the values it
  // follows from. Empty (NaN) from the start.
  struct alignas(16) Clearance {
    float lo[4], hi[4];
    int side = -1;
  };
  static constexpr float kNoClearance = std::numeric_limits<float>::quiet_NaN();
  mutable Clearance clearance_{{kNoClearance, kNoClearance, kNoClearance, kNoClearance},
                               {kNoClearance, kNoClearance, kNoClearance, kNoClearance}};
#if defined(__SSE2__)
  // At the root: the kept offset still holds and the position lies in the
  // clearance, in one combined check.
  bool StaysClear(const Transform& t) const {
    const __m128 at = _mm_loadu_ps(&t.localPosition.x);
    const __m128 inside =
        _mm_and_ps(_mm_cmple_ps(_mm_load_ps(clearance_.lo), at), _mm_cmple_ps(at, _mm_load_ps(clearance_.hi)));
    return _mm_movemask_epi8(_mm_and_si128(KeptInputsMatch(t), _mm_castps_si128(inside))) == 0xFFFF;
  }
#endif
};

}  // namespace engine
