/*
 * Runs the splash as one coroutine, from fade through pause to loading the first city, while
 * Redirect goes straight to that load.
 */
#include "game/persistence/splash.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "game/scenes/build_index.h"

void Splash::Start() { StartCoroutine(SplashAnimation()); }

engine::Routine Splash::SplashAnimation() {
  engine::GameObject* dim = DimImage.Get();
  if (dim && !dim->activeSelf()) dim->SetActive(true);
  engine::Image* image = dim ? dim->GetComponent<engine::Image>() : nullptr;
  // Takes 101 steps, alpha 1.00 down to 0.00, about 5 seconds at the default interval; without an
  // image the waits still run.
  for (int i = 100; i >= 0; --i) {
    if (image) image->color = engine::Color{0, 0, 0, static_cast<float>(i) / 100.0f};
    co_await engine::WaitForSecondsRealtime{FadeInvertal};
  }
  co_await engine::WaitForSecondsRealtime{LogoWaitTime};
  engine::SceneManager::LoadSceneAsync(build_index::kFirstCity);
}

void SplashRedirect::Redirect() { engine::SceneManager::LoadScene(build_index::kFirstCity); }
