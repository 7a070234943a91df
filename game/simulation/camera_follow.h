#pragma once
// A camera rig that trails a target at the horizontal offset it had when the
// scene started.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
}

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float XOffset = 0, ZOffset = 0;
  void Start() override;
  void Update() override;
};
