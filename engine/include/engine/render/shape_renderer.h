#pragma once
// A flat-shaded solid drawn through the scene camera: the world is built of
// these (buildings, buses, people, roads). The shape is centred on `offset`
// in the object's local space, sized by `size` and then by the transform.
//
//   Box       size x/y/z are the edges          Cylinder  upright, diameter x/z, height y
//   Sphere    diameters                         Capsule   upright, diameter x/z, height y
//   Cone      upright, base diameter x/z        Roof      a gable prism, ridge along x
//   Plane     flat on x-z, facing up (ground)   Quad      flat on x-y, both sides
//
// Patterns paint detail on faces: Windows on the upright faces of boxes,
// Stripes across the top (zebra crossings, lane marks, awnings), RoofTiles
// on roofs and tops. Faces are ordered by sortingOrder, then far to near;
// give ground planes a lower sortingOrder than what stands on them.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class ShapeRenderer : public Component {
 public:
  enum class Kind { Box, Cylinder, Sphere, Capsule, Cone, Roof, Plane, Quad };
  enum class Pattern { None, Windows, Stripes, RoofTiles };

  Kind kind = Kind::Box;
  Vec3 size = Vec3::One();
  Vec3 offset = Vec3::Zero();
  Color color = Color::White();
  Pattern pattern = Pattern::None;
  Color patternColor = Color::Rgb(0x2c3e50, 0.55f);
  float patternDensity = 1;  // windows or stripes per world unit
  int segments = 12;         // round shapes
  int sortingOrder = 0;
  bool unlit = false;  // ignore the light (glowing signs, markings)
  // A soft blob shadow on the ground (y = 0) under the shape, drawn above
  // the negative sortingOrder ground layers and below every solid.
  bool castShadow = false;
};

}  // namespace engine
