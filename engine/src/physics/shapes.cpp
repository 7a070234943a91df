/*
 * Works out the world shape of box and sphere colliders and answers ray, closest-point and overlap
 * questions about them. Box queries go through WorldBox, which hands back a kept result as long as
 * the centre, the size and the local poses up the parent chain are unchanged byte for byte, and
 * works it out afresh otherwise. Sphere queries start from the world centre and radius.
 * ShapesOverlap picks the exact test for a pair by the two shape tags. The kept box and the
 * sphere's offset are written from const methods, so even a plain query may change the collider.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/sphere_collider.h"
#include "physics_world.h"

namespace engine {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Get(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

void WarnBadShape(const Collider& c) {
  // Once per collider object: a broken size must not flood the log every step.
  static const void* lastWarned = nullptr;
  if (lastWarned == &c) return;
  lastWarned = &c;
  Log::Warning("collider on '", c.gameObject()->name, "' has a size or pose that is not finite; it is ignored");
}

// Slab test in the box's own frame; the entry distance when the ray enters from outside.
bool RayBox(const Ray& ray, const BoxCollider::Box& b, float maxDistance, float& tHit, Vec3& normalLocal) {
  // In the box's frame the box spans -half to +half on each axis. A rotation keeps lengths, so a
  // distance found along the local ray holds for the world ray too.
  Quat inv = b.rotation.Inverse();
  Vec3 o = inv * (ray.origin - b.center);
  Vec3 d = inv * ray.direction;
  float tMin = -Physics::kInfinity, tMax = Physics::kInfinity;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    float oi = Get(o, i), di = Get(d, i), hi = Get(b.half, i);
    // A ray parallel to this pair of faces would divide by almost zero. It misses when it runs
    // outside them; otherwise this axis sets no limit.
    if (std::fabs(di) < 1e-12f) {
      if (oi < -hi || oi > hi) return false;
      continue;
    }
    // From x = -5 along +1 with half 1, the ray enters at 4 and leaves at 6, through the face at
    // -1. From x = 5 along -1 the two come out as 6 and 4; the swap puts the entry first and turns
    // the normal to +1.
    float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    // The ray is inside the box only once it has entered all three slabs, so the latest entry is
    // the hit and its axis gives the face.
    if (t1 > tMin) {
      tMin = t1;
      axis = i;
      sign = s;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  if (tMin < 0 || tMin > maxDistance || axis < 0) return false;  // inside, behind or too far
  tHit = tMin;
  normalLocal = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
  return true;
}

// Clamping the centre to the box gives the box's nearest point: with half 1, a centre at local x =
// 3 clamps to 1, so a radius of 2 just touches, which counts as overlap. A centre inside clamps to
// itself, at distance 0.
bool SphereBox(Vec3 c, float r, const BoxCollider::Box& b) {
  Vec3 local = b.rotation.Inverse() * (c - b.center);
  Vec3 q{std::clamp(local.x, -b.half.x, b.half.x), std::clamp(local.y, -b.half.y, b.half.y),
         std::clamp(local.z, -b.half.z, b.half.z)};
  return (local - q).SqrLength() <= r * r;
}

// Separating axis test of two oriented boxes.
bool BoxBox(const BoxCollider::Box& a, const BoxCollider::Box& b) {
  Vec3 A[3] = {a.rotation * Vec3::Right(), a.rotation * Vec3::Up(), a.rotation * Vec3::Forward()};
  Vec3 B[3] = {b.rotation * Vec3::Right(), b.rotation * Vec3::Up(), b.rotation * Vec3::Forward()};
  float ea[3] = {a.half.x, a.half.y, a.half.z}, eb[3] = {b.half.x, b.half.y, b.half.z};
  float R[3][3], AbsR[3][3];
  // Two nearly parallel edges have a cross product close to zero, and rounding alone could then
  // look like a gap. The small addition tips such cases towards overlap.
  const float eps = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vec3::Dot(A[i], B[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + eps;
    }
  Vec3 tw = b.center - a.center;
  float t[3] = {Vec3::Dot(tw, A[0]), Vec3::Dot(tw, A[1]), Vec3::Dot(tw, A[2])};
  for (int i = 0; i < 3; ++i) {
    // The reach of b along a's axis i. Two aligned boxes of half 1 with centres 3 apart give 3 > 1
    // + 1, a gap, and one gap is enough to part the boxes.
    float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The nine axes that are cross products of an edge of a and an edge of b. They are not
      // normalised: the distance and both reaches carry the same length factor, so the comparison
      // holds without it.
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  return true;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// ------------------------------------------------------------- box

BoxCollider::Box BoxCollider::WorkOutBox() const {
  const Transform& t = transform();
  Box b;
  b.center = t.TransformPoint(center);
  b.rotation = t.rotation();
  // Absolute values make a mirrored scale or a negative size give the same box: size 2 under scale
  // -3 has half extent 3.
  b.half = Vec3::Scale(Abs(t.lossyScale()), Abs(size)) * 0.5f;
  b.valid = Finite(b.center) && Finite(b.half) && std::isfinite(b.rotation.w);
  return b;
}

bool BoxCollider::KeptStillHolds() const {
  const Kept& k = kept_;
  // A negative depth marks a chain too long to keep. Comparing bytes rather than floats lets an
  // unchanged NaN count as unchanged, while 0 turning into -0 merely costs a fresh calculation.
  if (k.depth < 0 || std::memcmp(&k.center, &center, sizeof(Vec3)) != 0 ||
      std::memcmp(&k.size, &size, sizeof(Vec3)) != 0)
    return false;
  const Transform* t = &transform();
  // A local pose is laid out as the transform's three adjacent fields: each
  // level of the chain is compared as one block.
  static_assert(sizeof(LocalPose) == 2 * sizeof(Vec3) + sizeof(Quat));
  for (int i = 0; i < k.depth; ++i, t = t->parent()) {
    if (!t || std::memcmp(&k.chain[i], &t->localPosition, sizeof(LocalPose)) != 0) return false;
  }
  // The chain must also end where the kept one did, or a root that has since been given a parent
  // would go unnoticed.
  return t == nullptr;
}

BoxCollider::Box BoxCollider::WorldBox(Bounds& bounds) const {
  if (!KeptStillHolds()) {
    Kept& k = kept_;
    k.box = WorkOutBox();
    k.bounds = k.box.valid ? BoundsOf(k.box) : Bounds{};
    int depth = 0;
    const Transform* t = &transform();
    for (; t && depth < kKeptDepth; t = t->parent())
      k.chain[depth++] = {t->localPosition, t->localRotation, t->localScale};
    k.center = center;
    k.size = size;
    // A chain deeper than what is kept is worked out every time.
    k.depth = t ? -1 : depth;
  }
  // Outside the branch above on purpose: a broken box that is kept still reaches the warning.
  if (!kept_.box.valid) WarnBadShape(*this);
  bounds = kept_.bounds;
  return kept_.box;
}

BoxCollider::Box BoxCollider::WorldBox() const {
  Bounds unused;
  return WorldBox(unused);
}

Bounds BoxCollider::bounds() const {
  Bounds bounds;
  return WorldBox(bounds).valid ? bounds : Bounds{};
}

Bounds BoxCollider::BoundsOf(const Box& b) {
  // The half edges turned into the world. Summing their absolute parts per world axis gives the
  // reach: a cube of half 1 turned 45 degrees about z reaches about 1.414 in x and y, and 1 in z.
  Vec3 ax = b.rotation * Vec3{b.half.x, 0, 0}, ay = b.rotation * Vec3{0, b.half.y, 0},
       az = b.rotation * Vec3{0, 0, b.half.z};
  Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
         std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {b.center - e, b.center + e};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Box b = WorldBox();
  if (!b.valid) return false;
  float t;
  Vec3 n;
  if (!RayBox(ray, b, maxDistance, t, n)) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = b.rotation * n;
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

// A point inside the box comes back as itself, apart from rounding, and so does the point asked
// about when the box is not valid.
Vec3 BoxCollider::ClosestPoint(Vec3 p) const {
  Box b = WorldBox();
  if (!b.valid) return p;
  Vec3 l = b.rotation.Inverse() * (p - b.center);
  Vec3 q{std::clamp(l.x, -b.half.x, b.half.x), std::clamp(l.y, -b.half.y, b.half.y),
         std::clamp(l.z, -b.half.z, b.half.z)};
  return b.center + b.rotation * q;
}

// ------------------------------------------------------------- sphere

Bounds SphereCollider::bounds() const { return WorldBounds(); }

SphereCollider::Sphere SphereCollider::WorldSphereUnderParent() const {
  return {transform().TransformPoint(center), WorldRadius()};
}

// The kept offset's second block is read straight after the rotation, its
// third from the centre on, into the radius, and the crowd's position is read
// in four lanes, into the rotation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Transform, localScale) == offsetof(Transform, localRotation) + sizeof(Quat));
static_assert(offsetof(Transform, localRotation) == offsetof(Transform, localPosition) + sizeof(Vec3));
static_assert(offsetof(SphereCollider, radius) == offsetof(SphereCollider, center) + sizeof(Vec3));
#pragma GCC diagnostic pop

// The inputs are stored beside the results. The turned centre leaves the position out, so it holds
// while the object merely moves. The largest scale axis sets the radius: 0.5 under (1, -3, 2)
// becomes 1.5.
SphereCollider::Offset SphereCollider::WorkOutOffset(const Quat& rotation, Vec3 scale, Vec3 center, float radius) {
  return {rotation,
          rotation.w,
          scale,
          center,
          radius,
          rotation * Vec3::Scale(scale, center),
          std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)})};
}

void SphereCollider::KeepOffset(const Transform& t) const {
  const Offset now = WorkOutOffset(t.localRotation, t.localScale, center, radius);
  // The clearance follows from the turned offset and the radius alone: an
  // object turning about its upright centre (a walker turning on the spot)
  // leaves both as they were, and the clearance holds on.
  static_assert(offsetof(Offset, radius) == offsetof(Offset, rotated) + sizeof(Vec3));
  if (std::memcmp(&now.rotated, &offset_.rotated, sizeof(Vec3) + sizeof(float)) != 0) clearance_.lo[0] = kNoClearance;
  // Replaced last, because the comparison above needs the previous offset.
  offset_ = now;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vec3 c = WorldCenter();
  float r = WorldRadius();
  if (!Finite(c) || !std::isfinite(r)) return false;
  Vec3 m = ray.origin - c;
  // Solves for the distance with a quadratic that takes the direction to be of unit length. From x
  // = -5 towards a unit sphere at the origin, b is -5, cc is 24 and disc is 1, so the nearer root
  // is 5 - 1 = 4.
  float b = Vec3::Dot(m, ray.direction);
  float cc = m.SqrLength() - r * r;
  if (cc <= 0) return false;  // starts inside
  if (b > 0) return false;    // pointing away
  float disc = b * b - cc;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).Normalized();
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

Vec3 SphereCollider::ClosestPoint(Vec3 p) const {
  Vec3 c = WorldCenter();
  float r = WorldRadius();
  Vec3 d = p - c;
  float l = d.Length();
  return l <= r ? p : c + d / l * r;
}

// ------------------------------------------------------------- pairs

bool BoxesOverlap(const BoxCollider::Box& a, const BoxCollider::Box& b) { return BoxBox(a, b); }

bool ShapesOverlap(const Collider& a, const Collider& b) { return ShapesOverlap(a, b, nullptr, nullptr); }

bool ShapesOverlap(const Collider& a, const Collider& b, const BoxCollider::Box* boxA, const BoxCollider::Box* boxB) {
  using S = Collider::Shape;
  // The cast relies on the shape tag, so this may be called only for a collider already found to
  // be a box.
  auto boxOf = [](const Collider& c, const BoxCollider::Box* known) {
    return known ? *known : static_cast<const BoxCollider&>(c).WorldBox();
  };
  const S ka = a.shape(), kb = b.shape();
  if (ka == S::Sphere && kb == S::Sphere) {
    const auto& sa = static_cast<const SphereCollider&>(a);
    const auto& sb = static_cast<const SphereCollider&>(b);
    float r = sa.WorldRadius() + sb.WorldRadius();
    return (sa.WorldCenter() - sb.WorldCenter()).SqrLength() <= r * r;
  }
  if (ka == S::Box && kb == S::Box) {
    auto x = boxOf(a, boxA), y = boxOf(b, boxB);
    return x.valid && y.valid && BoxBox(x, y);
  }
  if (ka == S::Sphere && kb == S::Box) {
    const auto& sa = static_cast<const SphereCollider&>(a);
    auto y = boxOf(b, boxB);
    return y.valid && SphereBox(sa.WorldCenter(), sa.WorldRadius(), y);
  }
  if (ka == S::Box && kb == S::Sphere) {
    const auto& sb = static_cast<const SphereCollider&>(b);
    auto x = boxOf(a, boxA);
    return x.valid && SphereBox(sb.WorldCenter(), sb.WorldRadius(), x);
  }
  // Another shape: fall back to the bounding boxes.
  return a.bounds().Intersects(b.bounds());
}

}  // namespace engine
