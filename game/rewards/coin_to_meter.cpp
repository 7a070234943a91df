/*
 * Plays an icon's whole flight as a chain of tweens: grow for 0.4 s, hold until 0.6 s, move for
 * moveTime, shrink for 0.2 s, deactivate. With the default moveTime that takes 1.4 s.
 */
#include "game/rewards/coin_to_meter.h"

#include "engine/random.h"
#include "engine/tween.h"

void CoinToMeter::OnEnable() {
  engine::Transform& t = transform();
  if (randomSpawnPos) {
    t.localPosition = {static_cast<float>(engine::Random::Range(-600, 600)),
                       static_cast<float>(engine::Random::Range(-900, 200)), 0};
  } else {
    t.SetPosition(SpawnPoint + engine::Vec3{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0});
  }
  t.localScale = engine::Vec3{0, 0, 0};
  // Drops tweens left from an earlier flight, which would compete with the new ones.
  engine::Tween::Kill(t);
  engine::Tween::Scale(t, grownScale, 0.4f).SetEase(engine::Ease::OutCirc);
  engine::GameObject* self = gameObject();
  engine::Tween::Call(
      0.6f,
      [this, self] {
        engine::GameObject* target = moveTo.Get();
        auto shrink = [this, self] {
          engine::Tween::Scale(transform(), 0.0f, 0.2f).SetEase(stickToTargetEaseType).OnComplete([self] {
            self->SetActive(false);
          });
        };
        // Without a target the icon shrinks on the spot, so it still returns to its pool.
        if (!target) {
          shrink();
          return;
        }
        engine::Tween::MoveTo(transform(), target->transform(), moveTime).SetEase(moveEaseType).OnComplete(shrink);
      },
      self);
}
