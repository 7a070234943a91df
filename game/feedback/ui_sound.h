#pragma once
#include <cstdint>

// The interface sounds, by the value the game and its scenes use.
enum class UISound : int32_t {
  DialogPopUp = 0,
  DialogClose = 1,
  ButtonClick = 2,
  LevelUp = 3,
  Coins = 4,
  Unlock = 5,
  Build = 6,
  Horn = 7,
};
