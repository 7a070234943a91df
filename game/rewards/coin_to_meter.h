#pragma once
// One icon of a coin shower. Each time it is activated it pops up (at a
// random screen spot or near a given point), waits, flies onto the balance
// meter, shrinks away and deactivates, which returns it to its pool.
#include "engine/component.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

class CoinToMeter : public engine::Component {
 public:
  engine::Vec3 grownScale = engine::Vec3::One();
  engine::Ref<engine::GameObject> moveTo;
  float moveTime = 0.6f;
  engine::Ease moveEaseType = engine::Ease::InQuad;
  engine::Ease stickToTargetEaseType = engine::Ease::InQuad;
  bool randomSpawnPos = true;
  engine::Vec3 SpawnPoint{};

  void SetSpawnPoint(engine::Vec3 position) {
    randomSpawnPos = false;
    SpawnPoint = position;
  }

  void OnEnable() override;
};
