#pragma once
// Keeps the burger counter's view at 9:16 with bars on the long side of the
// screen, so every phone shape sees the same counter.
#include "engine/camera.h"
#include "engine/component.h"

class BurgerCamera : public engine::Component {
 public:
  // The view rectangle for a screen of the given size.
  static engine::ViewRect Letterbox(float width, float height);
  void Start() override;
};
