#pragma once
// What the renderer needs to know of a camera: its pose and projection.
// The scene's Camera component is turned into one of these each frame; the
// renderer projects the world's shapes through it.
#include "engine/math.h"

namespace engine {

struct ViewCamera {
  Vec3 position{0, 10, -10};
  Quat rotation = Quat::Euler(45, 0, 0);
  bool orthographic = true;
  float orthographicSize = 10;  // half the view height, world units
  float fieldOfView = 60;       // vertical, degrees (perspective)
  float nearClip = 0.3f, farClip = 1000;
  Color background = Color::Rgb(0x8fd0e8);

  // Window pixel (y down) and view depth of a world point for a viewport of
  // the given size. Depth is the distance along the view direction.
  Vec3 WorldToScreen(Vec3 world, float viewportW, float viewportH) const;
};

}  // namespace engine
