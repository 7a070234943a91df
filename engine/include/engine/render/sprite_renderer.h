#pragma once
// A procedural sprite (see ui/image.h for the names) standing in the world
// and always facing the camera: icons over buildings, coin pops, smileys.
// `size` is its height in world units; the object's scale multiplies it.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string sprite = "circle";
  Color color = Color::White();
  float size = 1;
  Vec3 offset = Vec3::Zero();
  int sortingOrder = 0;
  bool alwaysOnTop = false;  // drawn after all shapes
};

}  // namespace engine
