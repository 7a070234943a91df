/*
 * Registers one haptics manager and passes each trigger to the engine's haptics service as one
 * kind of effect. The triggers keep no state here, so whether anything is felt is up to the
 * service.
 */
#include "game/feedback/vibration_manager.h"

#include "engine/engine.h"
#include "engine/services/haptics.h"

using engine::HapticKind;
using engine::Haptics;

void VibrationManager::Awake() {
  // This comes before the duplicate test, so a second manager makes this call too before it goes.
  Haptics::Get().Initialize("iOS");
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  // Only an object without a parent is marked to survive scene loads; a child depends on what
  // happens to its parent.
  if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
}

void VibrationManager::TriggerDefault() { Haptics::Get().Play(HapticKind::DeviceVibrate); }
void VibrationManager::TriggerVibrate() { Haptics::Get().Play(HapticKind::Vibrate); }
void VibrationManager::TriggerSelection() { Haptics::Get().Play(HapticKind::Selection); }
void VibrationManager::TriggerSuccess() { Haptics::Get().Play(HapticKind::Success); }
void VibrationManager::TriggerWarning() { Haptics::Get().Play(HapticKind::Warning); }
void VibrationManager::TriggerFailure() { Haptics::Get().Play(HapticKind::Failure); }
void VibrationManager::TriggerLightImpact() { Haptics::Get().Play(HapticKind::LightImpact); }
void VibrationManager::TriggerMediumImpact() { Haptics::Get().Play(HapticKind::MediumImpact); }
void VibrationManager::TriggerHeavyImpact() { Haptics::Get().Play(HapticKind::HeavyImpact); }
