#pragma once
// The desktop stand-in for the phone's haptics service. Each impulse writes
// an informational log line naming its kind and, when a game controller is
// attached (desktop only), rumbles it with a strength and length per kind. A global switch
// turns the haptics-service impulses off; the device's plain vibration is not
// part of that service and ignores it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/subsystem.h"

namespace engine {

enum class HapticKind {
  DeviceVibrate,
  Vibrate,
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact
};

const char* HapticKindName(HapticKind kind);

class ControllerRumble;

class Haptics : public Subsystem {
 public:
  Haptics();
  ~Haptics() override;
  static Haptics& Get();

  // Records the platform the game set up for; the log line names what the
  // desktop drives instead (a controller or nothing), not that platform.
  void Initialize(std::string platform);
  const std::string& platform() const { return platform_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // Plays an impulse; false when the switch is off (nothing happens).
  bool Play(HapticKind kind);

  // Impulses played since the service was made, oldest first (tests).
  const std::vector<HapticKind>& played() const { return played_; }

  struct Rumble {
    uint16_t low, high;
    uint32_t ms;
  };
  static Rumble RumbleFor(HapticKind kind);

 private:
  std::string platform_;
  bool enabled_ = true;
  std::vector<HapticKind> played_;
  ControllerRumble* rumble_ = nullptr;
};

}  // namespace engine
