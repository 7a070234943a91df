#pragma once
// A car driving past the burger counter; its pass takes BurgerManager::carTiming.
#include <vector>

#include "game/minigames/traffic_loop.h"

class BurgerCarController : public TrafficLoop {
 public:
  std::vector<engine::Ref<engine::GameObject>> Cars;
  void Start() override;
  void Update() override;

 protected:
  std::vector<engine::Ref<engine::GameObject>>& Variants() override { return Cars; }
};
