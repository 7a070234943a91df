#include "game/presentation/look_at.h"

#include "engine/camera.h"

void LookAt::Update() {
  const engine::Transform* t = nullptr;
  if (engine::GameObject* o = target.Get())
    t = &o->transform();
  else if (engine::Camera* cam = engine::Camera::main())
    t = &cam->transform();
  if (!t) return;
  transform().LookAt(transform().position() + t->forward(), t->up());
}
