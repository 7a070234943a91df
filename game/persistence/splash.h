#pragma once
// A splash that fades a black dim image away over the logo, waits a moment
// and then loads the first city.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
}

class Splash : public engine::Component {
 public:
  engine::Ref<engine::GameObject> DimImage;
  engine::Ref<engine::GameObject> Logo1;  // shown by the scene; no step uses them
  engine::Ref<engine::GameObject> Logo2;
  float FadeInvertal = 0.05f;  // seconds of real time per step of the fade
  float LogoWaitTime = 1.0f;

  void Start() override;
  engine::Routine SplashAnimation();
};

// Loads the first city at once; a scene event (the end of an intro video)
// calls it.
class SplashRedirect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PreviewImage;  // not used by any step
  void Redirect();
};
