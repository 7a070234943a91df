#pragma once
// Keeps an object (a sign, a label, a sprite) facing the same way as its
// target, the main camera when no target is set: every frame it looks at its
// own position plus the target's forward, with the target's up.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class LookAt : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void Update() override;
};
