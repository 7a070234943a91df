#pragma once
// The interface sounds and haptics the main screen and the buy buttons ask
// for, in one place. It forwards to the sound manager and the haptics facade
// when they exist in the scene and does nothing otherwise, so panels work in
// scenes (and tests) without audio.
#include <cstdint>

class UiFeedback {
 public:
  // Same values as the sound manager's interface sounds.
  enum class Sound : int32_t { DialogPopUp = 0, DialogClose = 1, ButtonClick = 2, LevelUp = 3, Coins = 4, Unlock = 5, Build = 6 };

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
