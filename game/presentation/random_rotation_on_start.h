#pragma once
// Breaks up rows of identical props: when the scene starts the object turns
// about its own axes by a whole number of degrees drawn from [-a, a) per axis.
#include <cstdint>

#include "engine/component.h"

class RandomRotationOnStart : public engine::Component {
 public:
  int32_t xAngle = 0, yAngle = 0, zAngle = 0;
  void Start() override;
};
