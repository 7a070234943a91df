#pragma once
// The local poses up a transform's chain of parents, as last taken. A world
// value worked out under the chain is still right while every level is the
// same transform with the same bits of its local pose.
#include <vector>

#include "engine/math.h"
#include "engine/transform.h"

class ParentChain {
 public:
  // Whether `parent` and the parents above it are the chain last taken.
  bool Stands(const engine::Transform* parent) const {
    if (levels_.empty()) return false;
    for (const Level& k : levels_) {
      if (parent != k.transform || !engine::math::SameBits(parent->localPosition, k.position) ||
          !engine::math::SameBits(parent->localRotation, k.rotation) ||
          !engine::math::SameBits(parent->localScale, k.scale))
        return false;
      parent = parent->parent();
    }
    return parent == nullptr;
  }
  void Take(const engine::Transform* parent) {
    levels_.clear();
    for (const engine::Transform* t = parent; t; t = t->parent())
      levels_.push_back({t, t->localPosition, t->localRotation, t->localScale});
  }

 private:
  struct Level {
    const engine::Transform* transform;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
  };
  std::vector<Level> levels_;
};
