#pragma once
// What the boot scene shows while the city loads: the title card with a
// loading bar that fills over the minimum boot time.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class GameObject;
}  // namespace engine

class BootScreen : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::GameObject> bus;  // drives along the bar
  float barWidth = 600;
  void Update() override;

 private:
  float shown_ = 0;
};
