#pragma once
// Makes its object slide into place every time it is shown (the upgrade
// sheet rises from the bottom bar). The resting place is where the object
// stands when it first wakes. Real time, like the dialog pops.
#include "engine/component.h"
#include "engine/math.h"

class SlideIn : public engine::Component {
 public:
  engine::Vec2 offset{0, -240};  // where it starts, from its resting place
  float duration = 0.22f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec3 home_;
};
