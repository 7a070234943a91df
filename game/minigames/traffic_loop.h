#pragma once
// Background traffic of a mini-game scene: the object drives one pass along
// the world x axis (towards -x when `right`, else +x) over `speed` seconds,
// showing one randomly picked variant, then starts again from where it began.
// Subclasses give the distance and where the pass duration comes from.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class TrafficLoop : public engine::Component {
 public:
  bool right = false;
  float speed = 10.0f;
  engine::Vec3 startPos;

  void Start() override;

 protected:
  virtual float Distance() const { return 100.0f; }
  virtual std::vector<engine::Ref<engine::GameObject>>& Variants() = 0;
  void Pass();
};
