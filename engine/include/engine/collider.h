#pragma once
// The base of box and sphere colliders. An enabled collider on an active
// object takes part in triggers and ray casts; its shape follows the
// object's world pose (position, rotation, lossy scale) and `center`, a
// local offset.
//
// Triggers: once per fixed step, after the fixed updates, every overlapping
// pair of colliders where at least one is a trigger is reported to the
// enabled components of both objects: OnTriggerEnter in the first step of
// the overlap, OnTriggerStay in each later one, OnTriggerExit in the first
// step without it. Each side receives the other side's collider. A collider
// that is disabled, deactivated or destroyed while overlapping ends its
// pairs at once with OnTriggerExit, delivered to the side(s) still active
// (an object leaving the hierarchy or being destroyed gets no callbacks).
// Reports go out in a stable order: by pair, in the order the colliders
// were enabled; enters and stays first, then exits.
#include <cstdint>

#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/ray.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform() const;
};

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}

  bool isTrigger = false;
  // `center`, the shape's local offset, is declared last (below).

  // World-space bounding box of the shape.
  virtual Bounds bounds() const = 0;
  // Nearest entry of the ray into the shape within maxDistance. A ray that
  // starts inside the shape does not hit it.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  // The point of the shape nearest to `p` (p itself when inside).
  virtual Vec3 ClosestPoint(Vec3 p) const = 0;
  // Which shape this is, so pair tests need no type queries.
  enum class Shape { Other, Box, Sphere };
  virtual Shape shape() const { return Shape::Other; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Physics;
  int slot_ = -1;
  int crowdIndex_ = -1;  // place in the world's list of plain spheres, -1 when not in it
  uint64_t serial_ = 0;
  Shape registeredShape_ = Shape::Other;  // shape() as it was registered, read without a virtual call

 public:
  // The last field: a sphere's radius follows it in memory, and the physics
  // step reads both in one load.
  Vec3 center;
};

}  // namespace engine
