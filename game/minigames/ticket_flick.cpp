/*
 * Reads the first finger each frame and eases a ticket towards the side last flicked.
 */
#include "game/minigames/ticket_flick.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"

void TicketFlick::Update() {
  const bool touching = engine::Input::touchCount() > 0;
  Step(touching, touching ? engine::Input::GetTouch(0).deltaPosition.x : 0.0f);
}

void TicketFlick::Step(bool touching, float deltaX) {
  engine::GameObject* t = targetTicket.Get();
  if (!t) return;
  const engine::Vec3 start = t->transform().position();
  if (touching && deltaX > kFlickPixels) {
    right = true;
    left = false;
  } else if (touching && deltaX < -kFlickPixels) {
    left = true;
    right = false;
  }
  if (!left && !right) return;
  const float a = std::clamp(MoveSpeed, 0.0f, 1.0f);
  const float b = std::clamp(MoveSpeed2, 0.0f, 1.0f);
  const float goalX = left ? -kSideX : kSideX;
  engine::Vec3 p{start.x + (goalX - start.x) * a, start.y, start.z};
  // This second blend also draws x back: from x = 0, y = 0 with goal 4 and both speeds 0.1, x
  // becomes 0.4, then 0.36, while y reaches 0.25.
  p = p + (engine::Vec3{start.x, kHeight, start.z} - p) * b;
  t->transform().SetPosition(p);
}
