/*
 * Answers many distance questions from one raycast: the first query in a frame refreshes the
 * stored hit, and later ones only measure against it.
 */
#include "game/simulation/pointer_ray.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/time.h"

bool PointerRay::HeldHitNear(engine::Vec3 position, float maxDistance) {
  if (!engine::Input::GetMouseButton(0)) return false;
  PointerRay& self = engine::Engine::Get().Service<PointerRay>();
  if (self.frame_ != engine::Time::frameCount()) self.Refresh();
  return self.hit_ && engine::Vec3::Distance(self.point_, position) < maxDistance;
}

void PointerRay::Refresh() {
  frame_ = engine::Time::frameCount();
  // Cleared first, so a frame without a camera or a hit cannot answer from an older point.
  hit_ = false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit)) {
    hit_ = true;
    point_ = hit.point;
  }
}
