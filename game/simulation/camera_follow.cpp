/*
 * Records the x and z offset from the target once, then eases toward it each frame while keeping
 * its own height.
 */
#include "game/simulation/camera_follow.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"

void CameraFollow::Start() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  const engine::Vec3 own = transform().position(), at = t->transform().position();
  XOffset = own.x - at.x;
  ZOffset = own.z - at.z;
}

void CameraFollow::Update() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  const engine::Vec3 own = transform().position(), at = t->transform().position();
  const engine::Vec3 goal{at.x + XOffset, own.y, at.z + ZOffset};
  // At 60 frames per second k is about 0.33; frames of 0.05 s or longer reach the goal at once.
  const float k = std::min(1.0f, engine::Time::deltaTime() * 20.0f);
  transform().SetPosition(engine::Vec3::Lerp(own, goal, k));
}
