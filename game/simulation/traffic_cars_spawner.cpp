/*
 * Start activates the first car at once, and each SpawnCar call ends by scheduling the next one
 * through Invoke, so the chain goes on even when Cars is empty or no free car was drawn.
 */
#include "game/simulation/traffic_cars_spawner.h"

#include "engine/random.h"

void TrafficCarsSpawner::Start() { SpawnCar(); }

void TrafficCarsSpawner::SpawnCar() {
  if (!Cars.empty()) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const int index = engine::Random::Range(0, static_cast<int>(Cars.size()));
      engine::GameObject* car = Cars[static_cast<size_t>(index)].Get();
      // An empty entry costs a draw just as a busy car does.
      if (car && !car->activeSelf()) {
        car->SetActive(true);
        break;
      }
    }
  }
  Invoke("SpawnCar", GetRandomInterval(), [this] { SpawnCar(); });
}

float TrafficCarsSpawner::GetRandomInterval() const { return engine::Random::Range(minInterval, maxInterval); }
