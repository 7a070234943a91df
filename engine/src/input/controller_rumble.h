#pragma once
// Rumble on the first attached SDL game controller, for the haptics stand-in.
// Create returns null when the controller subsystem is unavailable; Play does
// nothing while no controller is attached (one plugged in later is found).
#include <cstdint>

namespace engine {

class ControllerRumble {
 public:
  static ControllerRumble* Create();
  static void Destroy(ControllerRumble* rumble);
  static void Play(ControllerRumble* rumble, uint16_t low, uint16_t high, uint32_t ms);
};

}  // namespace engine
