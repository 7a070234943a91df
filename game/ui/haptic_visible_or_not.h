#pragma once
// Hides its object when the scene starts (the haptics switch is not offered
// on this platform), whatever the settings say.
#include "engine/component.h"

class HapticVisibleOrNot : public engine::Component {
 public:
  void Start() override;
};
