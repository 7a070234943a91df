#pragma once
// Varies repeated props (trees, bushes, lamps): when the scene starts, the
// local scale is multiplied by one uniform draw from [minScaleFactor, maxScaleFactor].
#include "engine/component.h"

class RandomScale : public engine::Component {
 public:
  float minScaleFactor = 0.8f, maxScaleFactor = 1.2f;
  void Start() override;
};
