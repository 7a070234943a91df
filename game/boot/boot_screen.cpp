#include "game/boot/boot_screen.h"

#include <algorithm>

#include "engine/time.h"
#include "game/boot/scene_redirect.h"
#include "game/ui/progress_bar.h"

void BootScreen::Update() {
  shown_ += engine::Time::deltaTime();
  const float t = std::min(1.0f, shown_ / SceneRedirect::kMinimumBootSeconds);
  // Ease out so the bar feels quick at first and settles at the end.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  if (ProgressBar* b = bar.Get()) b->SetProgress(eased);
}
