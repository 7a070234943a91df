#pragma once
// What the boot scene shows while the city loads: the title card with a
// loading bar that fills over the minimum boot time.
#include "engine/component.h"
#include "engine/handle.h"

class ProgressBar;

class BootScreen : public engine::Component {
 public:
  engine::Ref<ProgressBar> bar;  // with a bus riding on the fill's edge
  void Update() override;

 private:
  float shown_ = 0;
};
