#pragma once
// The clocks of the current engine. Game time is scaled by the time scale;
// real time is not. In the headless loop "real" time advances by the fixed
// frame time, so a run is the same for the same seed.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();          // scaled frame time
  static float unscaledDeltaTime();  // real frame time
  static double time();              // game clock
  static double unscaledTime();      // real clock since the engine started
  static double realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime();  // 0.02 s of game time
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

}  // namespace engine
