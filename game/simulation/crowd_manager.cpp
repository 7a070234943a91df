/*
 * Turns three sources of demand, the start burst, the city's arrival rate and timed rushes, into
 * calls of SpawnOnePerson, which passes each to a random spawner. The first manager to wake
 * becomes the instance and alone listens for the rush hour event.
 */
#include "game/simulation/crowd_manager.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/time.h"
#include "game/core/new_city_model.h"
#include "game/rewards/reward_events.h"
#include "game/simulation/active_city.h"
#include "game/simulation/people_spawner.h"

void CrowdManager::Awake() {
  if (!instance) {
    instance = this;
    rushHour_ = RewardEvents::OnRushHour.Connect([] {
      if (CrowdManager* crowd = instance.Get()) crowd->StartRushHour();
    });
  }
  ActivePeople.clear();
}

void CrowdManager::OnDestroy() {
  if (instance == this) {
    instance.Clear();
    rushHour_.Disconnect();
  }
}

void CrowdManager::Start() {
  for (int i = 0; i < kStartBurst; ++i) SpawnOnePerson();
}

void CrowdManager::Update() {
  const NewCityModel* city = ActiveCity();
  const float density = city ? city->People->DensityCurrentVal() : 0.0f;
  // No arrivals at a rate of 0 (or one that is not a number): 60 / 0 never
  // comes round, and a negative interval must not spawn every frame.
  const float interval = density > 0 ? 60.0f / density : 0.0f;
  // A density of 30 gives an interval of 2 s. The timer is reset to 0 rather than reduced by the
  // interval, so a long frame brings no burst to catch up.
  if (density > 0 && timer >= interval) {
    timer = 0;
    SpawnOnePerson();
  } else {
    timer += engine::Time::deltaTime();
  }
}

void CrowdManager::SpawnOnePerson() {
  if (Spawners.empty()) return;
  // The upper bound is exclusive, so the index stays inside the list; an empty list has already
  // returned.
  const int index = engine::Random::Range(0, static_cast<int>(Spawners.size()));
  if (PeopleSpawner* spawner = Spawners[static_cast<size_t>(index)].Get()) spawner->SpawnPerson();
}

void CrowdManager::StartRushHour() { StartCoroutine(Rush(50 + engine::Random::Range(-10, 10))); }

void CrowdManager::TutorialRush() { StartCoroutine(Rush(kTutorialRush)); }

engine::Routine CrowdManager::Rush(int count) {
  for (int i = 0; i < count; ++i) {
    SpawnOnePerson();
    co_await engine::WaitForSeconds{kRushInterval};
  }
}

void CrowdManager::RemoveActive(engine::GameObject* person) {
  auto it = std::find(ActivePeople.begin(), ActivePeople.end(), engine::Ref<engine::GameObject>(person));
  if (it != ActivePeople.end()) ActivePeople.erase(it);
}
