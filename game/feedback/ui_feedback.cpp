/*
 * Counts each request for a sound or haptic, then forwards it to the matching manager. The
 * counters are shared by the whole program and rise even when no manager exists, so they tell what
 * was asked for, not what was heard or felt.
 */
#include "game/feedback/ui_feedback.h"

#include "game/feedback/ui_sound.h"
#include "game/feedback/ui_sound_manager.h"
#include "game/feedback/vibration_manager.h"

namespace {
// -1 means no sound since the last reset; the sound values themselves start at 0.
int32_t lastSound = -1;
int32_t soundCount = 0;
int32_t hapticCount = 0;
}  // namespace

void UiFeedback::PlaySound(Sound sound) {
  lastSound = static_cast<int32_t>(sound);
  ++soundCount;
  UI_SoundManager::Play(sound);
}

void UiFeedback::SelectionHaptic() {
  ++hapticCount;
  if (VibrationManager::instance) VibrationManager::instance->TriggerSelection();
}

void UiFeedback::SuccessHaptic() {
  ++hapticCount;
  if (VibrationManager::instance) VibrationManager::instance->TriggerSuccess();
}

int32_t UiFeedback::LastSound() { return lastSound; }
int32_t UiFeedback::SoundCount() { return soundCount; }
int32_t UiFeedback::HapticCount() { return hapticCount; }
void UiFeedback::ResetCounters() {
  lastSound = -1;
  soundCount = 0;
  hapticCount = 0;
}
