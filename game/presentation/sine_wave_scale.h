#pragma once
// A gentle pulse: each selected axis of the local scale follows
// remembered x (1 + scaleFactor x sin(game time x speed)); the other axes keep
// the scale the object had when the component was created.
#include "engine/component.h"
#include "engine/math.h"

class SineWaveScale : public engine::Component {
 public:
  bool X = true, Y = true, Z = true;
  float speed = 8;
  float scaleFactor = 0.1f;

  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 remembered_ = engine::Vec3::One();
};
