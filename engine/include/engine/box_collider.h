#pragma once
// A box collider: `size` in local units about `center`, turned with the object.
// A negative size counts as its magnitude; a size or pose that is not finite
// makes the box take part in nothing (logged once).
#include "engine/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 s, Vec3 c = {}, bool trigger = false) : size(s) {
    center = c;
    isTrigger = trigger;
  }
  Vec3 size = Vec3::One();

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Vec3 ClosestPoint(Vec3 p) const override;
  Shape shape() const override { return Shape::Box; }

  // World centre, rotation and half extents.
  struct Box {
    Vec3 center;
    Quat rotation;
    Vec3 half;
    bool valid = true;
  };
  Box WorldBox() const;
  // The same, with BoundsOf the box in `bounds` when it is valid.
  Box WorldBox(Bounds& bounds) const;
  // The world-axis bounds of a valid world box (what bounds() returns).
  static Bounds BoundsOf(const Box& b);

 private:
  // The world box follows only from the local poses up the chain of parents
  // and from centre and size: a volume whose chain has not moved since the
  // last call (compared bit for bit) keeps the box and its bounds. Trigger
  // volumes stand still most of the time, deep in their hierarchies.
  static constexpr int kKeptDepth = 8;
  struct LocalPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  struct Kept {
    int depth = -1;  // -1: nothing kept
    LocalPose chain[kKeptDepth];
    Vec3 center, size;
    Box box;
    Bounds bounds;
  };
  mutable Kept kept_;
  bool KeptStillHolds() const;
  Box WorkOutBox() const;
};

}  // namespace engine
