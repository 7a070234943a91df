#pragma once
// Keeps passengers flowing into the city: a burst of 10 when the scene
// starts, a trickle at the active city's arrival rate (60 / DensityCurrentVal
// seconds apart, at most one a frame, the rate re-read every frame), rush
// hours of 40 to 59 passengers 0.03 s apart and a tutorial rush of 10.
// Passengers are never created: every spawn re-activates an idle member of
// a spawn point's pool, and a spawn that finds none is simply dropped.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "engine/routine.h"

class PeopleSpawner;

class CrowdManager : public engine::Component {
 public:
  static inline engine::Instance<CrowdManager> instance;
  static constexpr int kStartBurst = 10;
  static constexpr int kTutorialRush = 10;
  static constexpr float kRushInterval = 0.03f;

  // Passengers that are active now; they add and remove themselves. The
  // spawning logic never reads it.
  std::vector<engine::Ref<engine::GameObject>> ActivePeople;
  std::vector<engine::Ref<PeopleSpawner>> Spawners;
  float timer = 0;

  CrowdManager() = default;
  CrowdManager(const CrowdManager&) = delete;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // One spawn at a spawner drawn uniformly at random.
  void SpawnOnePerson();
  // 50 + r passengers, r drawn from -10 to 9: 40 to 59.
  void StartRushHour();
  void TutorialRush();

  void RemoveActive(engine::GameObject* person);

 private:
  engine::Connection rushHour_;
  engine::Routine Rush(int count);
};
