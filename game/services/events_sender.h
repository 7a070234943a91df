#pragma once
// A second session timer for reporting; it measures real time and sends nothing.
#include "engine/component.h"

class EventsSender : public engine::Component {
 public:
  float sessionTimer = 0;

  void Update() override;
};
