/*
 * Runs each shower as a coroutine that wakes one pooled icon per step. Activating an icon starts
 * its flight and the icon deactivates itself at the end, so an inactive icon counts as free.
 * Showers running at the same time draw on the same pools.
 */
#include "game/rewards/coin_spawner.h"

#include <algorithm>

#include "game/feedback/ui_sound_manager.h"
#include "game/rewards/coin_to_meter.h"

void CoinSpawner::Awake() {
  if (!instance) {
    instance = this;
    isInstance_ = true;
  }
}

void CoinSpawner::OnDestroy() {
  if (isInstance_) instance.Clear();
  isInstance_ = false;
}

void CoinSpawner::SpawnCoins(CoinType type, int amount) {
  StartCoroutine(Shower(type, amount, std::nullopt));
  UI_SoundManager::Play(UISound::Unlock);
}

void CoinSpawner::SpawnCoins(CoinType type, int amount, engine::Vec3 spawnSourcePos) {
  StartCoroutine(Shower(type, amount, spawnSourcePos));
  UI_SoundManager::Play(UISound::Unlock);
}

engine::Routine CoinSpawner::Shower(CoinType type, int amount, std::optional<engine::Vec3> from) {
  auto entry = std::find_if(coinTypes.begin(), coinTypes.end(), [type](const Coin& c) { return c.type == type; });
  if (entry == coinTypes.end()) co_return;
  const CoinType kind = entry->type;
  // Asking for 25 icons from a pool of 10 runs 10 steps; an amount of zero or less runs none.
  const int count = std::min(amount, static_cast<int>(entry->coins.size()));
  for (int i = 0; i < count; ++i) {
    // The pool is looked up again at every step: the scene may change it
    // while the shower waits.
    auto pool = std::find_if(coinTypes.begin(), coinTypes.end(), [kind](const Coin& c) { return c.type == kind; });
    if (pool == coinTypes.end()) co_return;
    for (auto& ref : pool->coins) {
      engine::GameObject* icon = ref.Get();
      if (!icon || icon->activeSelf()) continue;
      if (from)
        if (CoinToMeter* flight = icon->GetComponent<CoinToMeter>()) flight->SetSpawnPoint(*from);
      // The start point has to be set before this, because activation runs OnEnable, which reads
      // it at once.
      icon->SetActive(true);
      break;
    }
    co_await engine::WaitForSeconds{timeBetweenSpawns};
  }
}
