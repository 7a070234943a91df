#pragma once
// Hides its own object Lifetime seconds after each activation (a pop-up, an
// effect), counting real time when UnscaledTime is set, else game time.
#include "engine/component.h"

class ActiveDuration : public engine::Component {
 public:
  bool UnscaledTime = true;
  float Lifetime = 10;
  float timer = 0;

  void OnEnable() override;
  void Update() override;
};
