#pragma once
// Coin and gem showers: icons of the chosen type pop up one after another
// and fly into the balance meter. Decoration only: a shower pays nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/rewards/coin_type.h"

// The pool of flying icons of one type (objects carrying CoinToMeter).
struct Coin {
  CoinType type = CoinType::Coin;
  std::vector<engine::Ref<engine::GameObject>> coins;
};

class CoinSpawner : public engine::Component {
 public:
  static inline engine::Instance<CoinSpawner> instance;

  std::vector<Coin> coinTypes;
  float timeBetweenSpawns = 0.1f;  // game seconds

  void Awake() override;
  void OnDestroy() override;

  // At most as many icons as the pool holds, one every timeBetweenSpawns;
  // a step that finds every icon still flying shows nothing but still waits.
  void SpawnCoins(CoinType type, int amount);
  // The same, every icon starting near the world point `spawnSourcePos`.
  void SpawnCoins(CoinType type, int amount, engine::Vec3 spawnSourcePos);

 private:
  engine::Routine Shower(CoinType type, int amount, std::optional<engine::Vec3> from);
  bool isInstance_ = false;
};
