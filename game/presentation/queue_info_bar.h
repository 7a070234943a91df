#pragma once
// How full the station is, as a fill bar: station count over station
// capacity, refreshed when it starts and every frame.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
}

class QueueInfoBar : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;
  float count1 = 0;  // passengers in the station
  float count2 = 0;  // station capacity

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
