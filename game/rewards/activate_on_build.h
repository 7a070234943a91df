#pragma once
// Removes an object from editions it is not meant for: scaled to zero and
// deactivated when created.
#include "engine/component.h"

class ActivateOnBuild : public engine::Component {
 public:
  bool Global = true;
  bool Tovrel = true;

  void Awake() override;
};
