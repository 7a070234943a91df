#include "game/simulation/moving_object.h"

#include "engine/game_object.h"
#include "engine/time.h"

void MovingObject::Start() { startLocalPosition_ = transform().localPosition; }

void MovingObject::Update() {
  const float dt = engine::Time::deltaTime();
  transform().Translate(moveDirection * speed * dt);
  if (timer >= ActiveDuration) {
    timer = 0;
    transform().localPosition = startLocalPosition_;
    gameObject()->SetActive(false);
  } else {
    timer += dt;
  }
}
