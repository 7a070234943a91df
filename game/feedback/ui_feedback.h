#pragma once
// The interface sounds and haptics the main screen and the buy buttons ask
// for, in one place. It forwards to the sound manager and the haptics facade
// when they exist in the scene and does nothing otherwise, so panels work in
// scenes (and tests) without audio; it also counts what was asked for.
#include <cstdint>

#include "game/feedback/ui_sound.h"

class UiFeedback {
 public:
  using Sound = UISound;

  static void PlaySound(Sound sound);
  static void SelectionHaptic();
  static void SuccessHaptic();

  // The sounds played since the counter was last reset, newest last; kept
  // for tests of which feedback an operation gives.
  static int32_t LastSound();
  static int32_t SoundCount();
  static int32_t HapticCount();
  static void ResetCounters();
};
