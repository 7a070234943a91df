#pragma once
// Calls that animations make at their events.
#include "engine/component.h"

class AnimationEvents : public engine::Component {
 public:
  // Deactivates this object (the end of a one-shot effect).
  void SetSelfInactive();
};
