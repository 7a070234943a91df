#include "game/minigames/burger_camera.h"

#include "engine/input.h"

engine::ViewRect BurgerCamera::Letterbox(float width, float height) {
  // A degenerate screen keeps the full view rather than dividing by zero.
  if (!(width > 0.0f) || !(height > 0.0f)) return {};
  const float a = (width / height) / 0.5625f;
  if (a < 1.0f) return {0.0f, (1.0f - a) / 2.0f, 1.0f, a};
  return {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
}

void BurgerCamera::Start() {
  engine::Camera* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  cam->rect = Letterbox(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}
