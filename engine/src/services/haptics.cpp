/*
 * Turns named haptic impulses into controller rumble and keeps a list of those accepted. The
 * constructor creates the rumble device only when an engine exists and is not headless. Play works
 * without one: it still records and logs the impulse, then skips the motors.
 */
#include "engine/services/haptics.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "input/controller_rumble.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::DeviceVibrate:
      return "device vibrate";
    case HapticKind::Vibrate:
      return "vibrate";
    case HapticKind::Selection:
      return "selection";
    case HapticKind::Success:
      return "success";
    case HapticKind::Warning:
      return "warning";
    case HapticKind::Failure:
      return "failure";
    case HapticKind::LightImpact:
      return "light impact";
    case HapticKind::MediumImpact:
      return "medium impact";
    case HapticKind::HeavyImpact:
      return "heavy impact";
  }
  return "unknown";
}

Haptics::Haptics() {
  // Current is tested for null here, so the service can be constructed without a running engine.
  Engine* e = Engine::Current();
  if (e && !e->headless()) rumble_ = ControllerRumble::Create();
}

Haptics::~Haptics() { ControllerRumble::Destroy(rumble_); }

Haptics& Haptics::Get() { return Engine::Get().Service<Haptics>(); }

void Haptics::Initialize(std::string platform) {
  platform_ = std::move(platform);
  // The platform is what the game set up for; the line says what this
  // desktop actually has.
  Log::Info(rumble_ ? "haptics: impulses rumble a game controller when one is attached"
                    : "haptics: no haptic device on this desktop; impulses are only recorded");
}

// Each kind maps to a strength for the low and the high motor and a length in milliseconds.
// Selection is the lightest, using the high motor alone for 25 ms; DeviceVibrate is the strongest
// and longest at 400 ms.
Haptics::Rumble Haptics::RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::DeviceVibrate:
      return {0xC000, 0xC000, 400};
    case HapticKind::Vibrate:
      return {0xA000, 0xA000, 300};
    case HapticKind::Selection:
      return {0x0000, 0x3000, 25};
    case HapticKind::Success:
      return {0x4000, 0x8000, 120};
    case HapticKind::Warning:
      return {0x6000, 0x6000, 160};
    case HapticKind::Failure:
      return {0x9000, 0x5000, 220};
    case HapticKind::LightImpact:
      return {0x1000, 0x4000, 30};
    case HapticKind::MediumImpact:
      return {0x4000, 0x7000, 45};
    case HapticKind::HeavyImpact:
      return {0x9000, 0xA000, 60};
  }
  return {0, 0, 0};
}

bool Haptics::Play(HapticKind kind) {
  // DeviceVibrate ignores the enabled switch; the other kinds are dropped without being recorded.
  if (!enabled_ && kind != HapticKind::DeviceVibrate) return false;
  played_.push_back(kind);
  Log::Info("haptics: ", HapticKindName(kind));
  if (rumble_) {
    const Rumble r = RumbleFor(kind);
    ControllerRumble::Play(rumble_, r.low, r.high, r.ms);
  }
  // True means the impulse was accepted, not that a controller moved.
  return true;
}

}  // namespace engine
