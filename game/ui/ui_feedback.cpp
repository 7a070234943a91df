#include "game/ui/ui_feedback.h"

namespace {
int32_t lastSound = -1;
int32_t soundCount = 0;
int32_t hapticCount = 0;
}  // namespace

// The sound manager and the haptics facade are bound here as they join the
// game; until then only the counters move.
void UiFeedback::PlaySound(Sound sound) {
  lastSound = static_cast<int32_t>(sound);
  ++soundCount;
}

void UiFeedback::SelectionHaptic() { ++hapticCount; }
void UiFeedback::SuccessHaptic() { ++hapticCount; }

int32_t UiFeedback::LastSound() { return lastSound; }
int32_t UiFeedback::SoundCount() { return soundCount; }
int32_t UiFeedback::HapticCount() { return hapticCount; }
void UiFeedback::ResetCounters() {
  lastSound = -1;
  soundCount = 0;
  hapticCount = 0;
}
