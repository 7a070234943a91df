#pragma once
// A pedestrian walking past the burger counter; its pass takes
// BurgerManager::characterTiming, and its figure plays its walk.
#include <vector>

#include "game/minigames/traffic_loop.h"

class WalkerController : public TrafficLoop {
 public:
  std::vector<engine::Ref<engine::GameObject>> characters;
  void Start() override;
  void Update() override;

 protected:
  float Distance() const override { return 25.0f; }
  std::vector<engine::Ref<engine::GameObject>>& Variants() override { return characters; }
};
