#include "game/simulation/moving_object.h"

#include "engine/game_object.h"
#include "engine/time.h"

void MovingObject::Start() { startLocalPosition_ = transform().localPosition; }

// Translate(step) adds the world rotation times the step to the world
// position. The step in world space follows from the step, the object's own
// rotation and its parents' local poses alone, and on a straight run none
// of them changes: it is worked out again only when one did.
engine::Vec3 MovingObject::WorldStep(const engine::Transform& tr, engine::Vec3 step) {
  const engine::Transform* parent = tr.parent();
  if (!kept_.known || !engine::math::SameBits(kept_.step, step) ||
      !engine::math::SameBits(kept_.rotation, tr.localRotation) || !chain_.Stands(parent)) {
    chain_.Take(parent);
    kept_ = {true, step, tr.localRotation, tr.rotation() * step};
  }
  return kept_.world;
}

void MovingObject::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& tr = transform();
  const engine::Vec3 step = moveDirection * speed * dt;
  if (tr.parent())
    tr.SetPosition(tr.position() + WorldStep(tr, step));
  else
    tr.Translate(step);
  if (timer >= ActiveDuration) {
    timer = 0;
    transform().localPosition = startLocalPosition_;
    gameObject()->SetActive(false);
  } else {
    timer += dt;
  }
}
