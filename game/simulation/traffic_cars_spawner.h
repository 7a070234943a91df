#pragma once
// Sends traffic into the streets: when the scene starts and then after a
// random pause (minInterval to maxInterval seconds of game time), it
// activates one car drawn at random from Cars that is not already driving.
// It gives up after 50 draws that find only busy cars, and keeps its
// schedule either way.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class TrafficCarsSpawner : public engine::Component {
 public:
  static constexpr int kAttempts = 50;

  std::vector<engine::Ref<engine::GameObject>> Cars;
  float minInterval = 2, maxInterval = 6;

  TrafficCarsSpawner() = default;
  TrafficCarsSpawner(const TrafficCarsSpawner&) = default;

  void Start() override;
  void SpawnCar();
  float GetRandomInterval() const;
};
