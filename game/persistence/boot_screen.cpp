#include "game/persistence/boot_screen.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "game/persistence/scene_redirect.h"

void BootScreen::Update() {
  shown_ += engine::Time::deltaTime();
  const float t = std::min(1.0f, shown_ / SceneRedirect::kMinimumBootSeconds);
  // Ease out so the bar feels quick at first and settles at the end.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  if (engine::Image* image = bar.Get()) image->fillAmount = eased;
  if (engine::GameObject* b = bus.Get()) {
    engine::Vec3 p = b->transform().localPosition;
    p.x = -barWidth / 2 + barWidth * eased;
    b->transform().localPosition = p;
  }
}
