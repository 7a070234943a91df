#pragma once
// Turns in steps, like a clock hand or a loading spinner: every Interval of
// real time the object turns by AnglePerRotation degrees about its own z axis.
#include "engine/component.h"

class DiscreteRotation : public engine::Component {
 public:
  static constexpr float Interval = 0.15f;
  float AnglePerRotation = 30;
  float timer = 0;
  void Update() override;
};
