#pragma once
// A box of the scene that takes no part in physics: an area whose bounds
// the game draws points from (the station's waiting area). Its size is in
// local units about the object's position, scaled by the object's scale.
#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/transform.h"

class BoxVolume : public engine::Component {
 public:
  engine::Vec3 size = engine::Vec3::One();
  engine::Bounds bounds() const {
    const engine::Vec3 s = engine::Vec3::Scale(size, transform().lossyScale());
    return engine::Bounds::FromCenterSize(transform().position(), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
};
